#pragma once
// The health rule of one server monitor: its error flag and the frame rate
// in its information text.

#include <wx/string.h>

#include <string_view>

struct MonitorStatus {
  /// "正常" or "不正常".
  wxString status;
  /// What the information column shows.
  wxString information;
};

/// Judges a monitor. A set error flag is unhealthy with an empty
/// information cell. Otherwise the information ("key:value" parts joined by
/// commas) is searched for FPS parts (key "FPS" in any case); the last one
/// decides: healthy from 100 frames on, and the cell shows that part.
/// Without an FPS part the monitor is healthy and the cell shows the whole text.
MonitorStatus JudgeMonitor(std::string_view information, bool errorFlag);

/// A number read as the C library's strtof reads one, without its locale:
/// leading white space skipped, reading stops at the first character that
/// cannot belong to the number, no digits give 0.
float ReadCFloat(std::string_view text);
