/*
 * Shows pages of phone-binding records in a five-column list, from five parallel string lists:
 * dates, user ids, channels, phones and descriptions. CreateControls builds the list with the
 * neutral headings. ShowResult first clears the rows; for query type 22 it rebuilds the list with
 * the headings chosen by m_bindMode and fills the page. Row r of the page takes the same index
 * from each list. kLists ties each column to its member list, so filling and length checks loop
 * over columns.
 */
#include "ui/panels/BindPhoneInfoPanel.h"

#include <algorithm>
#include <array>

#include "ui/panels/PanelRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

constexpr int kQueryType = 22;
constexpr int kColumns = 5;

/// Headings of one bind mode, column by column.
using Headings = std::array<const wchar_t*, kColumns>;
constexpr Headings kBindingHeadings = {L"              日期", L"绑定用户ID   ", L"渠道   ",
                                       L"绑定手机   ", L"描述   "};
constexpr Headings kRemovalHeadings = {L"              日期", L"解绑用户ID   ", L"渠道   ",
                                       L"解绑手机   ", L"描述   "};
constexpr Headings kNeutralHeadings = {L"              日期", L"用户ID   ", L"渠道   ",
                                       L"手机   ", L"描述   "};

// The widths at creation and at rebuild differ only in the channel column, 110 against 90.
constexpr int kCreateWidths[kColumns] = {150, 100, 110, 100, 90};
constexpr int kRebuildWidths[kColumns] = {150, 100, 90, 100, 90};

// Mode 1 selects the binding headings and 2 the removal headings. Any other value gives the
// neutral ones.
const Headings& HeadingsOf(int bindMode) {
  if (bindMode == 1) return kBindingHeadings;
  if (bindMode == 2) return kRemovalHeadings;
  return kNeutralHeadings;
}

/// The panel's lists in column order.
constexpr std::array<std::vector<vexo::WString> BindPhoneInfoPanel::*, kColumns> kLists = {
    &BindPhoneInfoPanel::m_dates, &BindPhoneInfoPanel::m_userIds, &BindPhoneInfoPanel::m_channels,
    &BindPhoneInfoPanel::m_phones, &BindPhoneInfoPanel::m_descriptions};

}  // namespace

void BindPhoneInfoPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  BuildList(0, kCreateWidths);
}

void BindPhoneInfoPanel::RebuildList(int bindMode) { BuildList(bindMode, kRebuildWidths); }

// Each call replaces the list control, so columns and rows start fresh. The list is two thirds of
// the client height plus 60: a client 600 high gives 460.
void BindPhoneInfoPanel::BuildList(int bindMode, const int (&widths)[5]) {
  const wxSize client = GetClientSize();
  ReplaceList(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 60), kGridListStyle,
              wxID_ANY);
  const Headings& headings = HeadingsOf(bindMode);
  std::array<panel_rows::Column, kColumns> columns{};
  for (int i = 0; i < kColumns; ++i) columns[i] = {headings[i], widths[i]};
  panel_rows::InsertColumns(m_listCtrl, columns);
  // The empty rows exist so that ShowResult can SetItem into rows that are already there.
  panel_rows::InsertEmptyRows(m_listCtrl, query::kRowsPerPage);
}

void BindPhoneInfoPanel::ShowResult(int queryType, int page) {
  // The rows are cleared before the type test, so a call with any other type leaves the list
  // empty.
  ClearRows(query::kRowsPerPage);
  if (queryType != kQueryType) return;
  RebuildList(m_bindMode);
  // Rows stop at the shortest list.
  std::size_t available = m_dates.size();
  // Taking the minimum keeps indexing within every list. With 30 dates and 28 phones, only 28
  // records are shown.
  for (auto list : kLists) available = std::min(available, (this->*list).size());
  // panel_rows gives the row count and the first record index for this page, from the page number
  // and the available count.
  const int rows = panel_rows::RowsOnPage(page, available);
  const std::size_t first = panel_rows::FirstIndex(page);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      m_listCtrl->SetItem(row, column, (this->*kLists[column])[first + row].c_str());
    }
  }
}

bool BindPhoneInfoPanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  const wxSize client = GetClientSize();
  // The height formula is the same as in BuildList, so the list keeps its proportion when the
  // window is resized.
  m_listCtrl->SetSize(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 60));
  return true;
}
