// The nine competition statistics: requests, paging, the week table and
// the exports, end to end against the server and against a scripted peer.

#include <wx/listctrl.h>

#include "orvane.pb.h"
#include "stats_test_support.h"
#include "store/CompetitionStore.h"
#include "support/ServerFixture.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/panels/CompetitionPanels.h"
#include "ui/views/MyListCtrl.h"
#include "ui/views/TurningPagePanel.h"

using testing_support::ScriptedPeer;
using testing_support::Seams;

namespace {

// Drives the competition statistics end to end. Each test sends ResultStore::RequestPage for a
// query type, either to a real server seeded through Db() or to a ScriptedPeer answered with
// hand-built protobuf replies. It then reads the result back twice: from the store's
// CompetitionPart and from the list control of the panel the frame switched to. Cell, Heading and
// ExpectRowsEmptyFrom read a BasePanel's 20-row list, so page contents, column headings and blank
// tails can be checked directly. Requests need StartServerAndApp plus LogIn, or StartAgainst,
// first. Two-argument RequestPage calls then turn pages of the result already held.
wxString Cell(BasePanel* panel, int row, int column) {
  return panel->m_listCtrl->GetItemText(row, column);
}

wxString Heading(BasePanel* panel, int column) {
  wxListItem item;
  // GetColumn fills only the fields named in the mask, so without wxLIST_MASK_TEXT the returned
  // text would stay empty.
  item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
  panel->m_listCtrl->GetColumn(column, item);
  return item.GetText();
}

void ExpectRowsEmptyFrom(BasePanel* panel, int first) {
  // The bound of 20 is the fixed row count every panel's list has, as the heading test checks
  // through GetItemCount. Streaming row and column into the failure message points straight at a
  // stray cell.
  for (int row = first; row < 20; ++row) {
    for (int column = 0; column < panel->m_listCtrl->GetColumnCount(); ++column) {
      EXPECT_TRUE(Cell(panel, row, column).empty()) << row << "," << column;
    }
  }
}

class CompetitionServerTest : public testing_support::ServerTest {
 protected:
  QueryFrame& Frame() { return *App().GetQueryFrame(); }
  // Query sends the first request for a type with the page argument 10000 and an empty channel,
  // then waits until the reply has been handled.
  void Query(int queryType, const wxString& from, const wxString& to) {
    ResultStore::Instance().RequestPage(queryType, 10000, from, to, "");
    ASSERT_TRUE(WaitIdle());
    // The streamed messages[0] is evaluated only when the assertion fails, so it is read only when
    // the list holds at least one message.
    ASSERT_TRUE(Seams().messages.empty()) << Seams().messages[0].text;
  }
};

// Two stored days inside a ten-day range: 3/2 carries 1 to 6 and 3/10 carries 7 to 12, one value
// for each of the six data columns after the date.
TEST_F(CompetitionServerTest, GroupQueryOverTenDaysFillsSevenColumnsOnOnePage) {
  Db().AddCompetitionDay({.code = 19, .day = "2015-03-02", .channel = "mitv",
                          .values = {1, 2, 3, 4, 5, 6}});
  Db().AddCompetitionDay({.code = 19, .day = "2015-03-10", .channel = "mitv",
                          .values = {7, 8, 9, 10, 11, 12}});
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  // 3/1 through 3/10 inclusive is ten days. That gives m_dayCount 10 and fits on one page of at
  // most 20 rows, so each of the seven columns (date plus six values) holds ten entries.
  Query(11, "2015/3/1", "2015/3/10");

  EXPECT_EQ(ResultStore::Instance().m_dayCount, 10);
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 1);
  const CompetitionPart& part = ResultStore::Instance().Competition().Part(11);
  ASSERT_EQ(part.columns.size(), 7u);
  for (const auto& column : part.columns) EXPECT_EQ(column.size(), 10u);

  auto* panel = Frame().FindPanel<ZEFRA_GroupPanel>();
  ASSERT_EQ(Frame().GetCurrentPanel(), panel);
  EXPECT_EQ(Cell(panel, 0, 0), "2015/3/1");
  // Row 1 is 3/2, so its columns 1 and 6 show that day's first and last values. Row 9 is 3/10,
  // whose column 6 is the 12.
  EXPECT_EQ(Cell(panel, 1, 1), "1");
  EXPECT_EQ(Cell(panel, 1, 6), "6");
  EXPECT_EQ(Cell(panel, 9, 0), "2015/3/10");
  EXPECT_EQ(Cell(panel, 9, 6), "12");
  // Row 5 is 3/6, which has no stored row. It still shows 0: days missing from the database are
  // filled with zeros, not left blank.
  EXPECT_EQ(Cell(panel, 5, 3), "0");
  ExpectRowsEmptyFrom(panel, 10);
  EXPECT_EQ(Heading(panel, 6), L"传奇组人数");
  // The day tables show both the condition strip and the page turner, unlike the ranking and week
  // tables below.
  EXPECT_TRUE(Frame().IsPaneShown(Frame().GetConditionPanel()));
  EXPECT_TRUE(Frame().IsPaneShown(Frame().GetPageTurner()));
}

// Twenty-one days split into a full page of 20 and a second page of 21 - 20 = 1 row. Row 19 of
// page 1 is therefore 3/1 + 19 days = 3/20.
TEST_F(CompetitionServerTest, TwentyOneDaysGiveTwoPagesWithOneRowOnTheSecond) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Query(7, "2015/3/1", "2015/3/21");
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 2);
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 1);
  auto* panel = Frame().FindPanel<ZEFRA_PayPanel>();
  EXPECT_EQ(Cell(panel, 19, 0), "2015/3/20");

  // Page 2 starts at day 21, 3/21. The page turner and the stored part both record the page. Its
  // value column reads 0 because nothing was seeded.
  ResultStore::Instance().RequestPage(7, 2);
  EXPECT_EQ(Frame().GetPageTurner()->m_curPage, 2);
  EXPECT_EQ(ResultStore::Instance().Competition().Part(7).page, 2);
  EXPECT_EQ(Cell(panel, 0, 0), "2015/3/21");
  EXPECT_EQ(Cell(panel, 0, 2), "0");
  ExpectRowsEmptyFrom(panel, 1);

  // Pages outside the result change nothing.
  for (int page : {0, 3}) ResultStore::Instance().RequestPage(7, page);
  // Requests for page 0 and page 3 fall outside pages 1 to 2. The shown row and the part's page
  // stay at page 2.
  EXPECT_EQ(Cell(panel, 0, 0), "2015/3/21");
  EXPECT_EQ(ResultStore::Instance().Competition().Part(7).page, 2);

  // A result of another type empties the rows.
  panel->ShowResult(8, 1);
  ExpectRowsEmptyFrom(panel, 0);
}

// Forty-five players on one day make this table page by player rows rather than by days. The
// seven-day range still gives 3 pages, the last holding 45 - 40 = 5 rows.
TEST_F(CompetitionServerTest, StatisticalTableIsPagedByItsRows) {
  // The 45 inserts run in a single transaction before the server starts.
  Db().InTransaction([&] {
    for (int i = 0; i < 45; ++i) {
      // Scores fall as i rises and tickets equal i, so each row's values can be traced to its
      // index: p00 has 1000, p44 has tickets 44.
      Db().AddCompetitionPlayer({.day = "2015-03-02",
                                 .userId = wxString::Format("p%02d", i).ToStdString(),
                                 .nickname = "n", .score = 1000 - i, .tickets = i, .matches = 2});
    }
  });
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Query(13, "2015/3/1", "2015/3/7");
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 3);
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 5);
  auto* panel = Frame().FindPanel<ZEFRA_StatisticalPanel>();
  ASSERT_EQ(Frame().GetCurrentPanel(), panel);
  // The ranking hides the condition strip but keeps the page turner.
  EXPECT_FALSE(Frame().IsPaneShown(Frame().GetConditionPanel()));
  EXPECT_TRUE(Frame().IsPaneShown(Frame().GetPageTurner()));
  EXPECT_EQ(Cell(panel, 0, 0), "p00");
  EXPECT_EQ(Cell(panel, 0, 2), "1000");

  // Page 3 holds players 40 to 44, so its fifth row (index 4) is p44 with tickets 44 in column 3.
  ResultStore::Instance().RequestPage(13, 3);
  EXPECT_EQ(Cell(panel, 0, 0), "p40");
  EXPECT_EQ(Cell(panel, 4, 0), "p44");
  EXPECT_EQ(Cell(panel, 4, 3), "44");
  ExpectRowsEmptyFrom(panel, 5);
}

// Twenty-five days is more than one page, yet the export holds all of them: one heading row plus
// 25 day rows, each ten cells wide. The export's fourth heading differs from the list's fourth
// column heading checked first.
TEST_F(CompetitionServerTest, EnterExportHoldsEveryDayUnderItsOwnFourthHeading) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Query(9, "2015/3/1", "2015/3/25");
  auto* panel = Frame().FindPanel<ZEFRA_EnterPanel>();
  EXPECT_EQ(Heading(panel, 3), L"单人最高参与次数");
  // ExportToCsv writes to the path held in the seam's saveAnswer. ExportedRows reads that file
  // back.
  Seams().saveAnswer = wxString((Root() / "enter.csv").string());
  ASSERT_TRUE(panel->ExportToCsv());

  const auto rows = stats_testing::ExportedRows();
  ASSERT_EQ(rows.size(), 26u);
  const std::vector<wxString> headings = {
      L"日期",     L"参与用户",         L"匹配次数",           L"单人最高匹配次数",
      L"最高连胜", L"参与十场以上人数", L"来自自由训练的人数", L"来自大厅人数",
      L"匹配人数", L"匹配成功人数"};
  EXPECT_EQ(rows[0], headings);
  EXPECT_EQ(rows[1][0], "2015/3/1");
  EXPECT_EQ(rows[25][0], "2015/3/25");
  EXPECT_EQ(rows[25].size(), 10u);
}

/// The request each query type sends and its reply's type code.
class CompetitionReplyTest : public stats_testing::ScriptedClientTest {};

// Each day table sends its own type code. The body always parses as OV_ZEFRA_Group_Request: start
// date, channel and a day count of 10 for 3/1 through 3/10.
TEST_F(CompetitionReplyTest, EachQueryTypeSendsItsRequest) {
  struct RequestCase {
    int queryType;
    int typeCode;
  };
  // Pairs of query type and the type code its request goes out with.
  const RequestCase dayCases[] = {{7, 16}, {8, 17}, {9, 21}, {10, 18}, {11, 19}, {14, 24}, {15, 23}};
  ScriptedPeer peer;
  StartAgainst(peer);
  peer.SetAutoReply([](const testing_support::PeerRequest& request) {
    orvane::OV_ZEFRA_Pay_Reply reply;  // an error reply fits every type
    reply.set_result("x");
    // Echoing the request's type code lets one lambda answer every type. The result "x" turns each
    // reply into a refusal.
    return std::make_optional(std::make_pair(request.typeCode, reply.SerializeAsString()));
  });
  // sent counts requests so far, because WaitForRequests waits for a running total, not for one
  // more.
  std::size_t sent = 0;
  for (const auto& c : dayCases) {
    SCOPED_TRACE(c.queryType);
    ResultStore::Instance().RequestPage(c.queryType, 10001, "2015/3/1", "2015/3/10", "mitv");
    ASSERT_TRUE(peer.WaitForRequests(++sent));
    ASSERT_TRUE(WaitReplies());
    const auto request = peer.Requests().back();
    EXPECT_EQ(request.typeCode, c.typeCode);
    orvane::OV_ZEFRA_Group_Request fields;  // the day tables share one shape
    ASSERT_TRUE(fields.ParseFromString(request.body));
    EXPECT_EQ(fields.start_date(), "2015/3/1");
    EXPECT_EQ(fields.channel(), "mitv");
    EXPECT_EQ(fields.day_count(), 10);
  }

  // The ranking (type 13) goes out with type code 22 and sends both the start and the end date
  // instead of a day count.
  ResultStore::Instance().RequestPage(13, 10000, "2015/3/1", "2015/3/10", "mitv");
  ASSERT_TRUE(peer.WaitForRequests(++sent));
  ASSERT_TRUE(WaitReplies());
  EXPECT_EQ(peer.Requests().back().typeCode, 22);
  orvane::OV_Statistical_Request statistical;
  ASSERT_TRUE(statistical.ParseFromString(peer.Requests().back().body));
  EXPECT_EQ(statistical.start_date(), "2015/3/1");
  EXPECT_EQ(statistical.end_date(), "2015/3/10");
  EXPECT_EQ(statistical.channel(), "mitv");

  // The week table (type 12) goes out with type code 20 and an empty body: its request carries no
  // conditions.
  ResultStore::Instance().RequestPage(12, 10000, "2015/3/1", "2015/3/10", "mitv");
  ASSERT_TRUE(peer.WaitForRequests(++sent));
  ASSERT_TRUE(WaitReplies());
  EXPECT_EQ(peer.Requests().back().typeCode, 20);
  EXPECT_TRUE(peer.Requests().back().body.empty());

  // Every refusal was shown with the server's text.
  ASSERT_EQ(Seams().messages.size(), sent);
  for (const auto& message : Seams().messages) {
    EXPECT_EQ(message.text, L"查询错误：x");
    EXPECT_EQ(message.caption, L"提示");
    EXPECT_EQ(message.style, wxOK | wxICON_EXCLAMATION);
  }
  // Part 11 was asked for but refused, so it holds no rows.
  EXPECT_EQ(ResultStore::Instance().Competition().Part(11).RowCount(), 0);
}

// Builds a successful week reply with count weeks whose participants run 100, 101, and so on. Week
// n, counted from 1, therefore shows 99 + n.
orvane::OV_ZEFRA_Overview_Reply Weeks(int count) {
  orvane::OV_ZEFRA_Overview_Reply reply;
  reply.set_result("0");
  for (int week = 0; week < count; ++week) reply.add_weekly_participants(100 + week);
  return reply;
}

// The week table numbers its rows from 1 and hides both the page turner and the condition strip.
TEST_F(CompetitionReplyTest, WeekTableNumbersItsRowsAndIsExportedAsShown) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ResultStore::Instance().RequestPage(12, 10000, "2015/3/1", "2015/3/10", "");
  // Answers the peer's first request with type code 20, the code type 12 went out with.
  Answer(peer, 0, 20, Weeks(3));

  auto* panel = Frame().FindPanel<ZEFRA_OverviewPanel>();
  ASSERT_EQ(Frame().GetCurrentPanel(), panel);
  EXPECT_FALSE(Frame().IsPaneShown(Frame().GetPageTurner()));
  EXPECT_FALSE(Frame().IsPaneShown(Frame().GetConditionPanel()));
  EXPECT_EQ(Heading(panel, 0), L"周次");
  EXPECT_EQ(Heading(panel, 1), L"参与人数");
  EXPECT_EQ(Cell(panel, 0, 0), L"第1周");
  EXPECT_EQ(Cell(panel, 0, 1), "100");
  EXPECT_EQ(Cell(panel, 2, 0), L"第3周");
  EXPECT_EQ(Cell(panel, 2, 1), "102");
  ExpectRowsEmptyFrom(panel, 3);

  // Page requests show the weeks again, page 1.
  panel->ShowResult(7, 1);
  // ShowResult for type 7 leaves nothing of the weeks on the overview panel.
  ExpectRowsEmptyFrom(panel, 0);
  // Even a request for page 3 shows the weeks from week 1, so row 2 is still week 3.
  ResultStore::Instance().RequestPage(12, 3);
  EXPECT_EQ(Cell(panel, 2, 0), L"第3周");

  // The export button writes the visible list, its twenty rows as shown.
  ResultStore::Instance().RequestPage(12, 1);
  // The export is driven through the frame's export button, the path a user takes.
  Seams().saveAnswer = wxString((Root() / "weeks.csv").string());
  wxCommandEvent press(wxEVT_BUTTON, QueryFrame::kExportButtonId);
  Frame().GetExportButton()->GetEventHandler()->ProcessEvent(press);
  const auto rows = stats_testing::ExportedRows();
  // The button writes the list as shown: a heading plus all 20 rows. Rows past week 3 come out as
  // pairs of empty cells, so the file has 21 lines.
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[0], (std::vector<wxString>{L"周次", L"参与人数"}));
  EXPECT_EQ(rows[1], (std::vector<wxString>{L"第1周", L"100"}));
  EXPECT_EQ(rows[3], (std::vector<wxString>{L"第3周", L"102"}));
  EXPECT_EQ(rows[20], (std::vector<wxString>{L"", L""}));
  // The panel builds no export table of its own.
  EXPECT_TRUE(panel->ExportToCsv());
  EXPECT_EQ(panel->m_exportList, nullptr);
}

// Twenty-six weeks overflow the 20 list rows. The list stops at week 20, with 100 + 19 = 119,
// while the store keeps all 26.
TEST_F(CompetitionReplyTest, MoreThanTwentyWeeksNeverWritePastTheLastRow) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ResultStore::Instance().RequestPage(12, 10000, "2015/3/1", "2015/3/10", "");
  Answer(peer, 0, 20, Weeks(26));
  auto* panel = Frame().FindPanel<ZEFRA_OverviewPanel>();
  EXPECT_EQ(panel->m_listCtrl->GetItemCount(), 20);
  EXPECT_EQ(Cell(panel, 19, 0), L"第20周");
  EXPECT_EQ(Cell(panel, 19, 1), "119");
  EXPECT_EQ(ResultStore::Instance().Competition().Part(12).RowCount(), 26);
}

// The reply's lists differ in length: 3 dates, 3 shop-jump counts, 2 paying counts. The part is
// cut to the shortest, 2, and every column is trimmed to match.
TEST_F(CompetitionReplyTest, ShortListsEndTheRowsAndFewerDaysThanAskedAreNotReadPast) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ResultStore::Instance().RequestPage(7, 10000, "2015/3/1", "2015/3/10", "");
  orvane::OV_ZEFRA_Pay_Reply reply;
  reply.set_result("0");
  for (const char* date : {"2015/3/1", "2015/3/2", "2015/3/3"}) reply.add_dates(date);
  for (int v : {5, 6, 7}) reply.add_shop_jump_users(v);
  for (int v : {1, 2}) reply.add_paying_users(v);
  // Type code 16 is the code query type 7 goes out with.
  Answer(peer, 0, 16, reply);

  const CompetitionPart& part = ResultStore::Instance().Competition().Part(7);
  EXPECT_EQ(part.RowCount(), 2);
  for (const auto& column : part.columns) EXPECT_EQ(column.size(), 2u);
  // The range promised ten days; only the two complete rows show.
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 10);
  auto* panel = Frame().FindPanel<ZEFRA_PayPanel>();
  EXPECT_EQ(Cell(panel, 1, 2), "2");
  ExpectRowsEmptyFrom(panel, 2);

  Seams().saveAnswer = wxString((Root() / "pay.csv").string());
  ASSERT_TRUE(panel->ExportToCsv());
  // The export holds the heading plus the two kept rows.
  EXPECT_EQ(stats_testing::ExportedRows().size(), 3u);
}

// Panels are looked up before any query. Their columns, last heading, last width, 20 rows and list
// id are set up already, not by a result.
TEST_F(CompetitionReplyTest, EveryPanelHeadsItsColumnsFromTheTable) {
  ScriptedPeer peer;
  StartAgainst(peer);
  struct HeadingCase {
    BasePanel* panel;
    int columns;
    const wchar_t* last;
    int lastWidth;
  };
  const HeadingCase cases[] = {
      {Frame().FindPanel<ZEFRA_PayPanel>(), 3, L"支付人数", 100},
      {Frame().FindPanel<ZEFRA_MatchCoinPanel>(), 5, L"平均获取数量", 150},
      {Frame().FindPanel<ZEFRA_EnterPanel>(), 10, L"匹配成功人数", 100},
      {Frame().FindPanel<ZEFRA_CumulateScorePanel>(), 2, L"最高积分获取", 180},
      {Frame().FindPanel<ZEFRA_GroupPanel>(), 7, L"传奇组人数", 100},
      {Frame().FindPanel<ZEFRA_OverviewPanel>(), 2, L"参与人数", 150},
      {Frame().FindPanel<ZEFRA_StatisticalPanel>(), 5, L"匹配次数", 150},
      {Frame().FindPanel<ZEFRA_UserLossPanel>(), 5, L"比赛成功结算人数", 120},
      {Frame().FindPanel<ZEFRA_ServerStressPanel>(), 5, L"同时比赛场次最大值", 170},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel->m_queryType);
    ASSERT_EQ(c.panel->m_listCtrl->GetColumnCount(), c.columns);
    EXPECT_EQ(Heading(c.panel, c.columns - 1), c.last);
    EXPECT_EQ(c.panel->m_listCtrl->GetColumnWidth(c.columns - 1), c.lastWidth);
    EXPECT_EQ(c.panel->m_listCtrl->GetItemCount(), 20);
    EXPECT_EQ(c.panel->m_listCtrl->GetId(), BasePanel::kListId);
  }
}

}  // namespace
