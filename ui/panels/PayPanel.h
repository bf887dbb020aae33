#pragma once
// Payment records: one row per payment, eleven totals, sorting, export.

#include <array>

#include "ui/views/BasePanel.h"

class PayPanel : public BasePanel {
 public:
  static constexpr int kTotals = 11;

  explicit PayPanel(wxWindow* parent) : BasePanel(parent, 3, 1) {}

  /// The default controls, then the gridded nine-column list of 20 rows and the totals.
  void CreateControls(int x, int y, int width, int height) override;
  /// Arrows from the store's sort directions, then page of the pay records and the totals.
  void ShowResult(int queryType, int page) override;
  bool RelayoutControls() override;
  /// Any header but the nickname sorts the store's records.
  void OnListColumnClick(wxListEvent& event) override;
  /// Every stored record in the store's order, nicknames as stored.
  bool ExportToCsv() override;

  /// The totals labels, in the order of the label table.
  std::array<wxStaticText*, kTotals> m_totalLabels{};

 private:
  void PlaceControls();
};
