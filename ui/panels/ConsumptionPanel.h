#pragma once
// Consumption records with the entry count.

#include "ui/views/BasePanel.h"

class ConsumptionPanel : public BasePanel {
 public:
  explicit ConsumptionPanel(wxWindow* parent) : BasePanel(parent, 3, 2) {}

};
