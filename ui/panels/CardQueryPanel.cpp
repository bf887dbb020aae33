/*
 * Shows the stored card-query result in a gridded nine-column list and keeps the list sized to the
 * panel. One column table ties each heading and width to the member vector that holds that
 * column's texts. CreateControls inserts the headings from the table, and ShowResult reads the
 * cells through the same member pointers. Apart from clearing the rows, ShowResult does nothing
 * unless the result is query type 21.
 */
#include "ui/panels/CardQueryPanel.h"

#include <algorithm>
#include <array>

#include "ui/panels/PanelRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

constexpr int kQueryType = 21;

/// A column: heading, width and the list it shows.
struct CardColumn {
  panel_rows::Column column;
  // Member pointer to the panel vector that feeds this column; ShowResult reads it with this->*.
  std::vector<vexo::WString> CardQueryPanel::*list;
};

const std::array<CardColumn, 9> kColumns = {{
    {{L"类型", 90}, &CardQueryPanel::m_cardTypes},
    {{L"卡号   ", 150}, &CardQueryPanel::m_cardNumbers},
    {{L"使用状态   ", 80}, &CardQueryPanel::m_useStates},
    {{L"激活用户ID   ", 90}, &CardQueryPanel::m_activateUserIds},
    {{L"激活时间   ", 140}, &CardQueryPanel::m_activateTimes},
    {{L"批次号   ", 270}, &CardQueryPanel::m_batchNumbers},
    {{L"序列号   ", 200}, &CardQueryPanel::m_serialNumbers},
    {{L"卡号生成者   ", 100}, &CardQueryPanel::m_creators},
    {{L"卡号生成时间   ", 140}, &CardQueryPanel::m_createTimes},
}};

}  // namespace

void CardQueryPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  const wxSize client = GetClientSize();
  // The list takes two thirds of the client height plus 60: a 600-pixel client gives 460.
  // RelayoutControls repeats the same formula.
  ReplaceList(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 60), kGridListStyle,
              wxID_ANY);
  std::array<panel_rows::Column, kColumns.size()> columns{};
  for (std::size_t i = 0; i < kColumns.size(); ++i) columns[i] = kColumns[i].column;
  panel_rows::InsertColumns(m_listCtrl, columns);
  panel_rows::InsertEmptyRows(m_listCtrl, query::kRowsPerPage);
}

void CardQueryPanel::ShowResult(int queryType, int page) {
  ClearRows(query::kRowsPerPage);
  if (queryType != kQueryType) return;
  // The paging counts the batch numbers; rows stop at the shortest list.
  std::size_t available = m_batchNumbers.size();
  for (const CardColumn& column : kColumns) {
    available = std::min(available, (this->*column.list).size());
  }
  // The page's row count comes from panel_rows over that shortest length, not over the batch count
  // alone.
  const int rows = panel_rows::RowsOnPage(page, available);
  const std::size_t first = panel_rows::FirstIndex(page);
  for (int row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
      m_listCtrl->SetItem(row, static_cast<int>(column),
                          (this->*kColumns[column].list)[first + row].c_str());
    }
  }
}

bool CardQueryPanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  const wxSize client = GetClientSize();
  // Same height formula as at creation, so a resize keeps the proportions.
  m_listCtrl->SetSize(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 60));
  return true;
}
