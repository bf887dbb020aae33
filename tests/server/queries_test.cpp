// Every query type code answered from the known rows (known_rows.cpp).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <google/protobuf/unknown_field_set.h>

#include <functional>
#include <memory>

#include "ServerTestSupport.h"
#include "server/storage/Dates.h"

namespace orvane::server::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

// One round trip: the type code goes out with the request serialized as the body, and the check
// receives the raw reply body.
struct QueryCase {
  std::string name;
  std::int32_t type;
  std::shared_ptr<google::protobuf::Message> request;  // null: empty body
  std::function<void(const std::string& body)> check;
};

// Turns a check on a typed reply into a check on raw bytes; if the body does not parse as Reply,
// the ASSERT returns only from this lambda, so the typed check is skipped and the calling loop
// goes on with the next case.
template <typename Reply>
std::function<void(const std::string&)> Expect(std::function<void(const Reply&)> check) {
  return [check](const std::string& body) {
    Reply reply;
    ASSERT_TRUE(reply.ParseFromString(body));
    check(reply);
  };
}

// Builds a pay request in which an empty channel, item or user means no filter; as the cases show,
// test -1 leaves test accounts out, 1 takes them in and 0 is refused.
std::shared_ptr<orvane::OV_Payment_Pay_Request> Pay(std::string from, std::string to,
                                                    std::string channel = "",
                                                    std::string item = "",
                                                    std::string user = "", int test = -1) {
  auto request = std::make_shared<orvane::OV_Payment_Pay_Request>();
  request->set_mode(10001);
  request->set_from_date(from);
  request->set_to_date(to);
  request->set_channel(channel);
  request->set_item(item);
  request->set_user_id(user);
  request->set_test_flag(test);
  return request;
}

// Fills the start date, day count and channel that the day-based requests share; an empty channel
// means all channels.
template <typename Request>
std::shared_ptr<Request> Days(std::string start, int count, std::string channel = "") {
  auto request = std::make_shared<Request>();
  request->set_start_date(start);
  request->set_day_count(count);
  request->set_channel(channel);
  return request;
}

// Totals as the pay reply lists them, then the row count.
struct PayTotals {
  // Aggregate initialization is positional, so the brace lists in Cases must follow this order
  // exactly; swapping two fields still compiles and silently swaps the figures checked.
  int dealAmount, dealUsers, dealEntries, submitAmount, submitUsers, submitEntries, viewUsers,
      viewEntries, shopUsers, shopCount;
};

// Serves both the pay and the gift-card replies, which carry the same total fields; result "0"
// marks success.
template <typename Reply>
void ExpectTotals(const Reply& r, const PayTotals& t) {
  EXPECT_EQ(r.result(), "0");
  EXPECT_EQ(r.deal_amount(), t.dealAmount);
  EXPECT_EQ(r.deal_users(), t.dealUsers);
  EXPECT_EQ(r.deal_entries(), t.dealEntries);
  EXPECT_EQ(r.submit_amount(), t.submitAmount);
  EXPECT_EQ(r.submit_users(), t.submitUsers);
  EXPECT_EQ(r.submit_entries(), t.submitEntries);
  EXPECT_EQ(r.view_users(), t.viewUsers);
  EXPECT_EQ(r.view_entries(), t.viewEntries);
  EXPECT_EQ(r.shop_users(), t.shopUsers);
  EXPECT_EQ(r.shop_count(), t.shopCount);
  // The client pages by deal_entries: it must equal the rows sent.
  EXPECT_EQ(r.dates_size(), r.deal_entries());
}

// For pay cases in which only the totals matter, not the rows.
std::function<void(const std::string&)> PayTotalsAre(PayTotals totals) {
  return Expect<orvane::OV_Payment_Pay_Reply>(
      [totals](const orvane::OV_Payment_Pay_Reply& r) { ExpectTotals(r, totals); });
}

// An error reply carries its result text and nothing else, whatever the
// field number of the result in its message.
std::function<void(const std::string&)> FailsWith(std::string text) {
  // An UnknownFieldSet needs no message type, so one checker fits the error replies of every type
  // code.
  return [text](const std::string& body) {
    google::protobuf::UnknownFieldSet fields;
    ASSERT_TRUE(fields.ParseFromString(body));
    // Any row or total sent along with the error would add a second field and fail here.
    ASSERT_EQ(fields.field_count(), 1) << "an error reply holds only its result";
    ASSERT_EQ(fields.field(0).type(), google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED);
    EXPECT_EQ(fields.field(0).length_delimited(), text);
  };
}

// Cases run in this order on one logged-in connection, grouped by type code.
std::vector<QueryCase> Cases() {
  using namespace orvane;
  std::vector<QueryCase> cases;

  // ---- code 2: pay records, totals of the whole funnel, filters
  cases.push_back({"pay rows newest first", 2, Pay("2014/3/5", "2014/3/7"),
                   Expect<OV_Payment_Pay_Reply>([](const OV_Payment_Pay_Reply& r) {
                     // With test accounts left out, 3/5–3/7 holds payments of 10, 15, 100 and 30
                     // (155, 3 users, 4 rows), orders worth 10 + 15 + 15 + 100 = 140 by 2 users, 3
                     // views by 2 users and 3 shop entries by 2 users.
                     ExpectTotals(r, {155, 3, 4, 140, 2, 4, 2, 3, 2, 3});
                     // Newest first; the product-1 row at 3/5 12:00 is listed too, as no product
                     // has been announced on this connection.
                     EXPECT_THAT(r.dates(), ElementsAre("2014-03-06 09:00:00",
                                                        "2014-03-05 20:00:00",
                                                        "2014-03-05 13:45:10",
                                                        "2014-03-05 12:00:00"));
                     EXPECT_THAT(r.user_ids(), ElementsAre("10001", "10002", "10001", "10004"));
                     EXPECT_THAT(r.nicknames(), ElementsAre("小明", "小红", "小明", ""));
                     EXPECT_THAT(r.channels(), ElementsAre("marendi-mitv", "marendi-letv",
                                                           "marendi-mitv", "marendi-hisense"));
                     EXPECT_THAT(r.items(), ElementsAre("1000钻石", "VIP月卡半价", "100钻石", "VIP"));
                     // Amounts are text, and the row of quantity 2 lists 100, its row total, with
                     // the quantity kept in its own list.
                     EXPECT_THAT(r.amounts(), ElementsAre("100", "15", "10", "30"));
                     EXPECT_THAT(r.quantities(), ElementsAre(2, 1, 1, 1));
                     EXPECT_EQ(r.pay_methods(2), "支付宝");
                     EXPECT_EQ(r.device_models(2), "MiTV3");
                     EXPECT_EQ(r.regions(1), "上海");
                   })});
  // Flag 1 adds 10003's payment of 1 at 3/7 midnight and its shop entry: 156, 4 users, 5 rows, and
  // shop figures 3 and 4; 10003 has no orders or views.
  cases.push_back({"pay with test accounts", 2, Pay("2014/3/5", "2014/3/7", "", "", "", 1),
                   PayTotalsAre({156, 4, 5, 140, 2, 4, 2, 3, 3, 4})});
  // On marendi-mitv only 10001 counts: payments and orders of 10 and 100, 2 views and 2 shop
  // entries, each by 1 user.
  cases.push_back({"pay by channel", 2, Pay("2014/3/5", "2014/3/7", "marendi-mitv"),
                   PayTotalsAre({110, 1, 2, 110, 1, 2, 1, 2, 1, 2})});
  // Deals, orders and views narrow to one row each, while the shop figures stay at 2 users and 3
  // entries.
  cases.push_back({"pay by item; shop entries concern no item", 2,
                   Pay("2014/3/5", "2014/3/7", "", "100钻石"),
                   PayTotalsAre({10, 1, 1, 10, 1, 1, 1, 1, 2, 3})});
  // 10002's payment of 3/8 is out of range, leaving 15, while its two orders of 15 make 30 in 2
  // entries.
  cases.push_back({"pay by user", 2, Pay("2014/3/5", "2014/3/7", "", "", "10002"),
                   PayTotalsAre({15, 1, 1, 30, 1, 2, 1, 1, 1, 1})});
  // The only 3/4 row is at 23:59:59, so a one-day range takes in its last second.
  cases.push_back({"pay range start is inclusive", 2, Pay("2014/3/4", "2014/3/4"),
                   PayTotalsAre({5, 1, 1, 0, 0, 0, 0, 0, 0, 0})});
  // The 3/8 row is at 00:00:00, and a one-day range on 3/8 still takes it.
  cases.push_back({"pay range end is inclusive", 2, Pay("2014/3/8", "2014/3/8"),
                   PayTotalsAre({10, 1, 1, 0, 0, 0, 0, 0, 0, 0})});
  cases.push_back({"pay with no rows", 2, Pay("2014/2/1", "2014/2/2"),
                   PayTotalsAre({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
  // Months are range-checked, not only parsed: 13 is refused.
  cases.push_back({"pay with a bad date", 2, Pay("2014/13/1", "2014/3/7"), FailsWith("日期格式错误")});
  // Dates must be unpadded, as in 2014/3/5; 03 and 05 give the same format error.
  cases.push_back({"pay with a zero-padded date", 2, Pay("2014/03/05", "2014/3/7"),
                   FailsWith("日期格式错误")});
  cases.push_back({"pay with a reversed range", 2, Pay("2014/3/7", "2014/3/5"),
                   FailsWith("起始日期晚于结束日期")});
  // Of the flags used here, only -1 and 1 pass.
  cases.push_back({"pay with a bad test flag", 2, Pay("2014/3/5", "2014/3/7", "", "", "", 0),
                   FailsWith("测试帐号参数错误")});

  // ---- code 3: consumption
  {
    auto request = std::make_shared<OV_Payment_Consumption_Request>();
    request->set_mode(10000);
    request->set_from_date("2014/3/5");
    request->set_to_date("2014/3/9");
    // Rows come newest first, the 3/9 row at the range end before the 3/5 row.
    cases.push_back({"consumption", 3, request,
                     Expect<OV_Payment_Consumption_Reply>([](const OV_Payment_Consumption_Reply& r) {
                       EXPECT_EQ(r.result(), "0");
                       EXPECT_EQ(r.row_count(), 2);
                       EXPECT_THAT(r.user_ids(), ElementsAre("10002", "10001"));
                       EXPECT_THAT(r.nicknames(), ElementsAre("小红", "小明"));
                       EXPECT_THAT(r.purposes(), ElementsAre("抽奖", "购买道具"));
                       EXPECT_THAT(r.consumptions(), ElementsAre("20", "50"));
                     })});
  }
  // ---- code 4: Pel2/Pel3 payments filtered by price
  {
    auto request = std::make_shared<OV_Pel2Pel3_Pay_Request>();
    request->set_mode(10001);
    request->set_from_date("2014/3/1");
    request->set_to_date("2014/3/31");
    // The price text is matched against the title rows: 15 keeps only the title-2 row.
    request->set_price("15");
    cases.push_back({"title payments by price", 4, request,
                     Expect<OV_Pel2Pel3_Pay_Reply>([](const OV_Pel2Pel3_Pay_Reply& r) {
                       EXPECT_EQ(r.result(), "0");
                       EXPECT_EQ(r.row_count(), 1);
                       EXPECT_FLOAT_EQ(r.amount_total(), 15.0f);
                       EXPECT_THAT(r.channels(), ElementsAre("pel2-ch"));
                       EXPECT_THAT(r.items(), ElementsAre("月卡"));
                       EXPECT_THAT(r.amounts(), ElementsAre("15"));
                     })});
    // A copy of the request with an empty price, which filters nothing: 15 + 6 = 21 over 2 rows.
    auto all = std::make_shared<OV_Pel2Pel3_Pay_Request>(*request);
    all->set_price("");
    cases.push_back({"title payments of both titles", 4, all,
                     Expect<OV_Pel2Pel3_Pay_Reply>([](const OV_Pel2Pel3_Pay_Reply& r) {
                       EXPECT_EQ(r.row_count(), 2);
                       EXPECT_FLOAT_EQ(r.amount_total(), 21.0f);
                     })});
    auto bad = std::make_shared<OV_Pel2Pel3_Pay_Request>(*request);
    // Price text that is not a plain number is refused rather than matched.
    bad->set_price("15; DROP TABLE users");
    cases.push_back({"title payments with a bad price", 4, bad, FailsWith("金额格式错误")});
  }
  // ---- code 5: gift cards; list 7 is the card number
  {
    auto request = std::make_shared<OV_GiftCard_Request>();
    request->set_mode(10000);
    request->set_from_date("2014/3/5");
    request->set_to_date("2014/3/6");
    // -1 leaves out the test account 10003, whose redemption falls in the same range.
    request->set_test_flag(-1);
    cases.push_back({"gift cards", 5, request,
                     Expect<OV_GiftCard_Reply>([](const OV_GiftCard_Reply& r) {
                       // The deal fields carry the redemption totals, 100 + 30 = 130 by 2 users in
                       // 2 rows, while the funnel fields stay zero.
                       ExpectTotals(r, {130, 2, 2, 0, 0, 0, 0, 0, 0, 0});
                       // Newest first: 10002's redemption of 3/6 comes before 10001's of 3/5, with
                       // channels taken from the user rows.
                       EXPECT_THAT(r.card_kinds(), ElementsAre("普通VIP兑换卡", "钻石兑换卡"));
                       EXPECT_THAT(r.amounts(), ElementsAre("30", "100"));
                       EXPECT_THAT(r.card_numbers(), ElementsAre("CARD-0002", "CARD-0001"));
                       EXPECT_THAT(r.channels(), ElementsAre("marendi-letv", "marendi-mitv"));
                       EXPECT_EQ(r.device_models(1), "MiTV3");
                     })});
    auto withTest = std::make_shared<OV_GiftCard_Request>(*request);
    // With test accounts in and the item field naming a card kind, only 10003's zero-amount card
    // remains.
    withTest->set_test_flag(1);
    withTest->set_item("永久VIP兑换卡");
    cases.push_back({"gift cards of a kind, test accounts included", 5, withTest,
                     Expect<OV_GiftCard_Reply>([](const OV_GiftCard_Reply& r) {
                       EXPECT_THAT(r.user_ids(), ElementsAre("10003"));
                       EXPECT_THAT(r.card_numbers(), ElementsAre("CARD-0003"));
                     })});
  }
  // ---- codes 10, 11: online players
  cases.push_back({"days online", 10, Days<OV_OnlineQuery_DaysOnline_Request>("2014/3/5", 2),
                   Expect<OV_OnlineQuery_DaysOnline_Reply>([](const OV_OnlineQuery_DaysOnline_Reply& r) {
                     EXPECT_EQ(r.result(), "0");
                     EXPECT_THAT(r.dates(), ElementsAre("2014/3/5", "2014/3/6"));
                     // On 3/5 the samples sum per time to 150, 300 and 30: average 480 / 3 = 160,
                     // peak 300, ratio 160 / 300; 3/6 has no samples and reports 0 for all three,
                     // the ratio included.
                     EXPECT_THAT(r.averages(), ElementsAre(160, 0));
                     EXPECT_THAT(r.peaks(), ElementsAre(300, 0));
                     EXPECT_THAT(r.ratios(), ElementsAre(FloatNear(160.0f / 300, 1e-5f), 0.0f));
                   })});
  cases.push_back({"days online of one channel", 10,
                   Days<OV_OnlineQuery_DaysOnline_Request>("2014/3/5", 1, "marendi-mitv"),
                   Expect<OV_OnlineQuery_DaysOnline_Reply>([](const OV_OnlineQuery_DaysOnline_Reply& r) {
                     // Only the mitv samples count: 100, 200 and 30 average 110, with peak 200.
                     EXPECT_THAT(r.averages(), ElementsAre(110));
                     EXPECT_THAT(r.peaks(), ElementsAre(200));
                   })});
  // Day counts are bounded: 100000 is too many and 0 too few.
  cases.push_back({"days online with too many days", 10,
                   Days<OV_OnlineQuery_DaysOnline_Request>("2014/3/5", 100000),
                   FailsWith("天数超出范围")});
  cases.push_back({"days online with no days", 10,
                   Days<OV_OnlineQuery_DaysOnline_Request>("2014/3/5", 0), FailsWith("天数超出范围")});
  {
    auto request = std::make_shared<OV_OnlineQuery_Hours24Online_Request>();
    request->set_day("2014/3/5");
    cases.push_back({"24 hours online", 11, request,
                     Expect<OV_OnlineQuery_Hours24Online_Reply>(
                         [](const OV_OnlineQuery_Hours24Online_Reply& r) {
                           EXPECT_EQ(r.result(), "0");
                           // One slot per hour, labelled without a leading zero from 0:00 to
                           // 23:00.
                           ASSERT_EQ(r.times_size(), 24);
                           ASSERT_EQ(r.counts_size(), 24);
                           EXPECT_EQ(r.times(0), "0:00");
                           EXPECT_EQ(r.times(23), "23:00");
                           // Hour 10 averages its two sample times, (150 + 300) / 2 = 225; hour 22
                           // has one time, 30; hour 9 has none and shows 0.
                           EXPECT_EQ(r.counts(10), 225);
                           EXPECT_EQ(r.counts(22), 30);
                           EXPECT_EQ(r.counts(9), 0);
                         })});
  }
  // ---- code 12: query conditions
  cases.push_back({"query conditions", 12, nullptr,
                   Expect<OV_QueryCondition_Reply>([](const OV_QueryCondition_Reply& r) {
                     EXPECT_EQ(r.result(), "0");
                     EXPECT_THAT(r.pel2_channels(), ElementsAre("pel2-ch"));
                     EXPECT_THAT(r.pel3_channels(), ElementsAre("pel3-ch"));
                     EXPECT_THAT(r.pel5_channels(),
                                 ElementsAre("marendi-mitv", "marendi-letv", "marendi-hisense"));
                     EXPECT_THAT(r.pel4_items(), ElementsAre("VIP", "钻石"));
                     EXPECT_THAT(r.pel2_prices(), ElementsAre("15"));
                     EXPECT_THAT(r.pel3_prices(), ElementsAre("6"));
                   })});
  // ---- code 15: pay overview, A = Pel4 (product 1), B = Pel5 (product 2)
  {
    // With today 3/6, the month from 3/1 for 6 days and custom 3/5 to 3/8, the four slots hold
    // today, yesterday, the month, and a fourth that no row reaches.
    auto request = std::make_shared<OV_OverviewPay_Request>();
    request->set_today("2014/3/6");
    request->set_month_start("2014/3/1");
    request->set_month_days(6);
    request->set_custom_from("2014/3/5");
    request->set_custom_to("2014/3/8");
    cases.push_back({"pay overview", 15, request,
                     Expect<OV_OverviewPay_Reply>([](const OV_OverviewPay_Reply& r) {
                       EXPECT_EQ(r.result(), "0");
                       // A is the single product-1 payment of 30 on 3/5: nothing today, 30
                       // yesterday and 30 in the month.
                       EXPECT_THAT(r.a_amounts(), ElementsAre(0.0f, 30.0f, 30.0f, 0.0f));
                       EXPECT_THAT(r.a_payers(), ElementsAre(0, 1, 1, 0));
                       // B today is 100 by 10001; yesterday is 10 + 15 = 25 by 2; the month adds 5
                       // from 3/4, giving 5 + 10 + 15 + 100 = 130 by 2, with the test account left
                       // out.
                       EXPECT_THAT(r.b_amounts(), ElementsAre(100.0f, 25.0f, 130.0f, 0.0f));
                       EXPECT_THAT(r.b_payers(), ElementsAre(1, 2, 2, 0));
                       EXPECT_EQ(r.a_cumulative_payers(), 1u);
                       EXPECT_EQ(r.b_cumulative_payers(), 2u);
                       // Custom 3/5–3/8 holds 10 + 15 + 100 + 10 = 135 by 10001 and 10002, without
                       // the test account's 1 on 3/7.
                       EXPECT_FLOAT_EQ(r.b_custom_amount(), 135.0f);
                       EXPECT_EQ(r.b_custom_payers(), 2);
                       EXPECT_FLOAT_EQ(r.a_custom_amount(), 30.0f);
                     })});
  }
  {
    // The client's date texts follow the machine's locale; a text that is
    // no date means the server's own today.
    auto request = std::make_shared<OV_OverviewPay_Request>();
    // Day and month names are no dates, so today falls back to the server's day and the four slots
    // are still filled.
    request->set_today("Wed");
    request->set_month_start("Dec");
    cases.push_back({"pay overview with locale texts", 15, request,
                     Expect<OV_OverviewPay_Reply>([](const OV_OverviewPay_Reply& r) {
                       EXPECT_EQ(r.result(), "0");
                       // The reply text is the server's local day, counted in whole days and put
                       // in client format.
                       EXPECT_EQ(r.text(), FormatClientDate(LocalNowSeconds() / kSecondsPerDay));
                       EXPECT_EQ(r.a_amounts_size(), 4);
                     })});
  }
  // ---- codes 16 to 24: competition
  cases.push_back({"competition pay adds channels", 16, Days<OV_ZEFRA_Pay_Request>("2014/3/5", 3),
                   Expect<OV_ZEFRA_Pay_Reply>([](const OV_ZEFRA_Pay_Reply& r) {
                     EXPECT_EQ(r.result(), "0");
                     EXPECT_THAT(r.dates(), ElementsAre("2014/3/5", "2014/3/6", "2014/3/7"));
                     // Values add over channels per day: 3/5 gives 5 + 3 = 8 and 2 + 1 = 3, 3/6
                     // has only mitv's 4 and 4, and 3/7 has no rows, hence 0.
                     EXPECT_THAT(r.shop_jump_users(), ElementsAre(8, 4, 0));
                     EXPECT_THAT(r.paying_users(), ElementsAre(3, 4, 0));
                   })});
  cases.push_back({"competition pay of one channel", 16,
                   Days<OV_ZEFRA_Pay_Request>("2014/3/5", 1, "marendi-letv"),
                   Expect<OV_ZEFRA_Pay_Reply>([](const OV_ZEFRA_Pay_Reply& r) {
                     EXPECT_THAT(r.shop_jump_users(), ElementsAre(3));
                   })});
  cases.push_back({"match coins: sums, maximum, mean", 17,
                   Days<OV_ZEFRA_MatchCoin_Request>("2014/3/5", 1),
                   Expect<OV_ZEFRA_MatchCoin_Reply>([](const OV_ZEFRA_MatchCoin_Reply& r) {
                     // Over two channels, gained is 10 + 20 = 30 and consumed 5 + 6 = 11; the
                     // maximum is the larger of 7 and 9, and the mean is (3 + 5) / 2 = 4.
                     EXPECT_THAT(r.gained(), ElementsAre(30));
                     EXPECT_THAT(r.consumed(), ElementsAre(11));
                     EXPECT_THAT(r.max_gained_by_one(), ElementsAre(9));
                     EXPECT_THAT(r.average_gained(), ElementsAre(4));
                   })});
  cases.push_back({"cumulative score", 18, Days<OV_ZEFRA_CumulateScore_Request>("2014/3/5", 2),
                   Expect<OV_ZEFRA_CumulateScore_Reply>([](const OV_ZEFRA_CumulateScore_Reply& r) {
                     // No code-18 rows exist, yet every day asked for is listed, with a maximum of
                     // 0.
                     EXPECT_EQ(r.dates_size(), 2);
                     EXPECT_THAT(r.max_score(), ElementsAre(0, 0));
                   })});
  cases.push_back({"skill groups", 19, Days<OV_ZEFRA_Group_Request>("2014/3/5", 10),
                   Expect<OV_ZEFRA_Group_Reply>([](const OV_ZEFRA_Group_Reply& r) {
                     // With no code-19 rows, the reply still lists all 10 days, and the legend has
                     // 10 entries as well.
                     EXPECT_EQ(r.dates_size(), 10);
                     EXPECT_EQ(r.legend_size(), 10);
                   })});
  cases.push_back({"weekly participants, oldest first", 20, nullptr,
                   Expect<OV_ZEFRA_Overview_Reply>([](const OV_ZEFRA_Overview_Reply& r) {
                     EXPECT_EQ(r.result(), "0");
                     // The expected 10 and 7 equal the first values of the two code-21 rows, of
                     // 3/5 and 3/10, oldest first.
                     EXPECT_THAT(r.weekly_participants(), ElementsAre(10, 7));
                   })});
  cases.push_back({"match entries", 21, Days<OV_ZEFRA_Enter_Request>("2014/3/5", 1),
                   Expect<OV_ZEFRA_Enter_Reply>([](const OV_ZEFRA_Enter_Reply& r) {
                     // The 3/5 code-21 row supplies these figures: its first, second, third and
                     // ninth values are 10, 30, 8 and 9.
                     EXPECT_THAT(r.participants(), ElementsAre(10));
                     EXPECT_THAT(r.matches(), ElementsAre(30));
                     EXPECT_THAT(r.max_matches_by_one(), ElementsAre(8));
                     EXPECT_THAT(r.matched_users(), ElementsAre(9));
                   })});
  {
    auto request = std::make_shared<OV_Statistical_Request>();
    request->set_start_date("2014/3/5");
    request->set_end_date("2014/3/6");
    cases.push_back({"player statistics", 22, request,
                     Expect<OV_ZEFRA_Statistical_Reply>([](const OV_ZEFRA_Statistical_Reply& r) {
                       EXPECT_EQ(r.result(), "0");
                       EXPECT_THAT(r.ids(), ElementsAre("10001", "10002"));
                       EXPECT_THAT(r.nicknames(), ElementsAre("小明", "小红"));
                       // 10001 plays on both days: tickets 2 + 1 = 3 and matches 3 + 2 = 5 add up,
                       // but the score is 70, not 50 + 70.
                       EXPECT_THAT(r.scores(), ElementsAre("70", "60"));
                       EXPECT_THAT(r.tickets(), ElementsAre("3", "4"));
                       EXPECT_THAT(r.matches(), ElementsAre("5", "6"));
                     })});
  }
  cases.push_back({"server stress", 23, Days<OV_ZEFRA_ServerStress_Request>("2014/3/5", 4),
                   Expect<OV_ZEFRA_ServerStress_Reply>([](const OV_ZEFRA_ServerStress_Reply& r) {
                     // With no rows, these replies still hold one entry per day asked for.
                     EXPECT_EQ(r.max_matches_size(), 4);
                   })});
  cases.push_back({"user loss", 24, Days<OV_ZEFRA_UserLoss_Request>("2014/3/5", 4),
                   Expect<OV_ZEFRA_UserLoss_Reply>([](const OV_ZEFRA_UserLoss_Reply& r) {
                     EXPECT_EQ(r.settled_size(), 4);
                   })});
  // ---- code 26: zero-price funnel
  {
    auto request = std::make_shared<OV_LingYuanGou_Request>();
    request->set_start_date("2014/3/5");
    request->set_end_date("2014/3/5");
    request->set_funnel_code(614);
    cases.push_back({"funnel per player", 26, request,
                     Expect<OV_LingYuanGou_Reply>([](const OV_LingYuanGou_Reply& r) {
                       EXPECT_EQ(r.result(), "0");
                       // Only users with funnel-614 events on 3/5 appear, with fields from their
                       // user rows: 10001 has version 2.1 and a bound phone, 10002 is VIP and has
                       // neither.
                       EXPECT_THAT(r.user_ids(), ElementsAre("10001", "10002"));
                       EXPECT_THAT(r.created_times(),
                                   ElementsAre("2014-03-03 10:00:00", "2014-03-04 08:00:00"));
                       EXPECT_THAT(r.versions(), ElementsAre("2.1", ""));
                       EXPECT_THAT(r.bound(), ElementsAre("是", "否"));
                       EXPECT_THAT(r.vip(), ElementsAre("否", "是"));
                       // 10001 clicked, generated an order and failed to pay; 10002 only clicked;
                       // no one completed an order.
                       EXPECT_THAT(r.clicks(), ElementsAre(1, 1));
                       EXPECT_THAT(r.generated_orders(), ElementsAre(1, 0));
                       EXPECT_THAT(r.pay_failures(), ElementsAre(1, 0));
                       EXPECT_THAT(r.completed_orders(), ElementsAre(0, 0));
                       ASSERT_EQ(r.details_size(), 2);
                       // Each detail entry is the event time, followed after a space by the
                       // click's detail text when it has one.
                       EXPECT_THAT(r.details(0).clicks(), ElementsAre("2014-03-05 10:00:00 入口A"));
                       EXPECT_THAT(r.details(0).generated_orders(),
                                   ElementsAre("2014-03-05 10:01:00"));
                     })});
    auto other = std::make_shared<OV_LingYuanGou_Request>(*request);
    other->set_funnel_code(615);
    // 10002's 615 click shares its time with its 614 click, yet only 10002 appears here, so events
    // are kept apart by funnel code.
    cases.push_back({"funnel codes are apart", 26, other,
                     Expect<OV_LingYuanGou_Reply>([](const OV_LingYuanGou_Reply& r) {
                       EXPECT_THAT(r.user_ids(), ElementsAre("10002"));
                     })});
    auto unknown = std::make_shared<OV_LingYuanGou_Request>(*request);
    unknown->set_funnel_code(999);
    // 999 is refused, while 614 and 615 are answered.
    cases.push_back({"unknown funnel code", 26, unknown, FailsWith("漏斗编号错误")});
  }
  // ---- code 27: pay preference of the Pel5 items
  {
    auto request = std::make_shared<OV_OverviewPayPreference_Request>();
    request->set_today("2014/3/6");
    request->set_month_start("2014/3/1");
    request->set_month_days(6);
    cases.push_back({"pay preference", 27, request,
                     Expect<OV_OverviewPayPreference_Reply>(
                         [](const OV_OverviewPayPreference_Reply& r) {
                           EXPECT_EQ(r.result(), "0");
                           // The 24 slots hold a count and an amount for each of 12 item rows,
                           // item row r at 2r and 2r + 1.
                           ASSERT_EQ(r.today_size(), 24);
                           ASSERT_EQ(r.custom_size(), 24);
                           // "1000钻石" (row 0): two bought for 100 today.
                           EXPECT_EQ(r.today(0), 2);
                           EXPECT_EQ(r.today(1), 100);
                           // Yesterday "100钻石" (row 1) and "VIP月卡半价" (row 6).
                           EXPECT_EQ(r.yesterday(2), 1);
                           EXPECT_EQ(r.yesterday(3), 10);
                           EXPECT_EQ(r.yesterday(12), 1);
                           EXPECT_EQ(r.yesterday(13), 15);
                           // Past 7 days adds "50钻石" (row 4) of 3/4.
                           EXPECT_EQ(r.past7(9), 5);
                           // No custom range is set, so the custom slots stay 0.
                           EXPECT_EQ(r.custom(1), 0);
                         })});
  }
  // ---- code 28: new accounts, test accounts left out
  cases.push_back({"new accounts", 28, Days<OV_NewAddAccount_Request>("2014/3/3", 4),
                   Expect<OV_NewAddAccount_Reply>([](const OV_NewAddAccount_Reply& r) {
                     EXPECT_EQ(r.result(), "0");
                     EXPECT_THAT(r.dates(), ElementsAre("2014/3/3", "2014/3/4", "2014/3/5", "2014/3/6"));
                     // 3/4 holds 10002 and the test account 10003, so it counts 1; 10004's
                     // 23:59:59 counts on 3/6; the total 3 sums the days.
                     EXPECT_THAT(r.counts(), ElementsAre(1, 1, 0, 1));
                     EXPECT_EQ(r.total(), 3);
                   })});
  // ---- codes 29, 31 to 34
  cases.push_back({"searchable channels", 29, nullptr,
                   Expect<OV_SelectChannel_Reply>([](const OV_SelectChannel_Reply& r) {
                     EXPECT_THAT(r.channels(),
                                 ElementsAre("marendi-mitv", "marendi-letv", "marendi-hisense"));
                   })});
  {
    auto request = std::make_shared<OV_CardQuery_Request>();
    // An empty request filters nothing, so all three cards come back.
    cases.push_back({"all cards", 31, request,
                     Expect<OV_CardQuery_Reply>([](const OV_CardQuery_Reply& r) {
                       EXPECT_EQ(r.result(), "0");
                       EXPECT_THAT(r.card_numbers(), ElementsAre("C001", "C002", "C003"));
                       // C002 was stored without a state and is reported as 未使用; cards never
                       // activated have empty activation times.
                       EXPECT_THAT(r.use_states(), ElementsAre("已激活", "未使用", "已弃用"));
                       EXPECT_THAT(r.activate_times(), ElementsAre("2014-03-05 10:00:00", "", ""));
                       // Creator and creation time come from each card's batch: C003's batch
                       // B2014-002 was made by carol on 3/2.
                       EXPECT_THAT(r.creators(), ElementsAre("admin", "admin", "carol"));
                       EXPECT_EQ(r.create_times(2), "2014-03-02 09:00:00");
                       EXPECT_EQ(r.batch_numbers_size(), 3);
                       EXPECT_EQ(r.serial_numbers_size(), 3);
                       EXPECT_EQ(r.card_types_size(), 3);
                       EXPECT_EQ(r.activate_user_ids_size(), 3);
                     })});
    auto unused = std::make_shared<OV_CardQuery_Request>();
    // Both filters must hold: C001 shares the batch but is 已激活, and C003 is in the other batch.
    unused->set_state("未使用");
    unused->set_batch("B2014-001");
    cases.push_back({"cards by state and batch", 31, unused,
                     Expect<OV_CardQuery_Reply>([](const OV_CardQuery_Reply& r) {
                       EXPECT_THAT(r.card_numbers(), ElementsAre("C002"));
                     })});
  }
  {
    auto request = std::make_shared<OV_BindPhoneInfo_Request>();
    request->set_bind_mode(2);
    request->set_from_date("2014/3/1");
    request->set_to_date("2014/3/31");
    cases.push_back({"phone unbindings echo the mode", 32, request,
                     Expect<OV_BindPhoneInfo_Reply>([](const OV_BindPhoneInfo_Reply& r) {
                       // Mode 2 selects unbindings only, the reply echoes the mode, and the
                       // channel comes from 10002's user row.
                       EXPECT_EQ(r.result(), "0");
                       EXPECT_EQ(r.bind_mode(), 2);
                       EXPECT_THAT(r.user_ids(), ElementsAre("10002"));
                       EXPECT_THAT(r.channels(), ElementsAre("marendi-letv"));
                       EXPECT_THAT(r.phones(), ElementsAre("13900000002"));
                       EXPECT_THAT(r.descriptions(), ElementsAre("解绑"));
                     })});
    auto bad = std::make_shared<OV_BindPhoneInfo_Request>(*request);
    bad->set_bind_mode(3);
    cases.push_back({"phone bindings with a bad mode", 32, bad, FailsWith("绑定类型错误")});
  }
  cases.push_back({"card batches", 33, nullptr,
                   Expect<OV_GetBaseInfo_Reply>([](const OV_GetBaseInfo_Reply& r) {
                     EXPECT_THAT(r.batches(), ElementsAre("B2014-001", "B2014-002"));
                   })});
  cases.push_back({"monitors", 34, nullptr,
                   Expect<OV_ServerSystemInfo_Reply>([](const OV_ServerSystemInfo_Reply& r) {
                     EXPECT_EQ(r.result(), "0");
                     ASSERT_EQ(r.records_size(), 2);
                     EXPECT_EQ(r.records(0).information(), "FPS:120,Players:35");
                     EXPECT_EQ(r.records(0).remark(), "主服");
                     EXPECT_EQ(r.records(0).error_flag(), 0u);
                     // The second monitor's stored flag 1 comes back nonzero, and the first
                     // monitor's unset flag comes back as 0.
                     EXPECT_NE(r.records(1).error_flag(), 0u);
                   })});
  return cases;
}

// All tests of the suite share one RunningServer, started before the first test and released after
// the last; each test opens its own client and logs in.
class QueryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_server = std::make_unique<RunningServer>(); }
  static void TearDownTestSuite() { s_server.reset(); }
  static std::unique_ptr<RunningServer> s_server;
};
std::unique_ptr<RunningServer> QueryTest::s_server;

TEST_F(QueryTest, EveryTypeCodeIsAnsweredFromTheDatabase) {
  TestClient client(s_server->port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  // Each case is one Send followed by one Receive on the same connection, so replies pair with
  // their requests; a missing reply ends the test, as later replies could no longer be matched.
  for (const QueryCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    client.Send(c.type, c.request.get());
    const auto reply = client.Receive();
    ASSERT_TRUE(reply) << "no reply";
    // Replies carry the type code of their request, error replies included.
    EXPECT_EQ(reply->type, c.type);
    c.check(reply->body);
  }
}

// Type 1 announces product 2 on this connection and no reply to it is read; the pay query then
// drops the product-1 row, so 155 - 30 = 125 and 10004 leaves the user list.
TEST_F(QueryTest, AnnouncedProductNarrowsPayRecords) {
  TestClient client(s_server->port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  orvane::OV_SendProductType product;
  product.set_product(2);
  client.Send(1, &product);
  const auto reply = client.Call<orvane::OV_Payment_Pay_Reply>(2, Pay("2014/3/5", "2014/3/7").get());
  EXPECT_EQ(reply.deal_amount(), 125);
  EXPECT_THAT(reply.user_ids(), ElementsAre("10001", "10002", "10001"));
}

TEST_F(QueryTest, UnknownTypeCodesGetAnErrorReplyOfTheirCode) {
  TestClient client(s_server->port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  // These are codes in gaps between served ones, just past the last, negative and very large; each
  // goes out with an empty body and comes back with its own code.
  for (const std::int32_t type : {0, 6, 9, 25, 35, -1, 1 << 30}) {
    client.Send(type);
    const auto reply = client.Receive();
    ASSERT_TRUE(reply) << type;
    EXPECT_EQ(reply->type, type);
    FailsWith("未知请求")(reply->body);
  }
}

TEST_F(QueryTest, UndecodableBodyGetsAnErrorReply) {
  TestClient client(s_server->port());
  ASSERT_TRUE(Login(client, kOperator, kOperatorPassword).accepted());
  // The frame is built by hand so that the type-2 body can be bytes that do not parse as a pay
  // request.
  CCmdOrvaneRequest request;
  request.SetType(2);
  request.Body().Assign("\xff\xff\xff\xff garbage");
  CCmdPackager payload;
  request.Write(&payload);
  std::string frame;
  vexo::net::AppendFrame(frame, CCmdOrvaneRequest::kCommandId, payload.bytes());
  client.SendRaw(frame);
  const auto reply = client.Receive();
  ASSERT_TRUE(reply);
  orvane::OV_Payment_Pay_Reply pay;
  // The error comes back in the shape of the pay reply: result 请求格式错误 and no rows.
  ASSERT_TRUE(pay.ParseFromString(reply->body));
  EXPECT_EQ(pay.result(), "请求格式错误");
  EXPECT_EQ(pay.dates_size(), 0);
}

}  // namespace
}  // namespace orvane::server::testing
