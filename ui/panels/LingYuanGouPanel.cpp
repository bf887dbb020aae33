/*
 * Shows per-user funnel data from the funnel store: seven text columns, then seven count columns,
 * paged, with ten totals labels in two lines below. ShowResult records the shown page in
 * m_currentPage. OnListRowHover relies on it to map a list row back to a store user. It then fills
 * the list's hover box with that user's detail strings for the column under the pointer. Export
 * writes all users through the same cell builder, with the two jump headings renamed.
 */
#include "ui/panels/LingYuanGouPanel.h"

#include <array>

#include "app/ToolApp.h"
#include "app/WireText.h"
#include "store/FunnelStore.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/MyListCtrl.h"

namespace {

using Event = FunnelStore::Event;

struct Column {
  const wchar_t* heading;
  int width;
};

constexpr int kColumns = 14;
// Columns below this come from store.Text; columns from this one up come from store.Number.
constexpr int kFirstNumberColumn = FunnelStore::kTextLists;  // columns 7 to 13 hold counts

constexpr std::array<Column, kColumns> kListColumns = {{
    {L"用户ID", 60},
    {L"用户昵称", 90},
    {L"创建时间", 90},
    {L"渠道", 110},
    {L"版本", 60},
    {L"是否绑定", 60},
    {L"是否VIP", 60},
    {L"无设备跳转", 90},
    {L"无体力跳转", 90},
    {L"支付失败", 80},
    {L"取消订单", 80},
    {L"点击零元购", 80},
    {L"生成订单", 80},
    {L"完成订单", 80},
}};

/// The export names the two jump columns by who started the jump.
constexpr const wchar_t* kExportJumpHeadings[] = {L"主动跳转", L"被动跳转"};

/// One totals label: its text, place and the event whose users or sum it shows.
struct TotalLabel {
  wxStaticText* LingYuanGouPanel::*member;
  const wchar_t* text;
  int x;
  bool sum;  ///< second line: the sum of the event's counts
  Event event;
};

// Each x carries a users label at h − 45 and, under it, a sum label at h − 25.
constexpr std::array<TotalLabel, 10> kTotalLabels = {{
    {&LingYuanGouPanel::m_clickUsersText, L"点击零元购用户：", 20, false, Event::kClick},
    {&LingYuanGouPanel::m_clickCountText, L"点击零元购次数：", 20, true, Event::kClick},
    {&LingYuanGouPanel::m_cancelUsersText, L"取消订单用户：", 170, false, Event::kCancelled},
    {&LingYuanGouPanel::m_cancelCountText, L"取消订单次数：", 170, true, Event::kCancelled},
    {&LingYuanGouPanel::m_orderUsersText, L"生成订单用户：", 320, false, Event::kGenerated},
    {&LingYuanGouPanel::m_orderCountText, L"生成订单次数：", 320, true, Event::kGenerated},
    {&LingYuanGouPanel::m_payFailUsersText, L"支付失败用户：", 470, false, Event::kPayFailure},
    {&LingYuanGouPanel::m_payFailCountText, L"支付失败次数：", 470, true, Event::kPayFailure},
    {&LingYuanGouPanel::m_doneUsersText, L"完成订单用户：", 620, false, Event::kCompleted},
    {&LingYuanGouPanel::m_doneCountText, L"完成订单次数：", 620, true, Event::kCompleted},
}};

using DetailList = const google::protobuf::RepeatedPtrField<std::string>& (
    orvane::FunnelDetail::*)() const;

/// The detail list a column shows on hover, or null.
DetailList DetailOfColumn(int column) {
  // Only columns 7, 8, 11, 12 and 13 have hover details; every other column, including −1 from
  // ColumnAt, gives null.
  switch (column) {
    case 13:
      return &orvane::FunnelDetail::completed_orders;
    case 12:
      return &orvane::FunnelDetail::generated_orders;
    case 11:
      return &orvane::FunnelDetail::clicks;
    case 8:
      return &orvane::FunnelDetail::no_stamina_jumps;
    case 7:
      return &orvane::FunnelDetail::no_device_jumps;
    default:
      return nullptr;
  }
}

const FunnelStore& Store() { return ResultStore::Instance().Funnel(); }

/// The fourteen cells of one user.
std::array<wxString, kColumns> UserCells(const FunnelStore& store, int user) {
  std::array<wxString, kColumns> cells;
  for (int column = 0; column < kColumns; ++column) {
    cells[column] = column < kFirstNumberColumn
                        ? store.Text(column, user)
                        : wxString::Format("%d", store.Number(column, user));
  }
  return cells;
}

}  // namespace

void LingYuanGouPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  ReplaceList(GetSize(), kGridListStyle);
  for (int column = 0; column < kColumns; ++column) {
    m_listCtrl->InsertColumn(column, kListColumns[column].heading, wxLIST_FORMAT_CENTRE,
                             kListColumns[column].width);
  }
  for (int row = 0; row < query::kRowsPerPage; ++row) m_listCtrl->InsertItem(row, wxString());

  const int h = GetClientSize().GetHeight();
  for (const TotalLabel& label : kTotalLabels) {
    this->*label.member = new wxStaticText(this, kLabelId, label.text,
                                           wxPoint(label.x, label.sum ? h - 25 : h - 45),
                                           wxDefaultSize, 0, "staticText");
  }
}

void LingYuanGouPanel::ShowResult(int queryType, int page) {
  ClearRows(query::kRowsPerPage);
  // Any funnel code is accepted, not one fixed query type.
  if (!query::IsFunnelCode(queryType)) return;
  // Stored before the rows are filled so that hovering maps rows to users of this page.
  m_currentPage = page;
  const ResultStore& results = ResultStore::Instance();
  const FunnelStore& store = Store();
  // Same page rule as the competition panels: full pages until m_pageCount, then m_lastPageRows.
  const int rows = page < results.m_pageCount ? query::kRowsPerPage : results.m_lastPageRows;
  for (int row = 0; row < rows && row < query::kRowsPerPage; ++row) {
    const int user = (page - 1) * query::kRowsPerPage + row;
    if (user < 0 || user >= store.UserCount()) break;
    const auto cells = UserCells(store, user);
    for (int column = 0; column < kColumns; ++column) m_listCtrl->SetItem(row, column, cells[column]);
  }
  for (const TotalLabel& label : kTotalLabels) {
    // The sum line shows the event's total count, and the other line shows how many users have
    // that event; both are formatted as unsigned.
    const int number = label.sum ? store.TotalOf(label.event) : store.UsersWith(label.event);
    (this->*label.member)
        ->SetLabel(wxString::Format("%s%u", label.text, static_cast<unsigned>(number)));
  }
}

// Walks the columns from the row's right edge leftwards, subtracting each width. If the right edge
// is 1200 and column 13 is 80 wide, column 13 covers 1120 < x < 1200. An x exactly on a boundary,
// or left of every column, gives −1, as does a failed rect.
int LingYuanGouPanel::ColumnAt(int row, int x) const {
  wxRect bounds;
  if (!m_listCtrl->GetItemRect(row, bounds)) return -1;
  int right = bounds.x + bounds.width;
  for (int column = kColumns - 1; column >= 0; --column) {
    const int left = right - m_listCtrl->GetColumnWidth(column);
    if (left < x && x < right) return column;
    right = left;
  }
  return -1;
}

void LingYuanGouPanel::OnListRowHover(wxMouseEvent& event, int row) {
  wxTextCtrl* box = m_listCtrl->m_hoverText;
  // Hidden first, so every early return leaves the box hidden.
  box->Hide();
  if (row < 0 || row >= MyListCtrl::kHoverRows) return;
  // A blank first cell marks a row without a user.
  if (m_listCtrl->GetItemText(row, 0).empty()) return;
  const FunnelStore& store = Store();
  if (store.UserCount() == 0) return;
  // Page 3, row 4 maps to user 2 × kRowsPerPage + 4.
  const int user = row + (m_currentPage - 1) * query::kRowsPerPage;
  const orvane::FunnelDetail* detail = store.Detail(user);
  box->Clear();
  box->Move(event.GetX() - 135, event.GetY() + 1);
  // The box is cleared and moved before this check, but it is shown only when the column has a
  // list and the user has a detail record.
  const DetailList list = DetailOfColumn(ColumnAt(row, event.GetX()));
  // A reply may carry fewer detail records than users.
  if (!list || !detail) return;
  box->Show();
  for (const std::string& text : (detail->*list)()) {
    // Each detail string is converted by FromWire and placed on its own line.
    box->AppendText(FromWire(text) + "\n");
  }
}

bool LingYuanGouPanel::ExportToCsv() {
  std::vector<wxString> headers;
  for (const Column& column : kListColumns) headers.emplace_back(column.heading);
  headers[7] = kExportJumpHeadings[0];
  headers[8] = kExportJumpHeadings[1];
  ExportTable& table = CreateExportList(std::move(headers));
  const FunnelStore& store = Store();
  // Every user is exported, not just the shown page.
  table.Reserve(static_cast<std::size_t>(store.UserCount()));
  for (int user = 0; user < store.UserCount(); ++user) {
    const auto c = UserCells(store, user);
    table.AddRow({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12],
                  c[13]});
  }
  // The frame writes the table filled above, so it must be called after the loop.
  wxGetApp().GetQueryFrame()->ExportListToCsv();
  return true;
}
