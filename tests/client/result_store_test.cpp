// The result store's paging and routing, and the reply dispatcher.

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "orvane.pb.h"
#include "platform/net/CCmdHead.h"
#include "store/ReplyFailure.h"
#include "store/ResultStore.h"
#include "support/ClientHarness.h"
#include "support/ScriptedPeer.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/CardQueryPanel.h"
#include "ui/panels/ServerSystemInfoPanel.h"
#include "ui/views/TurningPagePanel.h"

using testing_support::ClientTest;
using testing_support::ScriptedPeer;
using testing_support::Seams;

namespace {

// Fixture over the store's single process-wide instance; its helpers reach straight into the reply
// queue and the query frame instead of going through a socket.
class ResultStoreTest : public ClientTest {
 protected:
  // Every call returns the same instance, so the tests assert on members such as m_pageCount right
  // after each call.
  ResultStore& Store() { return ResultStore::Instance(); }
  // Builds a reply envelope with the given type code and pushes it straight onto the store's
  // queue, with no network involved; with no body the envelope's body stays empty.
  void Queue(std::int32_t typeCode, const google::protobuf::MessageLite* body = nullptr) {
    auto reply = std::make_shared<CCmdOrvaneReply>();
    reply->SetType(typeCode);
    if (body) reply->Body().Write(*body);
    Store().m_replyQueue.push_back(reply);
  }
  // The frame shows busy by disabling its event handler, so busy is the negation of
  // GetEvtHandlerEnabled.
  bool Busy() { return !App().GetQueryFrame()->GetEvtHandlerEnabled(); }
};

TEST_F(ResultStoreTest, PagingCutsRowsIntoPagesOfTwenty) {
  struct Case {
    // Row count in, then the expected page count and rows on the last page; e.g. 41 rows give two
    // full pages of 20 plus one row, so 3 pages with 1 on the last, while 0 rows give no page at
    // all.
    int rows, pages, lastRows;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {20, 1, 20}, {21, 2, 1}, {40, 2, 20}, {41, 3, 1}};
  for (const auto& c : cases) {
    Store().SetPaging(c.rows);
    EXPECT_EQ(Store().m_pageCount, c.pages) << c.rows;
    EXPECT_EQ(Store().m_lastPageRows, c.lastRows) << c.rows;
  }
}

TEST_F(ResultStoreTest, DayRangeCountsBothEnds) {
  struct Case {
    const char* from;
    const char* to;
    int days, pages, lastRows;
  } cases[] = {
      {"2014/3/5", "2014/3/5", 1, 1, 1},
      {"2014/1/1", "2014/2/9", 40, 2, 20},
      {"2014/1/1", "2014/1/31", 31, 2, 11},
      {"2014/3/1", "2014/4/1", 32, 2, 12},   // across a daylight-saving change where there is one
      {"2014/10/20", "2014/11/3", 15, 1, 15},
      {"2016/2/28", "2016/3/1", 3, 1, 3},    // leap day
  };
  for (const auto& c : cases) {
    // Both end days count, so 2014/1/1 to 2014/1/31 is 31 days, paged as 20 + 11, and 2016/2/28 to
    // 2016/3/1 is 3 days because the leap day lies between.
    Store().SetDayRange(c.from, c.to);
    EXPECT_EQ(Store().m_dayCount, c.days) << c.from << " - " << c.to;
    EXPECT_EQ(Store().m_pageCount, c.pages) << c.from;
    EXPECT_EQ(Store().m_lastPageRows, c.lastRows) << c.from;
  }
}

TEST_F(ResultStoreTest, DayRangeWithAnEmptyTextChangesNothing) {
  Store().SetDayRange("2014/1/1", "2014/1/31");
  // With either side empty, the earlier 31-day range and its two pages stay as they were.
  Store().SetDayRange("", "2014/3/5");
  Store().SetDayRange("2014/3/5", "");
  EXPECT_EQ(Store().m_dayCount, 31);
  EXPECT_EQ(Store().m_pageCount, 2);
}

TEST_F(ResultStoreTest, CutAtBlankKeepsTheDate) {
  struct Case {
    wxString text, expected;
  } cases[] = {
      {"2014/3/5 13:45:10", "2014/3/5"},
      {"2014/3/5", "2014/3/5"},
      {"", ""},
      {wxString('x', 80), wxString('x', 63)},
  };
  for (auto c : cases) {
    // CutAtBlank edits its argument in place, keeping the text before the first blank; the
    // 80-character case shows the result is also capped at 63 characters, and an empty text stays
    // empty.
    ResultStore::CutAtBlank(c.text);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST_F(ResultStoreTest, PagesOfQueryTypesWithoutStoreDoNothing) {
  ScriptedPeer peer;
  UseServer("127.0.0.1", peer.Port());
  StartApp();
  ASSERT_TRUE(App().GetClient()->Connect());
  // None of these codes has paging in the store, including zero, negative and out-of-range codes;
  // neither the first-page form nor the page-number form may send a request or leave the window
  // busy.
  for (int type : {17, 25, 0, -1, 999}) {
    Store().RequestPage(type, 10000, "2014/3/1", "2014/3/5", "");
    Store().RequestPage(type, 1);
  }
  EXPECT_FALSE(Store().HasPaymentStore());
  EXPECT_FALSE(Busy());
  // The base-info request goes out last, so if it is the first request the peer sees, the loop
  // above sent nothing.
  App().GetClient()->SendGetBaseInfo();  // a marker: nothing went out before it
  ASSERT_TRUE(peer.WaitForRequests(1));
  EXPECT_EQ(peer.Requests()[0].typeCode, 33);
}

TEST_F(ResultStoreTest, AnEmptyQueueDoesNothingNotEvenEndTheBusyState) {
  StartApp();
  App().GetQueryFrame()->SetBusy(true);
  // With an empty queue the dispatcher returns before it touches the busy state, so the frame
  // stays busy.
  Store().DispatchReply();
  EXPECT_TRUE(Busy());
}

TEST_F(ResultStoreTest, UnknownCodesEndTheBusyStateAndLeaveTheQueueOneAtATime) {
  StartApp();
  App().GetQueryFrame()->SetBusy(true);
  Queue(7);
  Queue(25);
  // Codes 7 and 25 both reach the unknown branch: each dispatch takes exactly one reply from the
  // front, clears busy and shows no message.
  Store().DispatchReply();
  EXPECT_FALSE(Busy());
  ASSERT_EQ(Store().m_replyQueue.size(), 1u) << "one reply per call";
  EXPECT_EQ(Store().m_replyQueue.front()->GetType(), 25);
  // Busy is set again so that the second dispatch's clearing is seen on its own.
  App().GetQueryFrame()->SetBusy(true);
  Store().DispatchReply();
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(Store().m_replyQueue.empty());
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(ResultStoreTest, FailureMessagesFollowTheReplyKind) {
  StartApp();
  struct Case {
    int code;
    const wchar_t* text;
    long style;
  } cases[] = {
      {29, L"操作错误！", wxOK | wxICON_EXCLAMATION},
      {34, L"操作错误！", wxOK | wxICON_EXCLAMATION},
      {2, L"无符合查询条件的数据！", wxOK | wxICON_NONE},
      {5, L"无符合查询条件的数据！", wxOK | wxICON_NONE},
      {11, L"无符合查询条件的数据！", wxOK | wxICON_NONE},
      {15, L"无符合查询条件的数据！", wxOK | wxICON_NONE},
      {10, L"查询错误：库忙", wxOK | wxICON_EXCLAMATION},
      {27, L"查询错误：库忙", wxOK | wxICON_NONE},
      {16, L"查询错误：库忙", wxOK | wxICON_EXCLAMATION},
      {24, L"查询错误：库忙", wxOK | wxICON_EXCLAMATION},
      {26, L"查询错误：库忙", wxOK | wxICON_EXCLAMATION},
      {28, L"查询错误：库忙", wxOK | wxICON_EXCLAMATION},
  };
  for (const auto& c : cases) {
    Seams().messages.clear();
    // The text and icon depend on the reply kind: some kinds get a generic text, some a no-data
    // text, and the rest a text built from the server's reason. Code 27 differs from its group
    // only in its icon, and every kind uses the same caption.
    ReportReplyFailure(c.code, "库忙");
    ASSERT_EQ(Seams().messages.size(), 1u) << c.code;
    EXPECT_EQ(Seams().messages[0].text, c.text) << c.code;
    EXPECT_EQ(Seams().messages[0].caption, L"提示") << c.code;
    EXPECT_EQ(Seams().messages[0].style, c.style) << c.code;
  }
  // Only the exact string "0" counts as success; an empty text and "00" do not.
  EXPECT_TRUE(IsSuccess("0"));
  EXPECT_FALSE(IsSuccess(""));
  EXPECT_FALSE(IsSuccess("00"));
}

TEST_F(ResultStoreTest, ChannelChangeIsFollowedByConditionsThenChannelsOnlyOnSuccess) {
  ScriptedPeer peer;
  UseServer("127.0.0.1", peer.Port());
  StartApp();
  ASSERT_TRUE(App().GetClient()->Connect());

  orvane::OV_HandleSelectChannel_Reply refused;
  refused.set_result("duplicate");
  // Type 30 is a channel change; any result other than "0" shows the generic failure text and
  // sends nothing.
  Queue(30, &refused);
  Store().DispatchReply();
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"操作错误！");

  orvane::OV_HandleSelectChannel_Reply accepted;
  accepted.set_result("0");
  Queue(30, &accepted);
  Store().DispatchReply();
  // Only the accepted change sends follow-up requests, in this order: type 12 and then type 29.
  ASSERT_TRUE(peer.WaitForRequests(2));
  const auto requests = peer.Requests();
  // Exactly two requests in total proves that the refused reply sent none.
  ASSERT_EQ(requests.size(), 2u) << "the refused change sent nothing";
  EXPECT_EQ(requests[0].typeCode, 12);
  EXPECT_EQ(requests[1].typeCode, 29);
}

TEST_F(ResultStoreTest, CardReplyPagesLocallyAndAsksForTheBaseInformation) {
  ScriptedPeer peer;
  UseServer("127.0.0.1", peer.Port());
  StartApp();
  ASSERT_TRUE(App().GetClient()->Connect());
  orvane::OV_CardQuery_Reply reply;
  reply.set_result("0");
  // 41 batch numbers page locally as 20 + 20 + 1, so there are three pages with one row on the
  // last, and the page turner starts on page 1.
  for (int i = 0; i < 41; ++i) reply.add_batch_numbers("B" + std::to_string(i));
  Queue(31, &reply);
  Store().DispatchReply();
  QueryFrame* frame = App().GetQueryFrame();
  EXPECT_EQ(Store().m_pageCount, 3);
  EXPECT_EQ(Store().m_lastPageRows, 1);
  EXPECT_EQ(frame->GetCurrentPanel(), frame->FindPanel<CardQueryPanel>());
  EXPECT_EQ(frame->GetPageTurner()->m_curPage, 1);
  EXPECT_EQ(frame->GetPageTurner()->m_pageCount, 3);
  EXPECT_EQ(frame->FindPanel<CardQueryPanel>()->m_batchNumbers.size(), 41u);
  // Handling the card reply also sends a base-info request, type 33.
  ASSERT_TRUE(peer.WaitForRequests(1));
  EXPECT_EQ(peer.Requests()[0].typeCode, 33);
}

TEST_F(ResultStoreTest, MonitorReplyOfTwentyRecordsIsOnePage) {
  StartApp();
  orvane::OV_ServerSystemInfo_Reply reply;
  reply.set_result("0");
  // Exactly 20 records fill one page with no remainder, so the last page holds 20 rows, not 0.
  for (int i = 0; i < 20; ++i) reply.add_records()->set_name("m" + std::to_string(i));
  Queue(34, &reply);
  Store().DispatchReply();
  EXPECT_EQ(Store().m_pageCount, 1);
  EXPECT_EQ(Store().m_lastPageRows, 20);
  EXPECT_EQ(App().GetQueryFrame()->FindPanel<ServerSystemInfoPanel>()->m_records.size(), 20u);
}

TEST_F(ResultStoreTest, AFailedDispatcherReplyLeavesThePanelAsItWas) {
  StartApp();
  orvane::OV_ServerSystemInfo_Reply good;
  good.set_result("0");
  good.add_records()->set_name("kept");
  Queue(34, &good);
  Store().DispatchReply();
  orvane::OV_ServerSystemInfo_Reply bad;
  // Result "1" is a failure, so the panel keeps the records of the earlier successful reply and
  // not the ones in this reply.
  bad.set_result("1");
  bad.add_records()->set_name("ignored");
  Queue(34, &bad);
  Store().DispatchReply();
  const auto& records = App().GetQueryFrame()->FindPanel<ServerSystemInfoPanel>()->m_records;
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name(), "kept");
}

TEST_F(ResultStoreTest, AGarbledBodyIsHandledWithWhateverDecoded) {
  StartApp();
  auto reply = std::make_shared<CCmdOrvaneReply>();
  reply->SetType(29);
  // This body does not parse as a whole; the dispatcher still takes the reply off the queue and,
  // with no result text decoded, treats it as a failure.
  reply->Body().Assign(std::string("\x0a\xff\xff\xff", 4));
  Store().m_replyQueue.push_back(reply);
  Store().DispatchReply();
  EXPECT_TRUE(Store().m_replyQueue.empty());
  ASSERT_EQ(Seams().messages.size(), 1u) << "no result text decoded: a failure";
  EXPECT_EQ(Seams().messages[0].text, L"操作错误！");
}

}  // namespace
