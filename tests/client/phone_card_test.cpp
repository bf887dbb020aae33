// Phone binding and card numbers: panels that keep their own lists, page
// locally and are filled by the dispatcher.

#include "app/ToolClient.h"
#include "orvane.pb.h"
#include "support/ScriptedPeer.h"
#include "support/ServerFixture.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/panels/BindPhoneInfoPanel.h"
#include "ui/panels/CardQueryPanel.h"
#include "ViewTestSupport.h"

using testing_support::ClientTest;
using testing_support::ScriptedPeer;
using testing_support::Seams;
using testing_support::ServerTest;
using view_testing::Cell;
using view_testing::FilledRows;
using view_testing::Frame;

namespace {

// Looks the panel up through the frame on every call instead of keeping a pointer, so checks such
// as GetCurrentPanel() == PhonePanel() compare against whatever panel object the frame holds at
// that moment.
BindPhoneInfoPanel* PhonePanel() { return Frame().FindPanel<BindPhoneInfoPanel>(); }
CardQueryPanel* CardPanel() { return Frame().FindPanel<CardQueryPanel>(); }

// Expected column headings for a reply whose bind mode is 1; the leading and trailing spaces are
// compared exactly, so they are part of the expected text.
const std::vector<wxString> kBindingHeadings = {L"              日期", L"绑定用户ID   ", L"渠道   ",
                                                L"绑定手机   ", L"描述   "};
// Headings for bind mode 2; only the second and fourth labels differ from the mode-1 set.
const std::vector<wxString> kRemovalHeadings = {L"              日期", L"解绑用户ID   ", L"渠道   ",
                                                L"解绑手机   ", L"描述   "};
// Headings shown before any reply arrives and for any bind mode other than 1 or 2.
const std::vector<wxString> kNeutralHeadings = {L"              日期", L"用户ID   ", L"渠道   ",
                                                L"手机   ", L"描述   "};

class PhoneBindingTest : public ServerTest {
 protected:
  // Seeds 21 mode-1 records and one mode-2 record in a single transaction, so a mode-1 search
  // spans two pages and a mode-2 search yields exactly one row.
  void SetUp() override {
    ServerTest::SetUp();
    Db().InTransaction([&] {
      for (int i = 0; i < 21; ++i) {
        // The day cycles through 1 to 9 and the seconds come from i, with a leading zero below
        // ten: i = 3 gives "2014-03-04 10:00:03" and i = 12 gives "2014-03-04 10:00:12". User ids
        // u0 to u20 and phones 13800001000 to 13800001020 keep every record distinct.
        Db().AddPhoneBinding({.at = "2014-03-0" + std::to_string(1 + i % 9) + " 10:00:" +
                                    (i < 10 ? "0" : "") + std::to_string(i),
                              .userId = "u" + std::to_string(i), .channel = "marendi-mitv",
                              .phone = "1380000" + std::to_string(1000 + i), .mode = 1,
                              .description = "bind"});
      }
      // The only record with mode 2; its fields are what the first row must show after Search(2).
      Db().AddPhoneBinding({.at = "2014-03-02 08:00:00", .userId = "gone", .channel = "marendi-letv",
                            .phone = "13900000000", .mode = 2, .description = "unbind"});
    });
  }
  // Sends a month-wide request with an empty phone and user id, waits until the reply is
  // dispatched and requires the phone panel to be current; an ASSERT failure here returns only
  // from this helper, so the calling test keeps running.
  void Search(int mode) {
    App().GetClient()->SendBindPhoneInfo(mode, L"2014/3/1", L"2014/3/31", L"", L"");
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Frame().GetCurrentPanel(), PhonePanel());
  }
};

TEST_F(PhoneBindingTest, HeadingsFollowTheModeOfTheReply) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  // The panel shows the neutral set until a reply gives it a mode.
  EXPECT_EQ(view_testing::Headings(PhonePanel()), kNeutralHeadings) << "before any reply";

  Search(2);
  // The panel takes its mode from the reply it received, not from the request it sent.
  EXPECT_EQ(PhonePanel()->m_bindMode, 2);
  EXPECT_EQ(view_testing::Headings(PhonePanel()), kRemovalHeadings);
  EXPECT_EQ(view_testing::Row(PhonePanel(), 0),
            (std::vector<wxString>{"2014-03-02 08:00:00", "gone", "marendi-letv", "13900000000",
                                   "unbind"}));
  // Only one record has mode 2, so the rest of the page stays empty.
  EXPECT_EQ(FilledRows(PhonePanel()), 1);

  Search(1);
  EXPECT_EQ(view_testing::Headings(PhonePanel()), kBindingHeadings);

  // The server knows modes 1 and 2 only; other modes get neutral headings.
  for (int mode : {0, 3, -1}) {
    SCOPED_TRACE(mode);
    // A hand-built reply with one entry in each list, delivered straight to the dispatcher under
    // type code 32 without going through the server.
    orvane::OV_BindPhoneInfo_Reply reply;
    reply.set_result("0");
    reply.set_bind_mode(mode);
    for (auto* list : {reply.mutable_dates(), reply.mutable_user_ids(), reply.mutable_channels(),
                       reply.mutable_phones(), reply.mutable_descriptions()}) {
      list->Add("x");
    }
    view_testing::Deliver(32, reply);
    EXPECT_EQ(view_testing::Headings(PhonePanel()), kNeutralHeadings);
    // The row is still drawn under neutral headings; an unknown mode changes only the headings.
    EXPECT_EQ(FilledRows(PhonePanel()), 1);
  }
  // No message box appeared for any of the replies above.
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(PhoneBindingTest, TwentyOneRecordsGiveTwoPagesKeepingTheHeadings) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Search(1);
  // 21 records at 20 rows per page give two pages, and the second holds 21 - 20 = 1 row.
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 2);
  EXPECT_EQ(FilledRows(PhonePanel()), 20);
  // The user id in the last row of page one, kept to prove that page two shows a different record.
  const wxString last = Cell(PhonePanel(), 19, 1);

  view_testing::PressPageButton(TurningPagePanel::kNextId);
  EXPECT_EQ(Frame().GetPageTurner()->m_pageText->GetLabel(), "2/2");
  EXPECT_EQ(FilledRows(PhonePanel()), 1);
  EXPECT_NE(Cell(PhonePanel(), 0, 1), last);
  EXPECT_EQ(view_testing::Headings(PhonePanel()), kBindingHeadings);
  // Local paging queues no reply and leaves the frame enabled, so no request is in flight.
  EXPECT_TRUE(ResultStore::Instance().m_replyQueue.empty());
  EXPECT_TRUE(Frame().GetEvtHandlerEnabled());

  // A failed reply changes neither the mode nor the rows.
  orvane::OV_BindPhoneInfo_Reply failed;
  failed.set_result("bad");
  failed.set_bind_mode(2);
  view_testing::Deliver(32, failed);
  // A result other than "0" raises exactly one exclamation box with the error text.
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"操作错误！");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
  // The stored mode and all 21 dates survive the failed reply.
  EXPECT_EQ(PhonePanel()->m_bindMode, 1);
  EXPECT_EQ(PhonePanel()->m_dates.size(), 21u);
}

TEST_F(PhoneBindingTest, ShorterListsStopTheRowsAndOtherTypesDrawNothing) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  orvane::OV_BindPhoneInfo_Reply reply;
  reply.set_result("0");
  reply.set_bind_mode(1);
  for (int i = 0; i < 5; ++i) {
    reply.add_dates("d" + std::to_string(i));
    reply.add_user_ids("u");
    reply.add_channels("c");
    if (i < 3) reply.add_phones("p");
    reply.add_descriptions("x");
  }
  view_testing::Deliver(32, reply);
  // Five dates but only three phones: the page count is taken from the dates list, while drawing
  // stops after the shortest list.
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 5) << "paging counts the dates";
  EXPECT_EQ(FilledRows(PhonePanel()), 3);
  // A first argument of 21, not the 32 under which phone replies arrive, leaves every row without
  // text.
  PhonePanel()->ShowResult(21, 1);
  EXPECT_EQ(view_testing::RowsWithText(PhonePanel()), 0);
}

// The requests themselves: paging sends nothing, the strip keeps the mode.
class PhoneBindingRequestTest : public ClientTest {};

TEST_F(PhoneBindingRequestTest, PagingSendsNothingAndTheStripKeepsTheMode) {
  // A scripted peer in place of the real server lets the test choose the reply and count every
  // request the client sends.
  ScriptedPeer peer;
  UseServer("127.0.0.1", peer.Port());
  StartApp();
  ASSERT_TRUE(App().GetClient()->Connect());
  // Switches straight to the query frame without a login exchange, so the peer sees only the
  // requests made below.
  App().ShowLoginFrame(false);
  App().ShowQueryFrame(true);

  // "手机解绑" in the tree.
  ASSERT_TRUE(App().GetClient()->SendBindPhoneInfo(2, L"2014/3/1", L"2014/3/7", L"", L""));
  ASSERT_TRUE(peer.WaitForRequests(1));
  orvane::OV_BindPhoneInfo_Reply reply;
  reply.set_result("0");
  reply.set_bind_mode(2);
  // 21 entries give two pages; user ids run from u0 to u20, so the last page holds only u20.
  for (int i = 0; i < 21; ++i) {
    reply.add_dates("2014-03-01 00:00:" + std::to_string(10 + i));
    reply.add_user_ids("u" + std::to_string(i));
    reply.add_channels("c");
    reply.add_phones("p");
    reply.add_descriptions("x");
  }
  peer.Reply(32, reply);
  ASSERT_TRUE(IdleUntil([] { return Frame().GetCurrentPanel() == PhonePanel(); }));

  // Next, First, then Last ends on page two; all three presses are handled locally.
  view_testing::PressPageButton(TurningPagePanel::kNextId);
  view_testing::PressPageButton(TurningPagePanel::kFirstId);
  view_testing::PressPageButton(TurningPagePanel::kLastId);
  EXPECT_EQ(Cell(PhonePanel(), 0, 1), "u20");
  // Runs idle processing so that any request a page press had queued would reach the peer before
  // the count is taken.
  Idle(20);
  EXPECT_EQ(peer.Requests().size(), 1u) << "local paging asks the server nothing";

  DateFromToPanel* strip = Frame().GetConditionPanel();
  // A new range and phone are entered in the condition strip; no mode is entered here, so it must
  // come from the earlier tree request.
  strip->SetRangeFromTexts("2014/3/2", "2014/3/9");
  strip->m_phoneText->SetValue("13900000000");
  // Simulates a click on the strip's search button by passing the event through the strip's
  // handler.
  wxCommandEvent search(wxEVT_BUTTON, DateFromToPanel::kSearchButtonId);
  strip->GetEventHandler()->ProcessEvent(search);
  ASSERT_TRUE(peer.WaitForRequests(2));
  orvane::OV_BindPhoneInfo_Request request;
  ASSERT_EQ(peer.Requests()[1].typeCode, 32);
  // Decodes the second request, the one caused by the strip rather than the first tree request.
  ASSERT_TRUE(request.ParseFromString(peer.Requests()[1].body));
  EXPECT_EQ(request.bind_mode(), 2) << "the mode chosen in the tree";
  EXPECT_EQ(request.from_date(), "2014/3/2");
  EXPECT_EQ(request.to_date(), "2014/3/9");
  EXPECT_EQ(request.phone(), "13900000000");
}

class CardQueryTest : public ServerTest {};

TEST_F(CardQueryTest, FortyOneCardsGiveThreePagesAndTheBatchChoiceFollows) {
  Db().AddCardBatch({.batch = "B-2014-01", .creator = "alice", .createdAt = "2014-01-02 09:00:00"});
  Db().AddCardBatch({.batch = "B-2014-02", .creator = "bob", .createdAt = "2014-02-03 09:00:00"});
  // States cycle with i % 3, and only index 1 gets an activating user and time; the other two
  // leave both empty.
  const char* states[] = {"未使用", "已激活", "已弃用"};
  Db().InTransaction([&] {
    for (int i = 0; i < 41; ++i) {
      const bool activated = i % 3 == 1;
      // Worked case i = 1: card K1001, the first kind because i < 20, state index 1, user u1, the
      // first batch because i < 30, and serial S101, which is row 1 checked below. i = 40 gives
      // K1040 in the second batch, alone on page three.
      Db().AddCard({.cardNumber = "K" + std::to_string(1000 + i),
                    .kind = i < 20 ? "钻石卡" : "VIP卡",
                    .state = states[i % 3],
                    .activateUserId = activated ? "u" + std::to_string(i) : "",
                    .activatedAt = activated ? "2014-03-01 12:00:00" : "",
                    .batch = i < 30 ? "B-2014-01" : "B-2014-02",
                    .serialNumber = "S" + std::to_string(100 + i)});
    }
  });
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  // "卡号查询" in the tree: five empty texts.
  ASSERT_TRUE(App().GetClient()->SendCardQuery(L"", L"", L"", L"", L""));
  // The card reply is followed by a base-information request. Waiting for both batches in
  // m_baseInfoList and then for idle ensures the strip's choices are filled before they are
  // checked.
  ASSERT_TRUE(IdleUntil([] { return Frame().m_baseInfoList.size() == 2; }));
  ASSERT_TRUE(WaitIdle());

  ASSERT_EQ(Frame().GetCurrentPanel(), CardPanel());
  EXPECT_EQ(view_testing::Headings(CardPanel()),
            (std::vector<wxString>{L"类型", L"卡号   ", L"使用状态   ", L"激活用户ID   ",
                                   L"激活时间   ", L"批次号   ", L"序列号   ", L"卡号生成者   ",
                                   L"卡号生成时间   "}));
  // 41 cards at 20 per page give pages of 20, 20 and 1.
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 3);
  EXPECT_EQ(FilledRows(CardPanel()), 20);
  EXPECT_EQ(view_testing::Row(CardPanel(), 1),
            (std::vector<wxString>{L"钻石卡", "K1001", L"已激活", "u1", "2014-03-01 12:00:00",
                                   "B-2014-01", "S101", "alice", "2014-01-02 09:00:00"}));
  // Rows 0 and 2 cover the other two states, i % 3 = 0 and i % 3 = 2.
  EXPECT_EQ(Cell(CardPanel(), 0, 2), L"未使用");
  EXPECT_EQ(Cell(CardPanel(), 2, 2), L"已弃用");

  // The base-information reply fills the strip's batch and state choices.
  DateFromToPanel* strip = Frame().GetConditionPanel();
  // The batch choices come from the two seeded batches, in the order shown.
  ASSERT_EQ(strip->m_batchCombo->GetCount(), 2u);
  EXPECT_EQ(strip->m_batchCombo->GetString(0), "B-2014-01");
  EXPECT_EQ(strip->m_batchCombo->GetString(1), "B-2014-02");
  ASSERT_EQ(strip->m_cardStateCombo->GetCount(), 3u);
  EXPECT_EQ(strip->m_cardStateCombo->GetString(0), L"未使用");
  EXPECT_EQ(strip->m_cardStateCombo->GetString(1), L"已激活");
  EXPECT_EQ(strip->m_cardStateCombo->GetString(2), L"已弃用");

  view_testing::PressPageButton(TurningPagePanel::kLastId);
  EXPECT_EQ(Frame().GetPageTurner()->m_pageText->GetLabel(), "3/3");
  EXPECT_EQ(FilledRows(CardPanel()), 1);
  EXPECT_EQ(view_testing::RowsWithText(CardPanel()), 1);
  EXPECT_EQ(Cell(CardPanel(), 0, 1), "K1040");
  EXPECT_EQ(Cell(CardPanel(), 0, 5), "B-2014-02");
  // The frame stays enabled, so jumping to the last page put no request in flight.
  EXPECT_TRUE(Frame().GetEvtHandlerEnabled()) << "turning pages sends nothing";
  EXPECT_TRUE(Seams().messages.empty());

  // A first argument of 22, not the 31 under which card replies arrive, gives no row any text.
  CardPanel()->ShowResult(22, 1);
  EXPECT_EQ(view_testing::RowsWithText(CardPanel()), 0);
}

TEST_F(CardQueryTest, ShortListsStopTheRowsAndFailuresKeepThem) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  orvane::OV_CardQuery_Reply reply;
  reply.set_result("0");
  // The batch-number list has four entries but create_times only two, so paging counts four rows
  // while only two are drawn.
  for (int i = 0; i < 4; ++i) reply.add_batch_numbers("B");
  for (auto* list : {reply.mutable_card_types(), reply.mutable_card_numbers(),
                     reply.mutable_use_states(), reply.mutable_activate_user_ids(),
                     reply.mutable_activate_times(), reply.mutable_serial_numbers(),
                     reply.mutable_creators()}) {
    for (int i = 0; i < 4; ++i) list->Add("v");
  }
  reply.add_create_times("t0");
  reply.add_create_times("t1");
  view_testing::Deliver(31, reply);
  EXPECT_EQ(ResultStore::Instance().m_lastPageRows, 4) << "paging counts the batch numbers";
  EXPECT_EQ(FilledRows(CardPanel()), 2);
  ASSERT_TRUE(WaitIdle());  // the base-information request that follows

  // A failed result keeps the stored lists and drawn rows, even though the failed reply carries
  // its own batch number.
  orvane::OV_CardQuery_Reply failed;
  failed.set_result("err");
  failed.add_batch_numbers("X");
  view_testing::Deliver(31, failed);
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"操作错误！");
  EXPECT_EQ(CardPanel()->m_batchNumbers.size(), 4u);
  EXPECT_EQ(FilledRows(CardPanel()), 2);
}

}  // namespace
