/*
 * Shows gift-card redemptions from the gift-card store in a seven-column gridded list, with four
 * totals labels underneath, and exports every record. The labels come from one table of member
 * pointers, x positions and captions, so CreateControls and RelayoutControls place them the same
 * way. ShowResult sets sort arrows from the store's directions. A header click asks the store to
 * sort by that column. The amount cell is worded differently in the list than in the export.
 */
#include "ui/panels/GiftCardPanel.h"

#include <array>

#include "app/ToolApp.h"
#include "store/GiftCardStore.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/PanelRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

constexpr int kQueryType = 4;
// Distance of the totals line from the bottom edge, used at creation and on relayout.
constexpr int kLabelBottomGap = 25;

constexpr std::array<panel_rows::Column, 7> kColumns = {{
    {L"              日期", 160},
    {L"用户ID   ", 90},
    {L"用户昵称   ", 100},
    {L"渠道   ", 130},
    {L"购买内容   ", 150},
    {L"数额：VIP天数/钻石数   ", 230},
    {L"礼品卡卡号     ", 230},
}};

// The same headings as the list without the padding spaces.
const std::vector<wxString> kExportHeaders = {L"日期",     L"用户ID",
                                              L"用户昵称", L"渠道",
                                              L"购买内容", L"数额：VIP天数/钻石数",
                                              L"礼品卡卡号"};

/// A totals label: its x and its caption.
struct TotalLabel {
  wxStaticText* GiftCardPanel::*label;
  int x;
  const wchar_t* caption;
};

// Not in left-to-right order (x 20, 420, 220, 620). ShowResult sets each label through its member,
// so this order only drives creation and moves.
constexpr std::array<TotalLabel, 4> kTotalLabels = {{
    {&GiftCardPanel::m_payerText, 20, L"成交人数总计："},
    {&GiftCardPanel::m_amountText, 420, L"成交金额总计："},
    {&GiftCardPanel::m_rowCountText, 220, L"成交条目总计："},
    {&GiftCardPanel::m_arppuText, 620, L"ARPPU："},
}};

/// How the list shows the amount of each card kind it knows.
enum class AmountShape { kDiamonds, kForever, kDays };
struct KindRule {
  const wchar_t* kind;
  AmountShape shape;
};
// Kinds are matched by exact text; any other kind leaves the amount cell empty.
constexpr std::array<KindRule, 3> kListKinds = {{
    {L"钻石兑换卡", AmountShape::kDiamonds},
    {L"永久VIP兑换卡", AmountShape::kForever},
    {L"普通VIP兑换卡", AmountShape::kDays},
}};

wxString Diamonds(int amount) { return wxString::Format(L"%d个钻石", amount); }
wxString Days(int amount) { return wxString::Format(L"%d天", amount); }

}  // namespace

// Kind 钻石兑换卡 with amount 50 gives 50个钻石, 普通VIP兑换卡 with 30 gives 30天, and 永久VIP兑换卡 gives 永久
// whatever its amount.
wxString GiftCardPanel::ListAmountText(const GiftCardRecord& record) {
  for (const KindRule& rule : kListKinds) {
    if (record.cardKind != rule.kind) continue;
    switch (rule.shape) {
      case AmountShape::kDiamonds:
        return Diamonds(record.amount);
      case AmountShape::kForever:
        return L"永久";
      case AmountShape::kDays:
        return Days(record.amount);
    }
  }
  return wxString();
}

wxString GiftCardPanel::ExportAmountText(const GiftCardRecord& record) {
  // Only the exact kind VIP卡兑换 gives days. Every other kind is written as diamonds, including the
  // list's two VIP kinds.
  return record.cardKind == L"VIP卡兑换" ? Days(record.amount) : Diamonds(record.amount);
}

void GiftCardPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  const wxSize client = GetClientSize();
  ReplaceList(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 120), kGridListStyle);
  panel_rows::InsertColumns(m_listCtrl, kColumns);
  panel_rows::InsertEmptyRows(m_listCtrl, query::kRowsPerPage);
  for (const TotalLabel& total : kTotalLabels) {
    this->*total.label =
        new wxStaticText(this, kLabelId, total.caption,
                         wxPoint(total.x, client.GetHeight() - kLabelBottomGap), wxDefaultSize, 0,
                         "staticText");
  }
}

void GiftCardPanel::ShowResult(int queryType, int page) {
  const GiftCardStore& store = ResultStore::Instance().GiftCards();
  // Arrows are set before the query-type check, from m_sortDirections indexed by list column, so
  // that store array needs an entry for each of the seven columns. The nickname column always gets
  // 0.
  for (int column = 0; column < m_listCtrl->GetColumnCount(); ++column) {
    SetColumnArrow(column, column == kNicknameColumn ? 0 : store.m_sortDirections[column]);
  }
  ClearRows(query::kRowsPerPage);
  if (queryType != kQueryType) return;

  const int rows = panel_rows::RowsOnPage(page, store.m_giftCardRecords.size());
  const std::size_t first = panel_rows::FirstIndex(page);
  for (int row = 0; row < rows; ++row) {
    const GiftCardRecord& record = store.m_giftCardRecords[first + row];
    m_listCtrl->SetItem(row, 0, record.date);
    m_listCtrl->SetItem(row, 1, record.userId);
    // An empty nickname shows as ×××, while the export writes the stored nickname as it is.
    m_listCtrl->SetItem(row, 2, record.nickname.empty() ? wxString(L"×××") : record.nickname);
    m_listCtrl->SetItem(row, 3, record.channel);
    m_listCtrl->SetItem(row, 4, record.cardKind);
    m_listCtrl->SetItem(row, 5, ListAmountText(record));
    m_listCtrl->SetItem(row, 6, record.cardNumber);
  }

  const GiftCardTotals& totals = store.m_giftCardTotals;
  // Each label rewrites its caption before the value, so repeated calls do not stack text.
  m_amountText->SetLabel(wxString::Format(L"%s%d", L"成交金额总计：", totals.dealAmount));
  m_payerText->SetLabel(wxString::Format(L"%s%d", L"成交人数总计：", totals.dealUsers));
  m_rowCountText->SetLabel(wxString::Format(L"%s%d", L"成交条目总计：", totals.dealEntries));
  // Two decimals without the locale's decimal comma.
  m_arppuText->SetLabel(wxString(L"ARPPU：") + wxString::FromCDouble(totals.arppu, 2));
}

bool GiftCardPanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  const wxSize client = GetClientSize();
  // Same height formula as CreateControls.
  m_listCtrl->SetSize(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 120));
  for (const TotalLabel& total : kTotalLabels) {
    (this->*total.label)->Move(total.x, client.GetHeight() - kLabelBottomGap);
  }
  return true;
}

void GiftCardPanel::OnListColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  // The nickname column never sorts, which matches the arrow it never shows.
  if (column == kNicknameColumn) return;
  ResultStore::Instance().GiftCards().SortGiftCards(column);
}

bool GiftCardPanel::ExportToCsv() {
  const GiftCardStore& store = ResultStore::Instance().GiftCards();
  ExportTable& table = CreateExportList(kExportHeaders);
  table.Reserve(store.m_giftCardRecords.size());
  // Records are written in the store's current order, which SortGiftCards changes.
  for (const GiftCardRecord& record : store.m_giftCardRecords) {
    table.AddRow({record.date, record.userId, record.nickname, record.channel, record.cardKind,
                  ExportAmountText(record), record.cardNumber});
  }
  wxGetApp().GetQueryFrame()->ExportListToCsv();
  return true;
}
