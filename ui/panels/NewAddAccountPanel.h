#pragma once
// New accounts per day with their total.

#include "ui/views/BasePanel.h"

class NewAddAccountPanel : public BasePanel {
 public:
  explicit NewAddAccountPanel(wxWindow* parent) : BasePanel(parent, 3, 19) {}

};
