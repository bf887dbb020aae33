#pragma once
// Consumption records with the entry count.

#include "ui/views/BasePanel.h"

class ConsumptionPanel : public BasePanel {
 public:
  explicit ConsumptionPanel(wxWindow* parent) : BasePanel(parent, 3, 2) {}

  /// The default controls, then a gridded five-column list of 20 rows and the count.
  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  /// The default list size (+100, shorter than at creation) and the count's place.
  bool RelayoutControls() override;
  bool ExportToCsv() override;

  wxStaticText* m_countLabel = nullptr;
};
