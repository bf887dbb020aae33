/*
 * Shows new accounts per day, one page at a time, with the reply's total below the list.
 * ShowResult reads the dates, counts and total from the result store's new-account data.
 * RelayoutControls keeps the total a fixed gap above the bottom edge. ExportToCsv fills the export
 * table from the same data before the query frame writes it.
 */
#include "ui/panels/NewAddAccountPanel.h"

#include <array>

#include "app/ToolApp.h"
#include "store/NewAccountStore.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/PanelRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

constexpr int kQueryType = 19;
constexpr int kTotalBottomGap = 45;

constexpr std::array<panel_rows::Column, 2> kColumns = {{
    {L"日期", 100},
    {L"新增帐号", 180},
}};

}  // namespace

void NewAddAccountPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  ReplaceList(GetSize(), kListStyle);
  panel_rows::InsertColumns(m_listCtrl, kColumns);
  panel_rows::InsertEmptyRows(m_listCtrl, query::kRowsPerPage);
  m_totalText = new wxStaticText(this, kLabelId, L"合计：",
                                 wxPoint(20, GetClientSize().GetHeight() - kTotalBottomGap),
                                 wxDefaultSize, 0, "staticText");
}

void NewAddAccountPanel::ShowResult(int queryType, int page) {
  // Rows are cleared before the type check, so a reply of another query type leaves the page
  // empty.
  ClearRows(query::kRowsPerPage);
  if (queryType != kQueryType) return;
  const NewAccountStore& store = ResultStore::Instance().NewAccounts();
  // RowsOnPage caps the count at the dates that exist from the first index, so page 2 reads dates
  // 20 to 39 at most. The counts are read at the same indexes, so they need at least as many
  // entries as the dates.
  const int rows = panel_rows::RowsOnPage(page, store.m_newAccountDates.size());
  const std::size_t first = panel_rows::FirstIndex(page);
  for (int row = 0; row < rows; ++row) {
    m_listCtrl->SetItem(row, 0, store.m_newAccountDates[first + row]);
    m_listCtrl->SetItem(row, 1, store.m_newAccountCounts[first + row]);
  }
  m_totalText->SetLabel(wxString::Format(L"合计：%d", store.m_newAccountTotal));
}

bool NewAddAccountPanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  m_totalText->Move(20, GetClientSize().GetHeight() - kTotalBottomGap);
  return true;
}

bool NewAddAccountPanel::ExportToCsv() {
  const NewAccountStore& store = ResultStore::Instance().NewAccounts();
  ExportTable& table = CreateExportList({kColumns[0].header, kColumns[1].header});
  table.Reserve(store.m_newAccountDates.size());
  for (std::size_t i = 0; i < store.m_newAccountDates.size(); ++i) {
    table.AddRow({store.m_newAccountDates[i], store.m_newAccountCounts[i]});
  }
  wxGetApp().GetQueryFrame()->ExportListToCsv();
  return true;
}
