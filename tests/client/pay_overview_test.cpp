// The pay overview: default date texts, the two-server sequence, the grid.

#include "orvane.pb.h"
#include "stats_test_support.h"
#include "store/PayOverviewStore.h"
#include "support/ServerFixture.h"
#include "ui/conditions/CalenderDialog.h"
#include "ui/panels/OverviewPayPanel.h"
#include "ui/views/MyListCtrl.h"

using testing_support::ScriptedPeer;
using testing_support::Seams;

namespace {

// Drives the pay overview panel. Clicking its range box opens the calendar dialog, and an accepted
// range that does not go past now sends an overview request with type code 15. The request carries
// today, the month start and day count, and the chosen range. The client then asks two product
// servers in turn, keeping the step in m_overviewStage (2 after the first server answers, 0 after
// the second). The grid is filled from product A of the second server and product B of the first.
// The ScriptedPeer tests cover the sequence, failures at each step and refused ranges; the
// live-server tests cover the figures and the grid layout.
constexpr int kOverviewCode = 15;
// Grey rows 15 pixels high that separate the grid's blocks; they never hold text.
constexpr int kSeparatorRows[] = {3, 7, 11, 15, 17};

// month is 1-based here and is converted to wxDateTime's 0-based Month; hour defaults to midnight.
wxDateTime Day(int year, int month, int day, int hour = 0) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                    static_cast<wxDateTime::Month>(month - 1), year,
                    static_cast<wxDateTime::wxDateTime_t>(hour));
}

/// Answers the calendar dialog with a range, as the operator would.
class CalendarAnswer {
 public:
  // Installs a modal hook that sets both calendars and returns wxID_OK instead of showing the
  // dialog. The destructor clears the hook so no later dialog gets this answer, so keep the object
  // alive until the click has been processed.
  CalendarAnswer(wxDateTime from, wxDateTime to) {
    CalenderDialog::ModalHook() = [from, to](CalenderDialog& dialog) {
      dialog.m_fromCalendar->SetDate(from);
      dialog.m_toCalendar->SetDate(to);
      return static_cast<int>(wxID_OK);
    };
  }
  ~CalendarAnswer() { CalenderDialog::ModalHook() = nullptr; }
};

void ClickRangeBox(OverviewPayPanel* panel) {
  // A left-button press on the range box opens the calendar, so the hook must be installed while
  // ProcessEvent runs.
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetEventObject(panel->m_customRangeCtrl);
  panel->m_customRangeCtrl->GetEventHandler()->ProcessEvent(click);
}

/// An overview reply whose figures all derive from base, so the source of
/// each block shows.
orvane::OV_OverviewPay_Reply Figures(float base) {
  orvane::OV_OverviewPay_Reply reply;
  reply.set_result("0");
  // Four periods per product; period 1 has no payers, so its ARPPU must come out 0. With base 100,
  // product A's period-0 amount is 100 and product B's is 110.
  for (int period = 0; period < 4; ++period) {
    reply.add_a_amounts(base + period);
    reply.add_b_amounts(base + 10 + period);
    // Yesterday has no payers.
    reply.add_a_payers(period == 1 ? 0 : 2);
    reply.add_b_payers(period == 1 ? 0 : 4);
  }
  reply.set_a_cumulative_payers(static_cast<unsigned>(base) + 1);
  reply.set_b_cumulative_payers(static_cast<unsigned>(base) + 2);
  reply.set_text("note");
  reply.set_a_custom_amount(base + 20);
  reply.set_a_custom_payers(5);
  reply.set_b_custom_amount(base + 30);
  reply.set_b_custom_payers(0);
  return reply;
}

// Parses the peer's last request; callers must first make sure one has arrived.
orvane::OV_OverviewPay_Request SentRequest(ScriptedPeer& peer) {
  orvane::OV_OverviewPay_Request request;
  EXPECT_EQ(peer.Requests().back().typeCode, kOverviewCode);
  EXPECT_TRUE(request.ParseFromString(peer.Requests().back().body));
  return request;
}

void ExpectSeparatorsEmptyAndGrey(wxGrid* grid) {
  for (int row : kSeparatorRows) {
    EXPECT_EQ(grid->GetRowSize(row), 15) << row;
    EXPECT_TRUE(grid->GetRowLabelValue(row).empty()) << row;
    for (int column = 0; column < 4; ++column) {
      EXPECT_TRUE(grid->GetCellValue(row, column).empty()) << row << "," << column;
      EXPECT_EQ(grid->GetCellBackgroundColour(row, column), wxColour("LIGHT GREY"));
    }
  }
}

/// Two product servers on one port: the first on 127.0.0.1, the second on 127.0.0.2.
class PayOverviewSequenceTest : public stats_testing::ScriptedClientTest {
 protected:
  void SetUp() override {
    ScriptedClientTest::SetUp();
    m_first = std::make_unique<ScriptedPeer>("127.0.0.1", 0);
    m_second = std::make_unique<ScriptedPeer>("127.0.0.2", m_first->Port());
    const std::string port = std::to_string(m_first->Port());
    WriteServersIni("[OrvaneServer]\nIP=127.0.0.1\nPORT=" + port +
                    "\nServerAddress1=127.0.0.1\nServerAddress2=127.0.0.2\n"
                    "ServerAddress3=127.0.0.3\n");
    StartApp();
    ASSERT_TRUE(App().GetClient()->Connect());
    App().ShowLoginFrame(false);
    App().ShowQueryFrame(true);
    // Now is 2015/3/10 15:00, so requests carry month start 2015/3/1 and 10 days.
    Seams().now = Day(2015, 3, 10, 15);
  }
  void TearDown() override {
    // The peers are destroyed only after the base teardown, the second before the first.
    ScriptedClientTest::TearDown();
    m_second.reset();
    m_first.reset();
  }

  OverviewPayPanel* Panel() { return Frame().FindPanel<OverviewPayPanel>(); }
  PayOverviewStore& Store() { return ResultStore::Instance().PayOverview(); }
  /// The first server's success starts the second request at once, so the
  /// window stays busy: wait for that request instead.
  void AnswerFirst(std::size_t requestsSoFar, const orvane::OV_OverviewPay_Reply& reply) {
    ASSERT_TRUE(m_first->WaitForRequests(requestsSoFar + 1));
    // Counted before replying, so the wait below sees only the request this reply starts.
    const std::size_t second = m_second->Requests().size();
    m_first->Reply(kOverviewCode, reply);
    ASSERT_TRUE(IdleUntil([&] { return m_second->Requests().size() > second; }));
  }
  void StartOverview() {
    CalendarAnswer answer(Day(2015, 3, 1), Day(2015, 3, 5));
    ClickRangeBox(Panel());
  }

  std::unique_ptr<ScriptedPeer> m_first;
  std::unique_ptr<ScriptedPeer> m_second;
};

TEST_F(PayOverviewSequenceTest, CompleteSequenceCombinesBothServers) {
  StartOverview();
  ASSERT_TRUE(m_first->WaitForRequests(1));
  const auto first = SentRequest(*m_first);
  EXPECT_EQ(first.today(), "2015/3/10");
  EXPECT_EQ(first.month_start(), "2015/3/1");
  EXPECT_EQ(first.month_days(), 10);
  EXPECT_EQ(first.custom_from(), "2015/3/1");
  EXPECT_EQ(first.custom_to(), "2015/3/5");
  EXPECT_EQ(Panel()->m_customRangeCtrl->GetValue(), "2015/3/1 - 2015/3/5");

  AnswerFirst(0, Figures(100));
  EXPECT_EQ(Store().m_overviewStage, 2);
  ASSERT_TRUE(m_second->WaitForRequests(1));
  const auto second = SentRequest(*m_second);
  // The same request, byte for byte, goes to the second server.
  EXPECT_EQ(second.SerializeAsString(), first.SerializeAsString());

  Answer(*m_second, 0, kOverviewCode, Figures(500));
  EXPECT_EQ(Store().m_overviewStage, 0);
  // The second reply ends the sequence at stage 0 without asking the first server again.
  EXPECT_EQ(m_first->Requests().size(), 1u);
  EXPECT_TRUE(Seams().messages.empty());

  // Block 3: product A of the second server; block 4: product B of the first.
  const PayFigures& block3 = Store().Block(3);
  const PayFigures& block4 = Store().Block(4);
  EXPECT_FLOAT_EQ(block3.amounts[0], 500.0f);
  // number is the cumulative payer count: 500 + 1 for product A and 100 + 2 for product B.
  EXPECT_EQ(block3.number, 501u);
  EXPECT_FLOAT_EQ(block3.customAmount, 520.0f);
  EXPECT_FLOAT_EQ(block4.amounts[0], 110.0f);
  EXPECT_EQ(block4.number, 102u);
  EXPECT_EQ(block4.text, "note");
  for (int block : {1, 2}) {
    EXPECT_FLOAT_EQ(Store().Block(block).amounts[2], 0.0f);
    EXPECT_TRUE(Store().Block(block).text.empty());
  }
  // ARPPU in floating point; none without payers.
  EXPECT_FLOAT_EQ(block3.arppu[0], 250.0f);
  // Period 0: 500 / 2 = 250; period 2: 502 / 2 = 251; period 3 of block 4: 113 over 4 payers.
  EXPECT_FLOAT_EQ(block3.arppu[2], 251.0f);
  EXPECT_FLOAT_EQ(block4.arppu[3], 113.0f / 4);
  EXPECT_FLOAT_EQ(block3.arppu[1], 0.0f);
  EXPECT_FLOAT_EQ(block4.customArppu, 0.0f);

  ASSERT_EQ(Frame().GetCurrentPanel(), Panel());
  wxGrid* grid = Panel()->m_grid;
  struct CellCase {
    int row;
    int column;
    const char* text;
  };
  // Column 2 shows block 3 and column 3 block 4. Rows 0 to 14 give four periods of amount, payers
  // and ARPPU, row 16 the cumulative count, and rows 18 to 20 the custom range, for example 520 /
  // 5 = 104.00 in row 20. Columns 0 and 1 show zeros, and / in the custom rows.
  const CellCase cells[] = {
      {0, 2, "500.00"}, {1, 2, "2"},      {2, 2, "250.00"}, {4, 2, "501.00"}, {5, 2, "0"},
      {6, 2, "0.00"},   {10, 3, "28.00"}, {13, 3, "4"},     {14, 3, "28.25"}, {16, 2, "501"},
      {16, 3, "102"},   {18, 2, "520.00"}, {19, 2, "5"},    {20, 2, "104.00"}, {18, 3, "130.00"},
      {20, 3, "0.00"},  {0, 0, "0.00"},   {1, 1, "0"},      {16, 0, "0"},     {18, 0, "/"},
      {19, 0, "/"},     {20, 1, "/"},
  };
  for (const auto& cell : cells) {
    EXPECT_EQ(grid->GetCellValue(cell.row, cell.column), cell.text)
        << cell.row << "," << cell.column;
  }
  ExpectSeparatorsEmptyAndGrey(grid);
}

TEST_F(PayOverviewSequenceTest, FailedSecondReplyKeepsStageTwoAndTheNextRequestGoesToTheSecond) {
  StartOverview();
  AnswerFirst(0, Figures(100));
  orvane::OV_OverviewPay_Reply refused;
  refused.set_result("busy");
  // The second server refuses: the no-data message shows and the stage stays 2.
  Answer(*m_second, 0, kOverviewCode, refused);
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"无符合查询条件的数据！");
  EXPECT_EQ(Seams().messages[0].caption, L"提示");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_NONE);
  EXPECT_EQ(Store().m_overviewStage, 2);

  // The next overview continues with the second server, with its own range.
  {
    CalendarAnswer answer(Day(2015, 3, 2), Day(2015, 3, 3));
    ClickRangeBox(Panel());
  }
  // Only the second server is asked, with the new range. Block 3 takes its figures, while block 4
  // keeps 110 from the first server's earlier reply.
  Answer(*m_second, 1, kOverviewCode, Figures(700));
  EXPECT_EQ(SentRequest(*m_second).custom_from(), "2015/3/2");
  EXPECT_EQ(m_first->Requests().size(), 1u);
  EXPECT_EQ(Store().m_overviewStage, 0);
  EXPECT_FLOAT_EQ(Store().Block(3).amounts[0], 700.0f);
  EXPECT_FLOAT_EQ(Store().Block(4).amounts[0], 110.0f);
}

TEST_F(PayOverviewSequenceTest, FailedFirstReplyKeepsStageZero) {
  StartOverview();
  orvane::OV_OverviewPay_Reply refused;
  refused.set_result("busy");
  // A refused first reply never reaches the second server, and the next overview starts with the
  // first server again.
  Answer(*m_first, 0, kOverviewCode, refused);
  EXPECT_EQ(Store().m_overviewStage, 0);
  EXPECT_EQ(m_second->Requests().size(), 0u);
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"无符合查询条件的数据！");

  StartOverview();
  ASSERT_TRUE(m_first->WaitForRequests(2));
}

TEST_F(PayOverviewSequenceTest, RangeIntoTheFutureIsRefusedAndSendsNothing) {
  struct RangeCase {
    const char* name;
    wxDateTime from;
    wxDateTime to;
    bool accepted;
  };
  // Now is 2015/3/10 15:00. A range ending today is accepted and one ending on the 11th is
  // refused; so is one starting on the 11th, even though its end is earlier.
  const RangeCase cases[] = {
      {"today to today", Day(2015, 3, 10), Day(2015, 3, 10), true},
      {"ending tomorrow", Day(2015, 3, 9), Day(2015, 3, 11), false},
      {"starting tomorrow", Day(2015, 3, 11), Day(2015, 3, 1), false},
  };
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Seams().messages.clear();
    const wxString before = Panel()->m_customRangeCtrl->GetValue();
    {
      CalendarAnswer answer(c.from, c.to);
      ClickRangeBox(Panel());
    }
    if (c.accepted) {
      // sent counts accepted ranges. Both servers answer each accepted range, so the next one
      // starts again at stage 0.
      AnswerFirst(sent++, Figures(1));
      Answer(*m_second, sent - 1, kOverviewCode, Figures(2));
      EXPECT_TRUE(Seams().messages.empty());
      EXPECT_EQ(Panel()->m_customRangeCtrl->GetValue(), "2015/3/10 - 2015/3/10");
    } else {
      ASSERT_EQ(Seams().messages.size(), 1u);
      EXPECT_EQ(Seams().messages[0].text, L"不可选择将来时！");
      EXPECT_EQ(Seams().messages[0].caption, L"错误");
      EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
      // A refused range leaves the box text as it was and sends nothing, even after idling.
      EXPECT_EQ(Panel()->m_customRangeCtrl->GetValue(), before);
      Idle(5);
      EXPECT_EQ(m_first->Requests().size(), sent);
    }
  }
}

TEST_F(PayOverviewSequenceTest, CancelledCalendarSendsNothing) {
  CalenderDialog::ModalHook() = [](CalenderDialog&) { return static_cast<int>(wxID_CANCEL); };
  ClickRangeBox(Panel());
  CalenderDialog::ModalHook() = nullptr;
  Idle(5);
  EXPECT_TRUE(m_first->Requests().empty());
  // Cancelling leaves the box empty, as it was before any range.
  EXPECT_TRUE(Panel()->m_customRangeCtrl->GetValue().empty());
}

class PayOverviewServerTest : public testing_support::ServerTest {};

TEST_F(PayOverviewServerTest, JanuaryTakesTheMonthStartFromDecember) {
  // Product A is Pel4 (1), product B Pel5 (2).
  Db().AddPayment({.at = "2014-12-31 20:00:00", .userId = "p1", .amount = 50, .product = 1});
  Db().AddPayment({.at = "2015-01-01 08:00:00", .userId = "p2", .amount = 30, .product = 1});
  Db().AddPayment({.at = "2015-01-03 08:00:00", .userId = "p2", .amount = 20, .product = 1});
  Db().AddPayment({.at = "2015-01-15 09:00:00", .userId = "p3", .amount = 20, .product = 1});
  Db().AddPayment({.at = "2015-01-14 09:00:00", .userId = "p4", .amount = 10, .product = 2});
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  // Now is 2015/1/15 11:00: today is the 15th, yesterday the 14th, the month runs 1 to 15 January,
  // and the month before is December.
  Seams().now = Day(2015, 1, 15, 11);

  auto* panel = App().GetQueryFrame()->FindPanel<OverviewPayPanel>();
  {
    CalendarAnswer answer(Day(2015, 1, 1), Day(2015, 1, 5));
    ClickRangeBox(panel);
  }
  ASSERT_TRUE(WaitIdle());
  // The streamed text is evaluated only when the assertion fails, and only then does messages[0]
  // exist.
  ASSERT_TRUE(Seams().messages.empty()) << Seams().messages[0].text;

  const PayOverviewStore& store = ResultStore::Instance().PayOverview();
  EXPECT_EQ(store.m_todayText, "2015/1/15");
  EXPECT_EQ(store.m_monthStartText, "2015/1/1");
  EXPECT_EQ(store.m_monthDays, 15);
  EXPECT_EQ(store.m_overviewStage, 0);

  wxGrid* grid = panel->m_grid;
  struct CellCase {
    int row;
    int column;
    const char* text;
  };
  // Product A: today p3 pays 20. January is 30 + 20 + 20 = 70 from two payers, so ARPPU 35.
  // December is p1's 50, three payers in all, and the 1 to 5 January range is p2's 50. Product B
  // has only p4's 10, yesterday.
  const CellCase cells[] = {
      {0, 2, "20.00"},  {1, 2, "1"},      {2, 2, "20.00"},  // today
      {4, 2, "0.00"},   {5, 2, "0"},      {6, 2, "0.00"},   // yesterday: no payers, ARPPU 0
      {8, 2, "70.00"},  {9, 2, "2"},      {10, 2, "35.00"},  // January without December 31
      {12, 2, "50.00"}, {13, 2, "1"},     {14, 2, "50.00"},  // December
      {16, 2, "3"},     {18, 2, "50.00"}, {19, 2, "1"},     {20, 2, "50.00"},
      {4, 3, "10.00"},  {5, 3, "1"},      {0, 3, "0.00"},   {2, 3, "0.00"},
      {16, 3, "1"},     {18, 1, "/"},     {8, 0, "0.00"},
  };
  for (const auto& cell : cells) {
    EXPECT_EQ(grid->GetCellValue(cell.row, cell.column), cell.text)
        << cell.row << "," << cell.column;
  }
  ExpectSeparatorsEmptyAndGrey(grid);

  // The default texts are kept from the first request.
  Seams().now = Day(2015, 2, 20, 11);
  {
    CalendarAnswer answer(Day(2015, 1, 1), Day(2015, 1, 5));
    ClickRangeBox(panel);
  }
  ASSERT_TRUE(WaitIdle());
  // With now in February the month start would differ, yet the store keeps 2015/1/1 from the first
  // request.
  EXPECT_EQ(store.m_monthStartText, "2015/1/1");
  ExpectSeparatorsEmptyAndGrey(grid);
}

TEST_F(PayOverviewServerTest, GridLayoutBeforeAnyResult) {
  StartServerAndApp();
  auto* panel = App().GetQueryFrame()->FindPanel<OverviewPayPanel>();
  wxGrid* grid = panel->m_grid;
  // The layout exists from startup, before any login or reply.
  ASSERT_EQ(grid->GetNumberRows(), 21);
  ASSERT_EQ(grid->GetNumberCols(), 4);
  const wxString titles[] = {"Pel2", "Pel3", "Pel4", "Pel5"};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(grid->GetColLabelValue(column), titles[column]);
    EXPECT_EQ(grid->GetColSize(column), 100);
  }
  EXPECT_EQ(grid->GetRowLabelSize(), 120);
  EXPECT_EQ(grid->GetRowLabelValue(0), L"今日付费金额");
  EXPECT_EQ(grid->GetRowLabelValue(16), L"累计支付人数");
  EXPECT_EQ(grid->GetRowLabelValue(20), L"自定义ARPPU");
  EXPECT_EQ(grid->GetRowSize(0), 19);
  EXPECT_EQ(grid->GetCellTextColour(0, 0), wxColour(255, 0, 0));
  int horizontal = 0;
  int vertical = 0;
  grid->GetCellAlignment(5, 3, &horizontal, &vertical);
  EXPECT_EQ(horizontal, wxALIGN_CENTRE);
  EXPECT_EQ(vertical, wxALIGN_CENTRE);
  ExpectSeparatorsEmptyAndGrey(grid);
  EXPECT_EQ(panel->m_customRangeCtrl->GetId(), 8029);
  EXPECT_EQ(panel->m_customLabel->GetLabel(), L"请选择自定义时间：");
  EXPECT_FALSE(panel->m_listCtrl->IsShown());
}

}  // namespace
