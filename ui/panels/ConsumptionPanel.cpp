/*
 * Shows the payment store's consumption records in a gridded five-column list, with an entry-count
 * label below it, and exports every record. A column table pairs each header with a member pointer
 * to a ConsumptionRecord field, so ShowResult fills a row by looping over the columns. The widths
 * live in a separate array indexed the same way.
 */
#include "ui/panels/ConsumptionPanel.h"

#include "app/ToolApp.h"
#include "store/PaymentStore.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/PaymentPageRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

constexpr int kConsumptionQuery = 2;
constexpr const wchar_t* kCountText = L"条目总计：";
// Distance of the count label from the bottom edge; CreateControls and RelayoutControls both use
// it, so the label stays at the same place after a resize.
constexpr int kCountAboveBottom = 35;

struct Column {
  const wchar_t* header;
  wxString ConsumptionRecord::*field;
};

const Column kColumns[] = {
    {L"            日期", &ConsumptionRecord::date},
    {L"用户ID", &ConsumptionRecord::userId},
    {L"用户昵称", &ConsumptionRecord::nickname},
    {L"用途", &ConsumptionRecord::purpose},
    {L"消耗", &ConsumptionRecord::consumption},
};
// Parallel to kColumns: CreateControls reads both with one index, so a new column needs a width
// here as well.
constexpr int kColumnWidths[] = {150, 100, 100, 100, 100};

PaymentStore& Store() { return ResultStore::Instance().Payments(); }

}  // namespace

void ConsumptionPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  const wxSize client = GetClientSize();
  // The list height is two thirds of the client height plus 120.
  ReplaceList(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 120), kGridListStyle);
  for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
    m_listCtrl->InsertColumn(column, kColumns[column].header, wxLIST_FORMAT_CENTRE,
                             kColumnWidths[column]);
  }
  for (int row = 0; row < query::kRowsPerPage; ++row) m_listCtrl->InsertItem(row, wxString());
  // The label is created only here. RelayoutControls checks it for null because it can run before
  // creation.
  m_countLabel = new wxStaticText(this, kLabelId, kCountText,
                                  wxPoint(20, client.GetHeight() - kCountAboveBottom),
                                  wxSize(50, 50), 0, "staticText");
}

void ConsumptionPanel::ShowResult(int queryType, int page) {
  ClearRows(query::kRowsPerPage);
  // A direction of 0 clears the date column's arrow on every call, even for other query types.
  SetColumnArrow(0, 0);
  if (queryType != kConsumptionQuery) return;

  const PaymentStore& store = Store();
  // payment_pages turns the page into a row count, and RecordIndex maps each page row to its
  // record index.
  const int rows = payment_pages::RowsOnPage(page, store.m_consumptionRecords.size());
  for (int row = 0; row < rows; ++row) {
    const ConsumptionRecord& record =
        store.m_consumptionRecords[payment_pages::RecordIndex(page, row)];
    for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
      m_listCtrl->SetItem(row, column, record.*kColumns[column].field);
    }
  }
  // The count shows the store's m_consumptionRowCount, not the size of m_consumptionRecords.
  m_countLabel->SetLabel(wxString::Format(L"%s%d", kCountText, store.m_consumptionRowCount));
}

bool ConsumptionPanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  if (m_countLabel) m_countLabel->Move(20, GetClientSize().GetHeight() - kCountAboveBottom);
  return true;
}

bool ConsumptionPanel::ExportToCsv() {
  // These headers have no padding, unlike the list's date heading.
  ExportTable& table = CreateExportList({L"日期", L"用户ID", L"用户昵称", L"用途", L"消耗"});
  const PaymentStore& store = Store();
  table.Reserve(store.m_consumptionRecords.size());
  for (const ConsumptionRecord& r : store.m_consumptionRecords) {
    table.AddRow({r.date, r.userId, r.nickname, r.purpose, r.consumption});
  }
  wxGetApp().GetQueryFrame()->ExportListToCsv();
  return true;
}
