// The zero-price purchase funnel: store totals, paging, the detail box and
// the export, end to end against the server and against a scripted peer.

#include <wx/listctrl.h>

#include "orvane.pb.h"
#include "stats_test_support.h"
#include "store/FunnelStore.h"
#include "support/ServerFixture.h"
#include "ui/panels/LingYuanGouPanel.h"
#include "ui/views/MyListCtrl.h"
#include "ui/views/TurningPagePanel.h"

using orvane::server::FixtureDatabase;
using testing_support::ScriptedPeer;
using testing_support::Seams;

namespace {

// Funnel code sent with every request in this file; the reply test checks that it arrives
// unchanged in the request's funnel_code field.
constexpr int kCode = 614;
// At twenty rows a page, forty-five users fill pages of 20, 20 and 5 rows, which the paging test
// reads as a page count of 3 and a last page of 5 rows.
constexpr int kUsers = 45;

// Rows past the filled ones read as empty strings, which the paging and short-list tests use to
// check that stale rows were cleared.
wxString Cell(MyListCtrl* list, int row, int column) { return list->GetItemText(row, column); }

/// Mouse moves over the funnel list, in the list's row and column geometry.
class Pointer {
 public:
  // Holds only the list, and each move reads the current column widths, so columns resized between
  // moves are picked up.
  explicit Pointer(MyListCtrl* list) : m_list(list) {}

  /// Moves the pointer to the middle of a column of a row.
  void MoveTo(int row, int column) {
    // x is row 0's left edge plus the widths of every column before the target plus half the
    // target's width. y is the header height plus whole rows plus half a row, so row 3 lands at
    // header + 3.5 row heights, the middle of the row rather than its border.
    wxRect bounds;
    // Rows below the visible ones have no rectangle; the columns are the same.
    m_list->GetItemRect(0, bounds);
    int left = bounds.x;
    for (int c = 0; c < column; ++c) left += m_list->GetColumnWidth(c);
    // y comes from constants rather than from a row rectangle, so rows that are scrolled out of
    // view still get a position.
    Send(left + m_list->GetColumnWidth(column) / 2,
         MyListCtrl::kHeaderHeight + row * MyListCtrl::kRowHeight + MyListCtrl::kRowHeight / 2);
  }

  // Hands a bare motion event straight to the list's handler, so the hover code runs at once
  // without a real mouse or window focus. Only the position and the source are set.
  void Send(int x, int y) {
    wxMouseEvent motion(wxEVT_MOTION);
    motion.m_x = x;
    motion.m_y = y;
    motion.SetEventObject(m_list);
    m_list->GetEventHandler()->ProcessEvent(motion);
  }

  // Both read the list's hover text control directly, so a test sees exactly what the last motion
  // event left there.
  bool BoxShown() const { return m_list->m_hoverText->IsShown(); }
  wxString BoxText() const { return m_list->m_hoverText->GetValue(); }

 private:
  MyListCtrl* m_list;
};

// Each test seeds the database with AddUsers, then starts the server and app, logs in and queries,
// in that order.
class FunnelServerTest : public testing_support::ServerTest {
 protected:
  /// User i ("u00" to "u44") clicks i % 3 times, generates i % 2 orders and
  /// completes one when i is a multiple of 5; user 23 generates three
  /// orders with details.
  void AddUsers() {
    // All events are added in one transaction with the same channel and kCode, and their
    // timestamps fall inside the range that Query asks for.
    Db().InTransaction([&] {
      for (int i = 0; i < kUsers; ++i) {
        // The two-digit ids keep u00 to u44 in numeric order in the rows: u19 ends page 1 and u40
        // starts page 3.
        const std::string user = wxString::Format("u%02d", i).ToStdString();
        auto add = [&](FixtureDatabase::FunnelEventKind kind, const std::string& at,
                       const std::string& detail = {}) {
          Db().AddFunnelEvent({.at = at, .userId = user, .nickname = "n" + user,
                               .channel = "mitv", .funnelCode = kCode, .kind = kind,
                               .detail = detail});
        };
        // Every user is in the funnel at least through one cancelled order.
        add(FixtureDatabase::FunnelEventKind::kCancelledOrder, "2015-03-02 08:00:00");
        // i % 3 gives 15 users no clicks, 15 users one click and 15 users two, so 30 click users
        // and 45 clicks, all at one time. This is why user 23's click box lists the same time
        // twice.
        for (int n = 0; n < i % 3; ++n) add(FixtureDatabase::FunnelEventKind::kClick, "2015-03-02 09:00:00");
        // User 23 is odd, so it trades its single generated order for three with distinct details.
        // That gives 21 + 3 = 24 orders over 22 users.
        if (i == 23) {
          add(FixtureDatabase::FunnelEventKind::kGeneratedOrder, "2015-03-03 10:00:00", "A1");
          add(FixtureDatabase::FunnelEventKind::kGeneratedOrder, "2015-03-03 11:00:00", "A2");
          add(FixtureDatabase::FunnelEventKind::kGeneratedOrder, "2015-03-03 12:00:00", "A3");
        } else if (i % 2 == 1) {
          add(FixtureDatabase::FunnelEventKind::kGeneratedOrder, "2015-03-03 10:00:00", "G");
        }
        // Multiples of 5 from 0 to 40 give nine users and nine completed orders. No payment
        // failures are ever added, so that pair of labels stays at 0.
        if (i % 5 == 0) add(FixtureDatabase::FunnelEventKind::kCompletedOrder, "2015-03-04 10:00:00");
      }
    });
  }

  // Asks for the whole range with an empty channel. A query that raises any message box fails
  // here, before the test's checks run.
  void Query() {
    ResultStore::Instance().RequestPage(kCode, 10000, "2015/3/1", "2015/3/7", "");
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(Seams().messages.empty());
  }

  // Looks the panel up again on every call instead of keeping it.
  LingYuanGouPanel* Panel() { return App().GetQueryFrame()->FindPanel<LingYuanGouPanel>(); }
};

TEST_F(FunnelServerTest, FortyFiveUsersGiveThreePagesAndTotalsOfAllUsersOnEveryPage) {
  AddUsers();
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Query();

  QueryFrame* frame = App().GetQueryFrame();
  ASSERT_EQ(frame->GetCurrentPanel(), Panel());
  EXPECT_EQ(Panel()->m_queryType, kCode);
  // 45 rows at 20 a page gives pages of 20, 20 and 5.
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 3);
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 5);
  // UserCount covers every user in the reply, not just the 20 on the current page.
  EXPECT_EQ(ResultStore::Instance().Funnel().UserCount(), kUsers);
  MyListCtrl* list = Panel()->m_listCtrl;
  EXPECT_EQ(Cell(list, 0, 0), "u00");
  EXPECT_EQ(Cell(list, 19, 0), "u19");
  // Column 1 holds the nickname, which AddUsers forms as "n" plus the id.
  EXPECT_EQ(Cell(list, 19, 1), "nu19");

  // Clicks: 0,1,2 repeating over 45 users: 30 users, 45 clicks. Generated:
  // 22 odd users, user 23 with three: 22 users, 24 orders. Completed: 9.
  const std::pair<wxStaticText*, const wchar_t*> labels[] = {
      {Panel()->m_clickUsersText, L"点击零元购用户：30"},
      {Panel()->m_clickCountText, L"点击零元购次数：45"},
      {Panel()->m_cancelUsersText, L"取消订单用户：45"},
      {Panel()->m_cancelCountText, L"取消订单次数：45"},
      {Panel()->m_orderUsersText, L"生成订单用户：22"},
      {Panel()->m_orderCountText, L"生成订单次数：24"},
      {Panel()->m_payFailUsersText, L"支付失败用户：0"},
      {Panel()->m_payFailCountText, L"支付失败次数：0"},
      {Panel()->m_doneUsersText, L"完成订单用户：9"},
      {Panel()->m_doneCountText, L"完成订单次数：9"},
  };
  // The same ten labels are checked again after the page turn, so they must still total all 45
  // users rather than the 5 users visible on page 3.
  auto expectLabels = [&] {
    for (const auto& [label, text] : labels) EXPECT_EQ(label->GetLabel(), text);
  };
  expectLabels();

  // The two-argument form turns the page within the stored result, and the checks follow with no
  // wait.
  ResultStore::Instance().RequestPage(kCode, 3);
  EXPECT_EQ(frame->GetPageTurner()->m_curPage, 3);
  EXPECT_EQ(Cell(list, 0, 0), "u40");
  EXPECT_EQ(Cell(list, 4, 0), "u44");
  // Column 11 holds the clicks: 44 % 3 = 2.
  EXPECT_EQ(Cell(list, 4, 11), "2");  // clicks of user 44
  // Rows 5 to 19 of the last page must be blank, not left over from page 2.
  for (int row = 5; row < 20; ++row) EXPECT_TRUE(Cell(list, row, 0).empty()) << row;
  expectLabels();

  // Pages outside the result are ignored.
  for (int page : {0, 4}) {
    // Pages 0 and 4 lie outside pages 1 to 3, so the list must still show page 3.
    ResultStore::Instance().RequestPage(kCode, page);
    EXPECT_EQ(Cell(list, 0, 0), "u40");
  }
}

TEST_F(FunnelServerTest, HoverShowsTheDetailsOfTheColumnUnderThePointer) {
  AddUsers();
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Query();
  // Page 2 holds u20 to u39, which puts user 23 on row 3.
  ResultStore::Instance().RequestPage(kCode, 2);
  ASSERT_EQ(Cell(Panel()->m_listCtrl, 3, 0), "u23");
  Pointer pointer(Panel()->m_listCtrl);

  // Column 12 is generated orders. Its box has one line per order, giving the time and then the
  // detail text, and each line ends in a newline.
  pointer.MoveTo(3, 12);
  ASSERT_TRUE(pointer.BoxShown());
  EXPECT_EQ(pointer.BoxText(),
            "2015-03-03 10:00:00 A1\n2015-03-03 11:00:00 A2\n2015-03-03 12:00:00 A3\n");
  // The box's top is one pixel below the pointer's y, which MoveTo put at header + 3.5 rows.
  const wxPoint boxAt = Panel()->m_listCtrl->m_hoverText->GetPosition();
  EXPECT_EQ(boxAt.y, MyListCtrl::kHeaderHeight + 3 * MyListCtrl::kRowHeight +
                         MyListCtrl::kRowHeight / 2 + 1);

  // Columns without details, and the text columns, show no box.
  for (int column : {9, 10, 0, 1, 2, 3, 4, 5, 6}) {
    // Each column is tried starting from a shown box, which proves that the move hides an existing
    // box rather than merely never showing one.
    pointer.MoveTo(3, 12);
    ASSERT_TRUE(pointer.BoxShown());
    pointer.MoveTo(3, column);
    EXPECT_FALSE(pointer.BoxShown()) << column;
  }

  // Row 3's user clicked twice (23 % 3): the clicks column lists them.
  pointer.MoveTo(3, 11);
  // Clicks carry no detail text, so each line is just the time.
  EXPECT_EQ(pointer.BoxText(), "2015-03-02 09:00:00\n2015-03-02 09:00:00\n");
  // An empty row shows nothing.
  ResultStore::Instance().RequestPage(kCode, 3);
  // Row 10 is past page 3's five filled rows.
  pointer.MoveTo(10, 12);
  EXPECT_FALSE(pointer.BoxShown());
}

TEST_F(FunnelServerTest, RowsFifteenToNineteenKeepThePreviousBox) {
  AddUsers();
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Query();
  ResultStore::Instance().RequestPage(kCode, 2);
  Pointer pointer(Panel()->m_listCtrl);

  pointer.MoveTo(3, 12);
  ASSERT_TRUE(pointer.BoxShown());
  const wxString shown = pointer.BoxText();
  // On rows 15 to 19, moving onto column 9 leaves row 3's box shown with its text unchanged. On
  // row 3 itself, column 9 hides the box, as the hover test shows.
  for (int row = 15; row < 20; ++row) {
    pointer.MoveTo(row, 9);
    EXPECT_TRUE(pointer.BoxShown()) << row;
    EXPECT_EQ(pointer.BoxText(), shown);
  }

  // From a place without a box, the lower rows show none either.
  pointer.MoveTo(3, 9);
  ASSERT_FALSE(pointer.BoxShown());
  // This holds even for column 12, which does bring up a box on row 3.
  pointer.MoveTo(16, 12);
  EXPECT_FALSE(pointer.BoxShown());
}

TEST_F(FunnelServerTest, ExportHoldsEveryUserUnderTheJumpHeadings) {
  AddUsers();
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Query();
  // ExportToCsv takes this path as the file it is to save to.
  Seams().saveAnswer = wxString((Root() / "funnel.csv").string());
  ASSERT_TRUE(Panel()->ExportToCsv());

  const auto rows = stats_testing::ExportedRows();
  // The export has one heading row plus all 45 users, though the list shows only one page of 20.
  ASSERT_EQ(rows.size(), kUsers + 1u);
  const std::vector<wxString> headings = {
      L"用户ID",   L"用户昵称", L"创建时间", L"渠道",     L"版本",       L"是否绑定", L"是否VIP",
      L"主动跳转", L"被动跳转", L"支付失败", L"取消订单", L"点击零元购", L"生成订单", L"完成订单"};
  EXPECT_EQ(rows[0], headings);
  EXPECT_EQ(rows[1][0], "u00");
  EXPECT_EQ(rows[45][0], "u44");
  // Row n + 1 holds user n, so row 24 is user 23. Its column 12 holds the count of its three
  // generated orders, whose details the hover box lists.
  EXPECT_EQ(rows[24][12], "3");  // user 23's generated orders
  // The visible list keeps its own headings.
  wxListItem column;
  column.SetMask(wxLIST_MASK_TEXT);
  // Only the text is requested through the mask. The export gives column 7 a different heading.
  Panel()->m_listCtrl->GetColumn(7, column);
  EXPECT_EQ(column.GetText(), L"无设备跳转");
}

class FunnelReplyTest : public stats_testing::ScriptedClientTest {};

// Builds a successful reply (result "0") with four users. Every text list holds "x", so only the
// number lists vary between users.
orvane::OV_LingYuanGou_Reply FourUsers() {
  orvane::OV_LingYuanGou_Reply reply;
  reply.set_result("0");
  for (int i = 0; i < 4; ++i) {
    reply.add_user_ids(wxString::Format("id%d", i).ToStdString());
    for (auto* list : {reply.mutable_nicknames(), reply.mutable_created_times(),
                       reply.mutable_channels(), reply.mutable_versions(), reply.mutable_bound(),
                       reply.mutable_vip()}) {
      list->Add("x");
    }
  }
  // Each event gets its own figures, so a label showing another event's pair shows.
  for (int v : {3, 0, -2, 5}) reply.add_cancelled_orders(v);  // list 10
  for (int v : {1, 1, 0, 0}) reply.add_generated_orders(v);   // list 12
  for (int v : {0, 0, 0, 7}) reply.add_pay_failures(v);       // list 9
  for (int v : {4, 4, 4, 0}) reply.add_completed_orders(v);   // list 13
  for (int v : {9, 9, 9, 9}) reply.add_clicks(v);             // list 11
  // Both jump lists get one zero per user so they are as long as the others. The short-list test
  // shows that a shorter list cuts the rows.
  for (int v : {0, 0, 0, 0}) {
    reply.add_no_device_jumps(v);
    reply.add_no_stamina_jumps(v);
  }
  return reply;
}

TEST_F(FunnelReplyTest, EachPairCountsUsersAboveZeroAndSumsEveryEntry) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ResultStore::Instance().RequestPage(kCode, 10000, "2015/3/1", "2015/3/7", "ch");
  ASSERT_TRUE(peer.WaitForRequests(1));
  orvane::OV_LingYuanGou_Request request;
  // The peer keeps the raw request body. Parsing it as the funnel request checks that the dates,
  // channel and code are sent as given.
  ASSERT_TRUE(request.ParseFromString(peer.Requests()[0].body));
  EXPECT_EQ(request.start_date(), "2015/3/1");
  EXPECT_EQ(request.end_date(), "2015/3/7");
  EXPECT_EQ(request.channel(), "ch");
  EXPECT_EQ(request.funnel_code(), kCode);
  // Replies to the first request with the four users, and the checks follow directly.
  Answer(peer, 0, 26, FourUsers());

  const FunnelStore& store = ResultStore::Instance().Funnel();
  EXPECT_EQ(store.m_funnelCounts[0], 2);
  EXPECT_EQ(store.m_funnelTotals[0], 6);
  // The array order is cancelled, generated, payment failures, completed, clicks. The counts 2, 2,
  // 1, 3, 4 and the sums 6, 2, 7, 12, 36 follow from the lists in FourUsers.
  EXPECT_EQ(store.m_funnelCounts, (std::array<int, 5>{2, 2, 1, 3, 4}));
  EXPECT_EQ(store.m_funnelTotals, (std::array<int, 5>{6, 2, 7, 12, 36}));

  auto* panel = Frame().FindPanel<LingYuanGouPanel>();
  const std::pair<wxStaticText*, const wchar_t*> labels[] = {
      {panel->m_clickUsersText, L"点击零元购用户：4"},
      {panel->m_clickCountText, L"点击零元购次数：36"},
      {panel->m_cancelUsersText, L"取消订单用户：2"},
      {panel->m_cancelCountText, L"取消订单次数：6"},
      {panel->m_orderUsersText, L"生成订单用户：2"},
      {panel->m_orderCountText, L"生成订单次数：2"},
      {panel->m_payFailUsersText, L"支付失败用户：1"},
      {panel->m_payFailCountText, L"支付失败次数：7"},
      {panel->m_doneUsersText, L"完成订单用户：3"},
      {panel->m_doneCountText, L"完成订单次数：12"},
  };
  for (const auto& [label, text] : labels) EXPECT_EQ(label->GetLabel(), text);
  EXPECT_EQ(panel->m_listCtrl->GetItemText(0, 10), "3");
  // The cell shows the raw -2 even though that user is not counted.
  EXPECT_EQ(panel->m_listCtrl->GetItemText(2, 10), "-2");
}

TEST_F(FunnelReplyTest, ShortListsEndTheRowsAndMissingDetailsShowNoBox) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ResultStore::Instance().RequestPage(kCode, 10000, "2015/3/1", "2015/3/7", "");
  auto reply = FourUsers();
  // The user count becomes three, the length of the shortest list, and the fourth user's other
  // fields are dropped.
  reply.mutable_versions()->RemoveLast();  // three versions for four users
  // The single detail record serves row 0 only, so row 1 has no detail and shows no box.
  auto* detail = reply.add_details();      // one detail record only
  detail->add_generated_orders("first");
  Answer(peer, 0, 26, reply);

  EXPECT_EQ(ResultStore::Instance().Funnel().UserCount(), 3);
  // Three rows fit on one page, which is also the last page.
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 3);
  auto* panel = Frame().FindPanel<LingYuanGouPanel>();
  EXPECT_EQ(panel->m_listCtrl->GetItemText(2, 0), "id2");
  EXPECT_TRUE(panel->m_listCtrl->GetItemText(3, 0).empty());

  Pointer pointer(panel->m_listCtrl);
  pointer.MoveTo(0, 12);
  EXPECT_TRUE(pointer.BoxShown());
  EXPECT_EQ(pointer.BoxText(), "first\n");
  pointer.MoveTo(1, 12);
  EXPECT_FALSE(pointer.BoxShown());
}

TEST_F(FunnelReplyTest, FailedReplyIsReportedAndLeavesTheListsEmpty) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ResultStore::Instance().RequestPage(kCode, 10000, "2015/3/1", "2015/3/7", "");
  orvane::OV_LingYuanGou_Reply reply;
  // Any result other than "0" is treated as a failure, and its text follows the error prefix in
  // the message.
  reply.set_result("漏斗编号错误");
  Answer(peer, 0, 26, reply);
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"查询错误：漏斗编号错误");
  EXPECT_EQ(Seams().messages[0].caption, L"提示");
  // No users are stored from the failed reply.
  EXPECT_EQ(ResultStore::Instance().Funnel().UserCount(), 0);
}

}  // namespace
