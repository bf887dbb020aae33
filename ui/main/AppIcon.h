#pragma once
// The window icon: a small chart on a blue tile.

/* XPM */
static const char* const icon_xpm[] = {
    "16 16 3 1",        "  c #1F4E79",      ". c #FFFFFF",      "+ c #F2C14E",
    "                ", "                ", "  ............  ", "  .          .  ",
    "  .       ++ .  ", "  .       ++ .  ", "  .    ++ ++ .  ", "  .    ++ ++ .  ",
    "  . ++ ++ ++ .  ", "  . ++ ++ ++ .  ", "  . ++ ++ ++ .  ", "  .          .  ",
    "  ............  ", "                ", "                ", "                "};
