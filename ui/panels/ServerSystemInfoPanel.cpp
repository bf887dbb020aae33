/*
 * Shows the monitor records held in m_records in four columns, paged locally. For each record,
 * JudgeMonitor works out the status and information text from the record's information and error
 * flag, while the name and remark are converted from wire text. The list is created with wxID_ANY,
 * and MyListCtrl routes selection, activation and column-click events only for kListId, so this
 * panel gets none of those.
 */
#include "ui/panels/ServerSystemInfoPanel.h"

#include <array>

#include "app/WireText.h"
#include "ui/panels/MonitorStatus.h"
#include "ui/panels/PanelRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

constexpr int kQueryType = 23;

constexpr std::array<panel_rows::Column, 4> kColumns = {{
    {L"监控名称", 150},
    {L"状态", 100},
    {L"监控信息", 200},
    {L"备注", 200},
}};

}  // namespace

void ServerSystemInfoPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  const wxSize client = GetClientSize();
  ReplaceList(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 60), kGridListStyle,
              wxID_ANY);
  panel_rows::InsertColumns(m_listCtrl, kColumns);
  panel_rows::InsertEmptyRows(m_listCtrl, query::kRowsPerPage);
}

void ServerSystemInfoPanel::ShowResult(int queryType, int page) {
  ClearRows(query::kRowsPerPage);
  if (queryType != kQueryType) return;
  const int rows = panel_rows::RowsOnPage(page, m_records.size());
  const std::size_t first = panel_rows::FirstIndex(page);
  for (int row = 0; row < rows; ++row) {
    // first + row stays within m_records because the row count comes from the records' size.
    const orvane::cSystemInfo& record = m_records[first + row];
    const MonitorStatus judged = JudgeMonitor(record.information(), record.error_flag() != 0);
    m_listCtrl->SetItem(row, 0, FromWire(record.name()));
    m_listCtrl->SetItem(row, 1, judged.status);
    m_listCtrl->SetItem(row, 2, judged.information);
    m_listCtrl->SetItem(row, 3, FromWire(record.remark()));
  }
}

bool ServerSystemInfoPanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  const wxSize client = GetClientSize();
  // The same size as at creation, set again after the base call has applied its own size.
  m_listCtrl->SetSize(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 60));
  return true;
}
