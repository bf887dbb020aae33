/*
 * Shows the payment records of the shared payment store as a nine-column list, one page at a time,
 * with eleven totals labels below it. The column table pairs each header and width with a function
 * that formats one record's cell, and CreateControls and ShowResult both walk that table. Export
 * uses its own unpadded headers and writes every stored record. CreateControls must run before
 * ShowResult, because that method uses the list and the labels without null checks. The header
 * arrows come from the store's sort directions, and a header click asks the store to re-sort.
 */
#include "ui/panels/PayPanel.h"

#include "app/ToolApp.h"
#include "store/PaymentStore.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/PaymentPageRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

// ShowResult fills rows and totals only for this query type; any other type leaves a cleared page.
constexpr int kPayQuery = 1;
// A click on this column's header is ignored, and ShowsArrow also gives it no arrow.
constexpr int kNicknameColumn = 2;

struct Column {
  const wchar_t* header;
  int width;
  // Formats one record's value for this column; the captureless lambdas in the table convert to
  // this plain function pointer.
  wxString (*cell)(const PayRecord&);
};

// The index in this table is the list column, and also the index into the store's sort directions.
// The leading and trailing spaces belong to the header text. On screen an empty nickname shows the
// fixed substitute text, while the export writes the stored, possibly empty, nickname.
const Column kColumns[PaymentStore::kPayColumns] = {
    {L"              日期", 150, [](const PayRecord& r) { return r.date; }},
    {L"用户ID   ", 80, [](const PayRecord& r) { return r.userId; }},
    {L"用户昵称   ", 90,
     [](const PayRecord& r) { return r.nickname.empty() ? wxString(L"游客") : r.nickname; }},
    {L"渠道   ", 120, [](const PayRecord& r) { return r.channel; }},
    {L"购买内容   ", 210, [](const PayRecord& r) { return r.item; }},
    {L"金额   ", 60, [](const PayRecord& r) { return wxString::Format("%d", r.amount); }},
    {L"机型", 60, [](const PayRecord& r) { return r.deviceModel; }},
    {L"区域", 60, [](const PayRecord& r) { return r.region; }},
    {L"支付方式", 120, [](const PayRecord& r) { return r.payMethod; }},
};

/// Model, region and nickname carry no arrow whatever their direction.
bool ShowsArrow(int column) { return column != 2 && column != 6 && column != 7; }

struct TotalLabel {
  const wchar_t* text;
  int x;
  // The distance from the client bottom, so a label follows the panel's height. For example, with
  // height 600 and value 85 the label sits at y 515.
  int aboveBottom;
  int PayTotals::*number;  // null for ARPPU, the one decimal
};

// The labels sit in four rows (85, 65, 45 and 25 above the bottom) and up to four columns (x 20,
// 220, 420 and 620).
const TotalLabel kTotalLabels[PayPanel::kTotals] = {
    {L"商城进入人数：", 20, 85, &PayTotals::shopUsers},
    {L"商城进入次数：", 220, 85, &PayTotals::shopCount},
    {L"查看人数总计：", 20, 65, &PayTotals::viewUsers},
    {L"查看条目总计：", 220, 65, &PayTotals::viewEntries},
    {L"提交人数总计：", 20, 45, &PayTotals::submitUsers},
    {L"提交条目总计：", 220, 45, &PayTotals::submitEntries},
    {L"提交金额总计：", 420, 45, &PayTotals::submitAmount},
    {L"成交人数总计：", 20, 25, &PayTotals::dealUsers},
    {L"成交条目总计：", 220, 25, &PayTotals::dealEntries},
    {L"成交金额总计：", 420, 25, &PayTotals::dealAmount},
    {L"ARPPU：", 620, 25, nullptr},
};

// For example, shopUsers 12 gives the caption followed by "12", and arppu 3.5 gives "ARPPU：3.50".
wxString TotalText(const TotalLabel& label, const PayTotals& totals) {
  if (label.number) return wxString::Format(L"%s%d", label.text, totals.*label.number);
  return wxString::Format(L"%s%.2f", label.text, static_cast<double>(totals.arppu));
}

wxSize ListSize(const wxSize& client) {
  // For example, an 800x600 client gives 800x460, which is 40 pixels shorter than the base panel's
  // default list.
  return wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 60);
}

PaymentStore& Store() { return ResultStore::Instance().Payments(); }

}  // namespace

void PayPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  const wxSize client = GetClientSize();
  // Swaps the base list for a gridded, shorter one; ReplaceList also gives the new list fresh
  // arrow images.
  ReplaceList(ListSize(client), kGridListStyle);
  for (int column = 0; column < PaymentStore::kPayColumns; ++column) {
    m_listCtrl->InsertColumn(column, kColumns[column].header, wxLIST_FORMAT_CENTRE,
                             kColumns[column].width);
  }
  // These rows stay for the panel's life: ShowResult only overwrites their text, and ClearRows
  // blanks it.
  for (int row = 0; row < query::kRowsPerPage; ++row) m_listCtrl->InsertItem(row, wxString());
  for (int i = 0; i < kTotals; ++i) {
    const TotalLabel& label = kTotalLabels[i];
    // Each label starts with its caption only; the numbers appear after the first pay result.
    m_totalLabels[i] = new wxStaticText(this, kLabelId, label.text,
                                        wxPoint(label.x, client.GetHeight() - label.aboveBottom),
                                        wxDefaultSize, 0, "staticText");
  }
}

void PayPanel::ShowResult(int queryType, int page) {
  const PaymentStore& store = Store();
  for (int column = 0; column < PaymentStore::kPayColumns; ++column) {
    // Arrows are set for any query type; columns 2, 6 and 7 always get direction 0, which means no
    // arrow.
    SetColumnArrow(column, ShowsArrow(column) ? store.m_sortDirections[column] : 0);
  }
  // The page is cleared before the type check, so a result for another query still empties the
  // list.
  ClearRows(query::kRowsPerPage);
  if (queryType != kPayQuery) return;

  // The row count is clamped to the records that exist. For example, with 45 records, page 3
  // starts at 40, so at most 5 rows show.
  const int rows = payment_pages::RowsOnPage(page, store.m_payRecords.size());
  for (int row = 0; row < rows; ++row) {
    const PayRecord& record = store.m_payRecords[payment_pages::RecordIndex(page, row)];
    for (int column = 0; column < PaymentStore::kPayColumns; ++column) {
      m_listCtrl->SetItem(row, column, kColumns[column].cell(record));
    }
  }
  // The totals change only for the pay query; otherwise the labels keep their last text.
  for (int i = 0; i < kTotals; ++i) {
    m_totalLabels[i]->SetLabel(TotalText(kTotalLabels[i], store.m_payTotals));
  }
}

bool PayPanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  // This must follow the base call: the base resizes the list to its own +100 height, and
  // PlaceControls sets it back to +60.
  PlaceControls();
  return true;
}

void PayPanel::PlaceControls() {
  const wxSize client = GetClientSize();
  // The null checks let this run before CreateControls has made the controls.
  if (m_listCtrl) m_listCtrl->SetSize(ListSize(client));
  for (int i = 0; i < kTotals; ++i) {
    if (!m_totalLabels[i]) continue;
    const TotalLabel& label = kTotalLabels[i];
    m_totalLabels[i]->Move(label.x, client.GetHeight() - label.aboveBottom);
  }
}

void PayPanel::OnListColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  if (column == kNicknameColumn) return;
  // The list column index is passed unchanged as the store's sort column.
  Store().SortPay(column);
}

bool PayPanel::ExportToCsv() {
  // Nicknames are exported as stored, without the on-screen substitute.
  ExportTable& table = CreateExportList({L"日期", L"用户ID", L"用户昵称", L"渠道", L"购买内容",
                                         L"金额", L"机型", L"区域", L"支付方式"});
  const PaymentStore& store = Store();
  // Reserves cell space for every record times the nine headers.
  table.Reserve(store.m_payRecords.size());
  for (const PayRecord& r : store.m_payRecords) {
    table.AddRow({r.date, r.userId, r.nickname, r.channel, r.item,
                  wxString::Format("%d", r.amount), r.deviceModel, r.region, r.payMethod});
  }
  // Hands the table to the frame's CSV writer.
  wxGetApp().GetQueryFrame()->ExportListToCsv();
  return true;
}
