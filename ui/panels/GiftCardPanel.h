#pragma once
// Gift-card redemptions with four totals, sorting and export.

#include <wx/stattext.h>

#include "ui/views/BasePanel.h"

struct GiftCardRecord;

class GiftCardPanel : public BasePanel {
 public:
  /// The nickname column: neither sorts nor shows an arrow.
  static constexpr int kNicknameColumn = 2;

  explicit GiftCardPanel(wxWindow* parent) : BasePanel(parent, 3, 4) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool RelayoutControls() override;
  /// Sorts the store by the clicked column (not the nickname).
  void OnListColumnClick(wxListEvent& event) override;
  /// Every stored record in the current order, without the totals.
  bool ExportToCsv() override;

  /// The amount cell of the list: by the kinds the panel knows, else empty.
  static wxString ListAmountText(const GiftCardRecord& record);
  /// The amount cell of the export: days for "VIP卡兑换", diamonds otherwise.
  static wxString ExportAmountText(const GiftCardRecord& record);

  wxStaticText* m_amountText = nullptr;
  wxStaticText* m_payerText = nullptr;
  wxStaticText* m_rowCountText = nullptr;
  wxStaticText* m_arppuText = nullptr;
};
