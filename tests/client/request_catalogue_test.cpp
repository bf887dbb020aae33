// Every sender of the request catalogue, decoded at a scripted peer: the
// type code, the fields in declaration order and the busy rule.

#include <google/protobuf/message.h>

#include <functional>

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "orvane.pb.h"
#include "support/ClientHarness.h"
#include "support/ScriptedPeer.h"
#include "ui/main/QueryFrame.h"

using testing_support::ClientTest;
using testing_support::ScriptedPeer;

namespace {

// One sender in the catalogue: a name for tracing, the type code the peer must see, whether
// sending disables the query frame, the call itself and a factory for the expected body.
struct SenderCase {
  const char* name;
  std::int32_t typeCode;
  bool busy;
  std::function<bool(ToolClient&)> send;
  /// The body the peer must receive, in text form of its message (empty for no body).
  std::function<std::string()> expectedBody;
};

template <typename Message>
std::function<std::string()> Body(std::function<void(Message&)> fill) {
  // Builds the expected bytes only when called, by filling a fresh message and serialising it.
  return [fill] {
    Message message;
    fill(message);
    return message.SerializeAsString();
  };
}

// Used for senders whose request has no fields; the peer must receive a zero-length body.
std::function<std::string()> NoBody() {
  return [] { return std::string(); };
}

/// Range requests all carry start, channel and day count in this order.
template <typename Message>
std::function<std::string()> DayRangeBody() {
  return Body<Message>([](Message& m) {
    m.set_start_date("2014/3/1");
    m.set_channel("marendi-letv");
    m.set_day_count(7);
  });
}

std::vector<SenderCase> Cases() {
  using namespace orvane;
  // Ordered by type code; each entry pairs a sender's arguments with the fields they must land in,
  // and non-ASCII wide texts must arrive exactly as in the expected message.
  return {
      {"product", 1, false, [](ToolClient& c) { return c.SendProductType(2); },
       Body<OV_SendProductType>([](auto& m) { m.set_product(2); })},
      {"pay", 2, true,
       [](ToolClient& c) {
         // The arguments are mode, from, to, user id, channel, item and test flag. The expected
         // message sets the same values by field name, so a swapped argument shows up as a byte
         // mismatch.
         return c.SendPaymentPay(10001, L"2014/3/1", L"2014/3/5", L"10001", L"marendi-mitv",
                                 L"钻石", -1);
       },
       Body<OV_Payment_Pay_Request>([](auto& m) {
         m.set_mode(10001);
         m.set_user_id("10001");
         m.set_from_date("2014/3/1");
         m.set_to_date("2014/3/5");
         m.set_channel("marendi-mitv");
         m.set_item("钻石");
         m.set_test_flag(-1);
       })},
      {"consumption", 3, true,
       [](ToolClient& c) { return c.SendPaymentConsumption(10000, L"2014/3/1", L"2014/3/5", L""); },
       Body<OV_Payment_Consumption_Request>([](auto& m) {
         // The sender's empty last text has no setter here, so it must serialise the same as an
         // unset field.
         m.set_mode(10000);
         m.set_from_date("2014/3/1");
         m.set_to_date("2014/3/5");
       })},
      {"pel2pel3", 4, true,
       [](ToolClient& c) {
         return c.SendPel2Pel3Pay(10001, L"2014/3/1", L"2014/3/5", L"30", L"ch", L"VIP");
       },
       Body<OV_Pel2Pel3_Pay_Request>([](auto& m) {
         m.set_mode(10001);
         m.set_price("30");
         m.set_from_date("2014/3/1");
         m.set_to_date("2014/3/5");
         m.set_channel("ch");
         m.set_item("VIP");
       })},
      {"gift card", 5, true,
       [](ToolClient& c) {
         // Two empty texts and a test flag of 1; only the non-empty fields are set in the expected
         // message.
         return c.SendGiftCard(10000, L"2014/3/1", L"2014/3/5", L"", L"ch", L"", 1);
       },
       Body<OV_GiftCard_Request>([](auto& m) {
         m.set_mode(10000);
         m.set_from_date("2014/3/1");
         m.set_to_date("2014/3/5");
         m.set_channel("ch");
         m.set_test_flag(1);
       })},
      {"days online", 10, true,
       [](ToolClient& c) { return c.SendDaysOnline(L"2014/3/1", L"marendi-letv", 7); },
       DayRangeBody<OV_OnlineQuery_DaysOnline_Request>()},
      {"hours online", 11, true,
       [](ToolClient& c) { return c.SendHours24Online(L"2014/3/1", L"ch"); },
       Body<OV_OnlineQuery_Hours24Online_Request>([](auto& m) {
         m.set_day("2014/3/1");
         m.set_channel("ch");
       })},
      {"query condition", 12, false, [](ToolClient& c) { return c.SendQueryCondition(); },
       NoBody()},
      {"login", 13, false, [](ToolClient& c) { return c.SendLogin(L"alice", L"p@ss 'x'"); },
       Body<OV_Login_Request>([](auto& m) {
         // The password, with its quotes and spaces, must reach the peer unchanged.
         m.set_account("alice");
         m.set_password("p@ss 'x'");
       })},
      {"version", 14, false, [](ToolClient& c) { return c.SendCheckVersion(L"V2.11"); },
       Body<OV_CheckVersion_Request>([](auto& m) { m.set_version("V2.11"); })},
      {"overview", 15, true,
       [](ToolClient& c) { return c.SendOverviewPay(L"2014/3/5", L"2014/3/1", 5, L"a", L"b"); },
       Body<OV_OverviewPay_Request>([](auto& m) {
         // Two dates, a day count and two custom texts, in the order the sender takes them.
         m.set_today("2014/3/5");
         m.set_month_start("2014/3/1");
         m.set_month_days(5);
         m.set_custom_from("a");
         m.set_custom_to("b");
       })},
      {"zefra pay", 16, true,
       [](ToolClient& c) { return c.SendZefraPay(L"2014/3/1", L"marendi-letv", 7); },
       DayRangeBody<OV_ZEFRA_Pay_Request>()},
      {"match coin", 17, true,
       [](ToolClient& c) { return c.SendZefraMatchCoin(L"2014/3/1", L"marendi-letv", 7); },
       DayRangeBody<OV_ZEFRA_MatchCoin_Request>()},
      {"cumulate score", 18, true,
       [](ToolClient& c) { return c.SendZefraCumulateScore(L"2014/3/1", L"marendi-letv", 7); },
       DayRangeBody<OV_ZEFRA_CumulateScore_Request>()},
      {"group", 19, true,
       [](ToolClient& c) { return c.SendZefraGroup(L"2014/3/1", L"marendi-letv", 7); },
       DayRangeBody<OV_ZEFRA_Group_Request>()},
      {"zefra overview", 20, true, [](ToolClient& c) { return c.SendZefraOverview(); }, NoBody()},
      {"enter", 21, true,
       [](ToolClient& c) { return c.SendZefraEnter(L"2014/3/1", L"marendi-letv", 7); },
       DayRangeBody<OV_ZEFRA_Enter_Request>()},
      {"statistical", 22, true,
       [](ToolClient& c) { return c.SendZefraStatistical(L"2014/3/1", L"2014/3/9", L"ch"); },
       Body<OV_Statistical_Request>([](auto& m) {
         // The sender takes start, end, then channel, so this case catches the end date and
         // channel being swapped.
         m.set_start_date("2014/3/1");
         m.set_channel("ch");
         m.set_end_date("2014/3/9");
       })},
      {"server stress", 23, true,
       [](ToolClient& c) { return c.SendZefraServerStress(L"2014/3/1", L"marendi-letv", 7); },
       DayRangeBody<OV_ZEFRA_ServerStress_Request>()},
      {"user loss", 24, true,
       [](ToolClient& c) { return c.SendZefraUserLoss(L"2014/3/1", L"marendi-letv", 7); },
       DayRangeBody<OV_ZEFRA_UserLoss_Request>()},
      {"funnel", 26, true,
       [](ToolClient& c) { return c.SendLingYuanGou(L"2014/3/1", L"2014/3/9", L"ch", 614); },
       Body<OV_LingYuanGou_Request>([](auto& m) {
         // Same start, end and channel pattern as the statistical request, plus an integer code
         // passed through as given.
         m.set_start_date("2014/3/1");
         m.set_channel("ch");
         m.set_end_date("2014/3/9");
         m.set_funnel_code(614);
       })},
      {"preference", 27, true,
       [](ToolClient& c) {
         return c.SendOverviewPayPreference(L"2014/3/5", L"2014/3/1", 5, L"a", L"b", L"c");
       },
       Body<OV_OverviewPayPreference_Request>([](auto& m) {
         m.set_today("2014/3/5");
         m.set_month_start("2014/3/1");
         m.set_month_days(5);
         m.set_custom_from("a");
         m.set_custom_to("b");
         m.set_channel("c");
       })},
      {"new accounts", 28, true,
       [](ToolClient& c) { return c.SendNewAddAccount(L"2014/3/1", L"marendi-letv", 7); },
       DayRangeBody<OV_NewAddAccount_Request>()},
      {"channel list", 29, true, [](ToolClient& c) { return c.SendSelectChannel(); }, NoBody()},
      {"channel change", 30, false,
       [](ToolClient& c) { return c.SendHandleSelectChannel(0, L"new", L"old"); },
       Body<OV_HandleSelectChannel_Request>([](auto& m) {
         // Action 0 with the new text first and the old text second; this sender does not mark the
         // frame busy.
         m.set_action(0);
         m.set_text1("new");
         m.set_text2("old");
       })},
      {"card query", 31, true,
       [](ToolClient& c) { return c.SendCardQuery(L"b1", L"未使用", L"u", L"s", L"n"); },
       Body<OV_CardQuery_Request>([](auto& m) {
         m.set_batch("b1");
         m.set_state("未使用");
         m.set_user_id("u");
         m.set_serial_number("s");
         m.set_card_number("n");
       })},
      {"phone binding", 32, true,
       [](ToolClient& c) {
         // The arguments are mode, from, to, phone and user id.
         return c.SendBindPhoneInfo(2, L"2014/3/1", L"2014/3/5", L"13800000000", L"u1");
       },
       Body<OV_BindPhoneInfo_Request>([](auto& m) {
         m.set_bind_mode(2);
         m.set_phone("13800000000");
         m.set_user_id("u1");
         m.set_from_date("2014/3/1");
         m.set_to_date("2014/3/5");
       })},
      {"base info", 33, false, [](ToolClient& c) { return c.SendGetBaseInfo(); }, NoBody()},
      {"monitoring", 34, true, [](ToolClient& c) { return c.SendServerSystemInfo(); }, NoBody()},
  };
}

class RequestCatalogueTest : public ClientTest {};

TEST_F(RequestCatalogueTest, EverySenderWritesItsTypeCodeFieldsAndBusyRule) {
  ScriptedPeer peer;
  UseServer("127.0.0.1", peer.Port());
  StartApp();
  ToolClient& client = *App().GetClient();
  ASSERT_TRUE(client.Connect());
  QueryFrame* frame = App().GetQueryFrame();
  // Each case starts from a frame that is not busy and an empty request log, so the busy check and
  // WaitForRequests(1) see only that case's send.
  for (const SenderCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    frame->SetBusy(false);
    peer.ClearRequests();
    ASSERT_TRUE(c.send(client));
    // Busy is observed as the frame's event handler being disabled right after the call returns.
    EXPECT_EQ(!frame->GetEvtHandlerEnabled(), c.busy) << "busy rule";
    ASSERT_TRUE(peer.WaitForRequests(1));
    const auto received = peer.Requests();
    // Exactly one request per sender; a second one would mean the send wrote more than its own
    // message.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].typeCode, c.typeCode);
    // Serialisation follows field numbers, so equal bytes mean equal fields in order.
    EXPECT_EQ(received[0].body, c.expectedBody());
  }
}

TEST_F(RequestCatalogueTest, SendingWhileDisconnectedFailsAndLeavesTheBusyStateOn) {
  ScriptedPeer peer;
  UseServer("127.0.0.1", peer.Port());
  StartApp();
  ToolClient& client = *App().GetClient();
  // Without Connect the send fails, yet the busy state set by SendPaymentPay is left on.
  EXPECT_FALSE(client.SendPaymentPay(10000, L"2014/3/1", L"2014/3/5", L"", L"", L"", -1));
  EXPECT_FALSE(App().GetQueryFrame()->GetEvtHandlerEnabled());
  // Login, a sender that does not set busy, also fails while disconnected.
  EXPECT_FALSE(client.SendLogin(L"a", L"b"));
}

}  // namespace
