#pragma once
// Online players in each hour of one day.

#include "ui/views/BasePanel.h"

class Hours24OnlinePanel : public BasePanel {
 public:
  explicit Hours24OnlinePanel(wxWindow* parent) : BasePanel(parent, 2, 6) {}

};
