#pragma once
// Payment records: one row per payment, eleven totals, sorting, export.

#include "ui/views/BasePanel.h"

class PayPanel : public BasePanel {
 public:
  explicit PayPanel(wxWindow* parent) : BasePanel(parent, 3, 1) {}

};
