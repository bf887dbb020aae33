#pragma once
// Online players in each hour of one day; the main window exports the list itself.

#include "ui/views/BasePanel.h"

class Hours24OnlinePanel : public BasePanel {
 public:
  static constexpr int kHours = 24;

  explicit Hours24OnlinePanel(wxWindow* parent) : BasePanel(parent, 2, 6) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
};
