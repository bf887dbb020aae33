/*
 * Drives the nine competition statistics panels from one list of column tables, indexed by query
 * type minus CompetitionStore::kFirstType. CreateControls inserts the table's headings and a page
 * of blank rows. ShowResult takes the row count from the ResultStore's page count and last-page
 * rows, then copies ready texts from the store's competition part for that type. ExportToCsv
 * writes every stored row under the same headings, with one optional replacement heading. The
 * overview panel overrides ShowResult to label its rows by week.
 */
#include "ui/panels/CompetitionPanels.h"

#include <array>
#include <span>

#include "app/ToolApp.h"
#include "store/CompetitionStore.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/MyListCtrl.h"

namespace {

struct Column {
  const wchar_t* heading;
  int width;
};

// Equals the widest table, kEnter with ten columns. ExportToCsv gathers this many cells per row,
// and Cell leaves the missing ones empty.
constexpr int kMaxColumns = 10;

struct ColumnTable {
  std::span<const Column> columns;
  /// The export heading of column 3 where it differs from the visible one.
  const wchar_t* exportHeading3 = nullptr;
};

constexpr Column kPay[] = {{L"日期", 100}, {L"由活动跳转到商城人数", 180}, {L"支付人数", 100}};
constexpr Column kMatchCoin[] = {{L"日期", 100},
                                 {L"获取数量", 100},
                                 {L"消耗数量", 100},
                                 {L"单人最高获取数量", 150},
                                 {L"平均获取数量", 150}};
constexpr Column kEnter[] = {{L"日期", 100},           {L"参与用户", 100},
                             {L"匹配次数", 100},       {L"单人最高参与次数", 100},
                             {L"最高连胜", 100},       {L"参与十场以上人数", 100},
                             {L"来自自由训练的人数", 100}, {L"来自大厅人数", 100},
                             {L"匹配人数", 100},       {L"匹配成功人数", 100}};
constexpr Column kCumulateScore[] = {{L"日期", 100}, {L"最高积分获取", 180}};
constexpr Column kGroup[] = {{L"日期", 100},       {L"新秀组人数", 100}, {L"业余组人数", 100},
                             {L"进阶组人数", 100}, {L"专业组人数", 100}, {L"大师组人数", 100},
                             {L"传奇组人数", 100}};
constexpr Column kOverview[] = {{L"周次", 150}, {L"参与人数", 150}};
constexpr Column kStatistical[] = {
    {L"ID", 100}, {L"昵称", 100}, {L"分数", 100}, {L"奖券", 150}, {L"匹配次数", 150}};
constexpr Column kUserLoss[] = {{L"日期", 100},
                                {L"进入比赛大厅人数", 120},
                                {L"匹配成功人数", 120},
                                {L"进入比赛人数", 120},
                                {L"比赛成功结算人数", 120}};
constexpr Column kServerStress[] = {{L"日期", 100},
                                    {L"比赛服同时在线平均人数", 170},
                                    {L"比赛服同时在线最大人数", 170},
                                    {L"同时比赛的平均场次", 170},
                                    {L"同时比赛场次最大值", 170}};

// Query types 7 to 15 in order.
const std::array<ColumnTable, 9> kLayouts = {{
    {kPay},
    {kMatchCoin},
    {kEnter, L"单人最高匹配次数"},
    {kCumulateScore},
    {kGroup},
    {kOverview},
    {kStatistical},
    {kUserLoss},
    {kServerStress},
}};

// Relies on the nine types being consecutive from kFirstType and does no range check, so only the
// panels' own types should reach it.
const ColumnTable& LayoutOf(int queryType) {
  return kLayouts[static_cast<std::size_t>(queryType - CompetitionStore::kFirstType)];
}

const CompetitionPart& PartOf(int queryType) {
  return ResultStore::Instance().Competition().Part(queryType);
}

/// Cell of a stored column, empty where the store has no such column.
wxString Cell(const CompetitionPart& part, std::size_t column, int row) {
  // A column index past the stored columns gives an empty cell. The row is not checked here; each
  // caller keeps it below part.RowCount().
  if (column >= part.columns.size()) return wxString();
  return part.columns[column][static_cast<std::size_t>(row)];
}

}  // namespace

void CompetitionPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  ReplaceList(GetSize(), kListStyle);
  const auto& columns = LayoutOf(m_queryType).columns;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    m_listCtrl->InsertColumn(static_cast<long>(column), columns[column].heading,
                             wxLIST_FORMAT_CENTRE, columns[column].width);
  }
  for (int row = 0; row < query::kRowsPerPage; ++row) m_listCtrl->InsertItem(row, wxString());
}

void CompetitionPanel::ShowResult(int queryType, int page) {
  ClearRows(query::kRowsPerPage);
  if (queryType != m_queryType) return;
  const ResultStore& results = ResultStore::Instance();
  // Pages before m_pageCount are full, and the rest show m_lastPageRows. With 3 pages and 7
  // last-page rows, pages 1 and 2 fill every row and page 3 fills 7.
  const int rows = page < results.m_pageCount ? query::kRowsPerPage : results.m_lastPageRows;
  const CompetitionPart& part = PartOf(m_queryType);
  const std::size_t columns = LayoutOf(m_queryType).columns.size();
  // The second bound caps a last-page count larger than the list.
  for (int row = 0; row < rows && row < query::kRowsPerPage; ++row) {
    // Page 2, row 0 maps to stored row kRowsPerPage.
    const int index = (page - 1) * query::kRowsPerPage + row;
    // The day count may promise more rows than the reply carried.
    if (index < 0 || index >= part.RowCount()) break;
    for (std::size_t column = 0; column < columns; ++column) {
      m_listCtrl->SetItem(row, static_cast<int>(column), Cell(part, column, index));
    }
  }
}

bool CompetitionPanel::ExportToCsv() {
  const ColumnTable& layout = LayoutOf(m_queryType);
  std::vector<wxString> headers;
  for (const Column& column : layout.columns) headers.emplace_back(column.heading);
  if (layout.exportHeading3) headers[3] = layout.exportHeading3;
  // The table must be filled before ExportListToCsv is called below, because the frame writes what
  // it finds in it.
  ExportTable& table = CreateExportList(std::move(headers));
  const CompetitionPart& part = PartOf(m_queryType);
  table.Reserve(static_cast<std::size_t>(part.RowCount()));
  // Reused across rows; every cell is overwritten on each pass.
  std::array<wxString, kMaxColumns> cells;
  for (int row = 0; row < part.RowCount(); ++row) {
    for (std::size_t column = 0; column < cells.size(); ++column) {
      cells[column] = Cell(part, column, row);
    }
    // Cells past the table's columns are dropped.
    table.AddRow({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7],
                  cells[8], cells[9]});
  }
  wxGetApp().GetQueryFrame()->ExportListToCsv();
  return true;
}

// The page argument is ignored, so rows always start at the first week.
void ZEFRA_OverviewPanel::ShowResult(int queryType, int /*page*/) {
  ClearRows(query::kRowsPerPage);
  if (queryType != m_queryType) return;
  const CompetitionPart& part = PartOf(m_queryType);
  // The list has twenty rows; later weeks are not shown.
  for (int week = 0; week < part.RowCount() && week < query::kRowsPerPage; ++week) {
    // Week index 0 is labelled 第1周.
    m_listCtrl->SetItem(week, 0, wxString::Format(L"第%d周", week + 1));
    // Stored column 0 holds the count shown in list column 1.
    m_listCtrl->SetItem(week, 1, Cell(part, 0, week));
  }
}
