#pragma once
// The pay overview grid of the four product titles.

#include "ui/views/BasePanel.h"

class OverviewPayPanel : public BasePanel {
 public:
  explicit OverviewPayPanel(wxWindow* parent) : BasePanel(parent, 0, 16) {}

};
