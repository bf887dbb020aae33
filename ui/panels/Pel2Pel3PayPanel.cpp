/*
 * Shows the store's pel2Pel3 records a page at a time in four columns, with an amount total and a
 * count total below the list. Each column maps to a wxString member of the record, so cells are
 * copied without any formatting. The panel keeps the base panel's default list and relayout. Its
 * two labels are placed once, 15 pixels below where the default list ends at creation, and they
 * take their numbers from store totals rather than from the number of records.
 */
#include "ui/panels/Pel2Pel3PayPanel.h"

#include "app/ToolApp.h"
#include "store/PaymentStore.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/PaymentPageRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

// Only this query type fills rows and totals; other types leave a cleared page.
constexpr int kPel2Pel3Query = 3;
constexpr const wchar_t* kAmountText = L"金额总计：";
constexpr const wchar_t* kCountText = L"条目总计：";

struct Column {
  const wchar_t* header;
  int width;
  wxString Pel2Pel3PayRecord::*field;
};

const Column kColumns[] = {
    {L"          日期", 200, &Pel2Pel3PayRecord::date},
    {L"渠道", 70, &Pel2Pel3PayRecord::channel},
    {L"购买内容", 80, &Pel2Pel3PayRecord::item},
    {L"金额", 50, &Pel2Pel3PayRecord::amount},
};

PaymentStore& Store() { return ResultStore::Instance().Payments(); }

}  // namespace

void Pel2Pel3PayPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
    m_listCtrl->InsertColumn(column, kColumns[column].header, wxLIST_FORMAT_CENTRE,
                             kColumns[column].width);
  }
  for (int row = 0; row < query::kRowsPerPage; ++row) m_listCtrl->InsertItem(row, wxString());
  // The default list ends at height*2/3+100, so the labels sit 15 pixels lower. For example,
  // height 600 gives y 515.
  const int labelY = GetClientSize().GetHeight() * 2 / 3 + 115;
  m_amountLabel = new wxStaticText(this, kLabelId, kAmountText, wxPoint(20, labelY),
                                   wxDefaultSize, 0, "staticText");
  m_countLabel = new wxStaticText(this, kLabelId, kCountText, wxPoint(170, labelY),
                                  wxDefaultSize, 0, "staticText");
}

void Pel2Pel3PayPanel::ShowResult(int queryType, int page) {
  // The page is cleared before the type check, so a result for another query still empties the
  // list.
  ClearRows(query::kRowsPerPage);
  if (queryType != kPel2Pel3Query) return;

  const PaymentStore& store = Store();
  const int rows = payment_pages::RowsOnPage(page, store.m_pel2Pel3Records.size());
  for (int row = 0; row < rows; ++row) {
    const Pel2Pel3PayRecord& record =
        store.m_pel2Pel3Records[payment_pages::RecordIndex(page, row)];
    for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
      m_listCtrl->SetItem(row, column, record.*kColumns[column].field);
    }
  }
  // The amount has two decimals; the count is the store's row count, not the size of
  // m_pel2Pel3Records.
  m_amountLabel->SetLabel(
      wxString::Format(L"%s%.2f", kAmountText, static_cast<double>(store.m_pel2Pel3AmountTotal)));
  m_countLabel->SetLabel(wxString::Format(L"%s%d", kCountText, store.m_pel2Pel3RowCount));
}

bool Pel2Pel3PayPanel::ExportToCsv() {
  ExportTable& table = CreateExportList({L"日期", L"渠道", L"购买内容", L"金额"});
  const PaymentStore& store = Store();
  table.Reserve(store.m_pel2Pel3Records.size());
  for (const Pel2Pel3PayRecord& r : store.m_pel2Pel3Records) {
    // The amount is already text and is exported as it is.
    table.AddRow({r.date, r.channel, r.item, r.amount});
  }
  wxGetApp().GetQueryFrame()->ExportListToCsv();
  return true;
}
