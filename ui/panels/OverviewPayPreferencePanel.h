#pragma once
// What the players of title 5 buy, per period.

#include "ui/views/BasePanel.h"

class OverviewPayPreferencePanel : public BasePanel {
 public:
  explicit OverviewPayPreferencePanel(wxWindow* parent) : BasePanel(parent, 0, 18) {}

};
