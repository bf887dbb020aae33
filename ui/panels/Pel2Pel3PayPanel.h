#pragma once
// Payments of product titles 2 and 3 with their two totals.

#include "ui/views/BasePanel.h"

class Pel2Pel3PayPanel : public BasePanel {
 public:
  explicit Pel2Pel3PayPanel(wxWindow* parent) : BasePanel(parent, 3, 3) {}

  /// The default list with four columns and 20 rows; the totals just below
  /// it, where they stay when the window is resized.
  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool ExportToCsv() override;

  wxStaticText* m_amountLabel = nullptr;
  wxStaticText* m_countLabel = nullptr;
};
