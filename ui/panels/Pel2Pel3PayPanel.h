#pragma once
// Payments of product titles 2 and 3 with their two totals.

#include "ui/views/BasePanel.h"

class Pel2Pel3PayPanel : public BasePanel {
 public:
  explicit Pel2Pel3PayPanel(wxWindow* parent) : BasePanel(parent, 3, 3) {}

};
