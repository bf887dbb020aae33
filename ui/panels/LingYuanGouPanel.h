#pragma once
// The zero-price purchase funnel per user, with a detail box on hover.

#include "ui/views/BasePanel.h"

class LingYuanGouPanel : public BasePanel {
 public:
  explicit LingYuanGouPanel(wxWindow* parent) : BasePanel(parent, 3, -1) {}

};
