// Online players per day and per hour: the store, both panels and the drill
// from a day into its hours.

#include "app/ToolClient.h"
#include "orvane.pb.h"
#include "store/OnlineStore.h"
#include "support/ScriptedPeer.h"
#include "support/ServerFixture.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/panels/DaysOnlinePanel.h"
#include "ui/panels/Hours24OnlinePanel.h"
#include "ViewTestSupport.h"

using testing_support::ClientTest;
using testing_support::ScriptedPeer;
using testing_support::Seams;
using testing_support::ServerTest;
using view_testing::Cell;
using view_testing::FilledRows;
using view_testing::Frame;

namespace {

// Checks the online-players queries: the per-day list with its local paging and export, the drill
// from a day into a 24-hour panel, and the error replies. The first tests run against a live
// server seeded in OnlineTest::SetUp. They search through ResultStore::RequestPage with query type
// 5 for days and type 6 for hours, and the frame switches panels and shows or hides the page
// turner as each reply arrives. OnlineRequestTest runs against a ScriptedPeer instead. It reads
// the requests the client sent and answers with replies the server would not give, such as fewer
// dates than days.
OnlineStore& Online() { return ResultStore::Instance().Online(); }
DaysOnlinePanel* DaysPanel() { return Frame().FindPanel<DaysOnlinePanel>(); }
Hours24OnlinePanel* HoursPanel() { return Frame().FindPanel<Hours24OnlinePanel>(); }

class OnlineTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // 2014/1/5 on marendi-letv: 10, 10 and 40 online, so average 20, peak 40.
    Db().AddOnlineSample({.at = "2014-01-05 08:00:00", .channel = "marendi-letv", .online = 10});
    Db().AddOnlineSample({.at = "2014-01-05 09:00:00", .channel = "marendi-letv", .online = 10});
    Db().AddOnlineSample({.at = "2014-01-05 10:00:00", .channel = "marendi-letv", .online = 40});
    // 2014/1/25: different hours on the two channels.
    Db().AddOnlineSample({.at = "2014-01-25 03:00:00", .channel = "marendi-letv", .online = 7});
    Db().AddOnlineSample({.at = "2014-01-25 21:00:00", .channel = "marendi-letv", .online = 9});
    // The marendi-mitv sample at noon lets the drill test show that the hours use one channel
    // only.
    Db().AddOnlineSample({.at = "2014-01-25 12:00:00", .channel = "marendi-mitv", .online = 500});
  }
  void SearchJanuary(const wxString& channel) {
    ResultStore::Instance().RequestPage(5, query::kFullQuery, "2014/1/1", "2014/1/31", channel);
    ASSERT_TRUE(WaitIdle());
  }
};

TEST_F(OnlineTest, JanuaryGivesThirtyOneDaysOnTwoPages) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  SearchJanuary("marendi-letv");

  const ResultStore& results = ResultStore::Instance();
  // 1 to 31 January is 31 days, so pages of 20 and 11.
  EXPECT_EQ(results.m_dayCount, 31);
  EXPECT_EQ(results.m_pageCount, 2);
  EXPECT_EQ(results.m_lastPageRows, 11);
  // The server answers one row per day of the count the request carried.
  EXPECT_EQ(Online().m_dayDates.size(), 31u);
  ASSERT_EQ(Frame().GetCurrentPanel(), DaysPanel());
  EXPECT_TRUE(Frame().IsPaneShown(Frame().GetConditionPanel()));
  EXPECT_TRUE(Frame().IsPaneShown(Frame().GetPageTurner()));
  EXPECT_EQ(Frame().GetPageTurner()->m_pageText->GetLabel(), "1/2");
  EXPECT_EQ(view_testing::Headings(DaysPanel()),
            (std::vector<wxString>{L"日期", L"平均在线人数", L"最高在线人数", L"在线平高比"}));

  EXPECT_EQ(FilledRows(DaysPanel()), 20);
  // A day with no samples shows zeros, and its ratio still prints with six decimals; day 5's ratio
  // is 20 / 40 = 0.5.
  EXPECT_EQ(view_testing::Row(DaysPanel(), 0),
            (std::vector<wxString>{"2014/1/1", "0", "0", "0.000000"}));
  EXPECT_EQ(view_testing::Row(DaysPanel(), 4),
            (std::vector<wxString>{"2014/1/5", "20", "40", "0.500000"}));

  view_testing::PressPageButton(TurningPagePanel::kNextId);
  EXPECT_EQ(Frame().GetPageTurner()->m_pageText->GetLabel(), "2/2");
  EXPECT_EQ(FilledRows(DaysPanel()), 11);
  EXPECT_EQ(Cell(DaysPanel(), 0, 0), "2014/1/21");
  EXPECT_EQ(Cell(DaysPanel(), 10, 0), "2014/1/31");
  EXPECT_EQ(view_testing::RowsWithText(DaysPanel()), 11) << "rows 11 to 19 stay empty";
  EXPECT_TRUE(results.m_replyQueue.empty());
  EXPECT_TRUE(Frame().GetEvtHandlerEnabled()) << "turning a page asks the server nothing";

  // All 31 days are exported while page 2 is shown, under the same headings as the list.
  const auto exported = view_testing::ExportOf(DaysPanel(), (Root() / "days.csv").string());
  EXPECT_EQ(exported.headers, view_testing::Headings(DaysPanel()));
  ASSERT_EQ(exported.rows.size(), 31u);
  EXPECT_EQ(exported.rows[4], (std::vector<wxString>{"2014/1/5", "20", "40", "0.500000"}));
  EXPECT_EQ(exported.rows[30][0], "2014/1/31");
}

TEST_F(OnlineTest, ADayOnPageTwoOpensItsHoursWithTheChannelOfTheLastSearch) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  SearchJanuary("marendi-letv");
  DateFromToPanel* strip = Frame().GetConditionPanel();
  // The operator picks another channel but does not search again.
  strip->m_channelChoice->Append("marendi-mitv");
  strip->m_channelChoice->SetStringSelection("marendi-mitv");
  view_testing::PressPageButton(TurningPagePanel::kNextId);
  ASSERT_EQ(Cell(DaysPanel(), 4, 0), "2014/1/25");

  // Row 4 of page 2 is day 25, so the drill opens 2014/1/25 with marendi-letv from the last
  // search, not the strip's marendi-mitv.
  DaysPanel()->OpenDay(4);
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Frame().GetCurrentPanel(), HoursPanel());
  EXPECT_TRUE(Frame().IsPaneShown(Frame().GetConditionPanel()));
  EXPECT_FALSE(Frame().IsPaneShown(Frame().GetPageTurner()));
  EXPECT_EQ(Online().m_hoursChannel, "marendi-letv");
  EXPECT_EQ(view_testing::Headings(HoursPanel()), (std::vector<wxString>{L"时间", L"在线人数"}));
  EXPECT_EQ(HoursPanel()->m_listCtrl->GetItemCount(), 24);
  EXPECT_EQ(FilledRows(HoursPanel()), 24);
  // Each row index is its hour: 3:00 holds 7 and 21:00 holds 9 from SetUp, and the other hours
  // hold 0.
  EXPECT_EQ(view_testing::Row(HoursPanel(), 3), (std::vector<wxString>{"3:00", "7"}));
  EXPECT_EQ(view_testing::Row(HoursPanel(), 21), (std::vector<wxString>{"21:00", "9"}));
  EXPECT_EQ(Cell(HoursPanel(), 12, 1), "0") << "marendi-mitv's hour is not counted";

  // The strip shows the day twice and keeps the channel the operator chose.
  strip->RefreshRangeText();
  EXPECT_EQ(strip->m_rangeCombo->GetValue(), "2014/1/25 - 2014/1/25");
  EXPECT_EQ(strip->m_channelChoice->GetStringSelection(), "marendi-mitv");
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(OnlineTest, AnEmptyRowBelowTheLastDayOpensNothing) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  SearchJanuary("");
  view_testing::PressPageButton(TurningPagePanel::kLastId);
  ASSERT_EQ(Cell(DaysPanel(), 11, 0), "");

  // Row 11 is past day 31, -1 is before the list, and 20 is past the 20 rows a page holds; none of
  // them may send a request or change the panel.
  DaysPanel()->OpenDay(11);
  DaysPanel()->OpenDay(-1);
  DaysPanel()->OpenDay(20);
  Idle(5);
  EXPECT_TRUE(Frame().GetEvtHandlerEnabled()) << "no request went out";
  EXPECT_EQ(Frame().GetCurrentPanel(), DaysPanel());
  EXPECT_EQ(Online().m_dayDates.size(), 31u);
}

TEST_F(OnlineTest, FailedRepliesSayWhyAndShowNoPanel) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  // A reversed range gives the server a day count below 1.
  ResultStore::Instance().RequestPage(5, query::kFullQuery, "2014/1/31", "2014/1/1", "");
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_TRUE(Seams().messages[0].text.StartsWith(L"查询错误："));
  // The message must carry a reason after its prefix, not the prefix alone.
  EXPECT_GT(Seams().messages[0].text.length(), wxString(L"查询错误：").length());
  EXPECT_EQ(Seams().messages[0].caption, L"提示");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
  EXPECT_TRUE(Online().m_dayDates.empty());

  // An unreadable date for the hour query gets the no-data message with no icon, and the frame
  // falls back to the default panel.
  ResultStore::Instance().RequestPage(6, query::kFullQuery, "no date", "no date", "");
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Seams().messages.size(), 2u);
  EXPECT_EQ(Seams().messages[1].text, L"无符合查询条件的数据！");
  EXPECT_EQ(Seams().messages[1].style, wxOK | wxICON_NONE);
  EXPECT_TRUE(Online().m_slotTimes.empty());
  EXPECT_EQ(Frame().GetCurrentPanel(), Frame().GetDefaultPanel());
}

// Cases that need to see the requests or to answer what the server never would.
class OnlineRequestTest : public ClientTest {
 protected:
  // Points the client at the peer's loopback port and connects without a login, then shows the
  // query frame directly.
  void StartAgainst(ScriptedPeer& peer) {
    UseServer("127.0.0.1", peer.Port());
    StartApp();
    ASSERT_TRUE(App().GetClient()->Connect());
    App().ShowLoginFrame(false);
    App().ShowQueryFrame(true);
  }
  // When the peer saw no request, this marks the test failed and returns a default-constructed
  // request, so callers can still compare fields.
  template <typename Request>
  Request LastRequest(ScriptedPeer& peer, int typeCode) {
    Request request;
    const auto requests = peer.Requests();
    EXPECT_FALSE(requests.empty());
    if (requests.empty()) return request;
    EXPECT_EQ(requests.back().typeCode, typeCode);
    request.ParseFromString(requests.back().body);
    return request;
  }
};

TEST_F(OnlineRequestTest, FewerRowsThanDaysShowWhatExists) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ResultStore::Instance().RequestPage(5, query::kFullQuery, "2014/1/1", "2014/1/31",
                                      "marendi-letv");
  ASSERT_TRUE(peer.WaitForRequests(1));
  const auto request = LastRequest<orvane::OV_OnlineQuery_DaysOnline_Request>(peer, 10);
  EXPECT_EQ(request.start_date(), "2014/1/1");
  EXPECT_EQ(request.channel(), "marendi-letv");
  // day_count is the inclusive number of days in the range, 31 for January.
  EXPECT_EQ(request.day_count(), 31);

  orvane::OV_OnlineQuery_DaysOnline_Reply reply;
  reply.set_result("0");
  for (int day = 1; day <= 25; ++day) {
    reply.add_dates("2014/1/" + std::to_string(day));
    reply.add_averages(day);
    reply.add_peaks(2 * day);
    reply.add_ratios(0.5f);
  }
  reply.add_averages(99);  // one number more than dates: rows stop at the dates
  peer.Reply(10, reply);
  ASSERT_TRUE(IdleUntil([] { return Frame().GetCurrentPanel() == DaysPanel(); }));

  // Pages come from the 31 days requested, not the 25 rows received, so page 2 shows only days 21
  // to 25 and its other rows stay blank.
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 2) << "paging follows the day count";
  // The extra average is dropped: the store keeps one per date.
  EXPECT_EQ(Online().m_dayAverages.size(), 25u);
  EXPECT_EQ(FilledRows(DaysPanel()), 20);
  view_testing::PressPageButton(TurningPagePanel::kNextId);
  EXPECT_EQ(FilledRows(DaysPanel()), 5);
  EXPECT_EQ(view_testing::Row(DaysPanel(), 4),
            (std::vector<wxString>{"2014/1/25", "25", "50", "0.500000"}));
  EXPECT_EQ(view_testing::RowsWithText(DaysPanel()), 5);
}

TEST_F(OnlineRequestTest, AnHourSearchSendsTheDateOnlyAndRemembersItsChannel) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ResultStore::Instance().RequestPage(6, query::kFullQuery, "2014/3/5 13:45:10",
                                      "2014/3/5 13:45:10", "marendi-hisense");
  ASSERT_TRUE(peer.WaitForRequests(1));
  auto request = LastRequest<orvane::OV_OnlineQuery_Hours24Online_Request>(peer, 11);
  // Only the date part of the start text goes out, and an hour search counts as one day.
  EXPECT_EQ(request.day(), "2014/3/5");
  EXPECT_EQ(request.channel(), "marendi-hisense");
  EXPECT_EQ(ResultStore::Instance().m_dayCount, 1);

  // A drill-down passes another channel; the remembered one goes out.
  peer.ClearRequests();
  // Page argument 1 is passed instead of kFullQuery, as a drill does; the channel given is ignored
  // in favour of the one remembered from the full query.
  ResultStore::Instance().RequestPage(6, 1, "2014/3/6", "2014/3/6", "marendi-mitv");
  ASSERT_TRUE(peer.WaitForRequests(1));
  request = LastRequest<orvane::OV_OnlineQuery_Hours24Online_Request>(peer, 11);
  EXPECT_EQ(request.day(), "2014/3/6");
  EXPECT_EQ(request.channel(), "marendi-hisense");

  orvane::OV_OnlineQuery_Hours24Online_Reply reply;
  reply.set_result("0");
  for (int hour = 0; hour < 24; ++hour) {
    reply.add_times(std::to_string(hour) + ":00");
    reply.add_counts(hour * 10);
  }
  peer.Reply(11, reply);
  ASSERT_TRUE(IdleUntil([] { return Frame().GetCurrentPanel() == HoursPanel(); }));
  EXPECT_EQ(view_testing::Row(HoursPanel(), 23), (std::vector<wxString>{"23:00", "230"}));

  // Another query type shown in the panel leaves its rows empty.
  HoursPanel()->ShowResult(5, 1);
  EXPECT_EQ(view_testing::RowsWithText(HoursPanel()), 0);
}

TEST_F(OnlineRequestTest, PagesOutsideTheResultDoNothing) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ResultStore::Instance().RequestPage(5, query::kFullQuery, "2014/1/1", "2014/1/31", "");
  ASSERT_TRUE(peer.WaitForRequests(1));
  // The reply never comes, so the paging below can work only from the page count that the 31-day
  // request set.
  Frame().SetBusy(false);
  // Pages outside 1 to 2 are ignored: the page stays 1 and the frame keeps the default panel.
  for (int page : {0, -1, 3, 9999}) {
    ResultStore::Instance().RequestPage(5, page);
    EXPECT_EQ(Online().m_daysPage, 1) << page;
    EXPECT_EQ(Frame().GetCurrentPanel(), Frame().GetDefaultPanel()) << page;
  }
  ResultStore::Instance().RequestPage(5, 2);
  EXPECT_EQ(Online().m_daysPage, 2);
  EXPECT_EQ(Frame().GetCurrentPanel(), DaysPanel());
  // Showing page 2 sent nothing: the peer still holds only the first request.
  EXPECT_EQ(peer.Requests().size(), 1u);
}

}  // namespace
