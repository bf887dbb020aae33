#pragma once
// Gift-card redemptions with four totals, sorting and export.

#include "ui/views/BasePanel.h"

class GiftCardPanel : public BasePanel {
 public:
  explicit GiftCardPanel(wxWindow* parent) : BasePanel(parent, 3, 4) {}

};
