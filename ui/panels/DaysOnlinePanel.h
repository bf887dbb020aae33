#pragma once
// Online players per day; a day opens its 24 hours.

#include "ui/views/BasePanel.h"

class DaysOnlinePanel : public BasePanel {
 public:
  explicit DaysOnlinePanel(wxWindow* parent) : BasePanel(parent, 3, 5) {}

};
