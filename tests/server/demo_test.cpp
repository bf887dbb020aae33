// The demo database answers every query kind with data, and the pay query
// over its 90 days returns 100,000 rows.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/demo/DemoData.h"
#include "server/storage/Dates.h"

namespace orvane::server::testing {
namespace {

// Builds a demo database ending 2014/6/30 and serves it from a server started directly. The test
// then logs in with the demo account and checks that each query code answers with some data.
TEST(DemoTest, EveryQueryKindHasData) {
  spdlog::set_level(spdlog::level::warn);
  TempDir dir;
  DemoOptions options;
  options.lastDay = *ParseClientDate("2014/6/30");
  options.accountName = "demo";
  options.accountPassword = "demo1234";
  const auto summary = CreateDemoDatabase(dir.path() / "demo.db", options);
  EXPECT_GE(summary.payments, 100000);
  // The database file now exists, so creating it again throws instead of adding to it.
  EXPECT_THROW(CreateDemoDatabase(dir.path() / "demo.db", options), std::runtime_error);

  ServerConfig config;
  config.databasePath = (dir.path() / "demo.db").string();
  config.threads = 2;
  StatisticsServer server(config);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  // The client connects to the port the started server reports.
  TestClient client(server.Port());
  ASSERT_TRUE(Login(client, "demo", "demo1234").accepted());

  // The last day minus 89 is 2014/4/2, and 2014/4/2 through 2014/6/30 is 29 + 31 + 30 = 90 days,
  // both ends included.
  const std::string first = FormatClientDate(options.lastDay - 89);
  const std::string last = FormatClientDate(options.lastDay);
  orvane::OV_Payment_Pay_Request pay;
  pay.set_mode(10000);
  pay.set_from_date(first);
  pay.set_to_date(last);
  pay.set_test_flag(-1);
  const auto payReply = client.Call<orvane::OV_Payment_Pay_Reply>(2, &pay);
  // Each of the 100000 payments over the range comes back as its own entry with its own date.
  EXPECT_EQ(payReply.deal_entries(), 100000);
  EXPECT_EQ(payReply.dates_size(), 100000);
  // The shop count must exceed the number of deal entries in the demo data.
  EXPECT_GT(payReply.shop_count(), payReply.deal_entries());

  orvane::OV_GiftCard_Request gift;
  gift.set_mode(10000);
  gift.set_from_date(first);
  gift.set_to_date(last);
  gift.set_test_flag(-1);
  EXPECT_GT(client.Call<orvane::OV_GiftCard_Reply>(5, &gift).dates_size(), 0);

  orvane::OV_Payment_Consumption_Request consumption;
  consumption.set_mode(10000);
  consumption.set_from_date(first);
  consumption.set_to_date(last);
  EXPECT_GT(client.Call<orvane::OV_Payment_Consumption_Reply>(3, &consumption).row_count(), 0);

  orvane::OV_Pel2Pel3_Pay_Request titles;
  titles.set_mode(10000);
  titles.set_from_date(first);
  titles.set_to_date(last);
  EXPECT_GT(client.Call<orvane::OV_Pel2Pel3_Pay_Reply>(4, &titles).row_count(), 0);

  orvane::OV_OnlineQuery_DaysOnline_Request days;
  days.set_start_date(first);
  days.set_day_count(90);
  const auto online = client.Call<orvane::OV_OnlineQuery_DaysOnline_Reply>(10, &days);
  // One peak per requested day, so index 89 is the last day, 2014/6/30.
  ASSERT_EQ(online.peaks_size(), 90);
  EXPECT_GT(online.peaks(89), 0);

  orvane::OV_OnlineQuery_Hours24Online_Request hours;
  hours.set_day(last);
  EXPECT_GT(client.Call<orvane::OV_OnlineQuery_Hours24Online_Reply>(11, &hours).counts(20), 0);

  const auto conditions = client.Call<orvane::OV_QueryCondition_Reply>(12);
  EXPECT_GT(conditions.pel5_channels_size(), 2);
  EXPECT_GT(conditions.pel3_prices_size(), 0);

  orvane::OV_OverviewPay_Request overview;
  overview.set_today(last);
  // The month window starts on 2014/6/1 and covers 30 days, so it ends on the same last day.
  overview.set_month_start("2014/6/1");
  overview.set_month_days(30);
  const auto figures = client.Call<orvane::OV_OverviewPay_Reply>(15, &overview);
  EXPECT_GT(figures.a_amounts(2), 0.0f);
  EXPECT_GT(figures.b_amounts(2), 0.0f);

  orvane::OV_ZEFRA_Pay_Request competition;
  competition.set_start_date(first);
  competition.set_day_count(90);
  EXPECT_GT(client.Call<orvane::OV_ZEFRA_Pay_Reply>(16, &competition).shop_jump_users(0), 0);
  EXPECT_GT(client.Call<orvane::OV_ZEFRA_Overview_Reply>(20).weekly_participants_size(), 0);
  orvane::OV_Statistical_Request players;
  players.set_start_date(first);
  players.set_end_date(last);
  EXPECT_GT(client.Call<orvane::OV_ZEFRA_Statistical_Reply>(22, &players).ids_size(), 0);

  // Each funnel code is queried on its own, and a failure prints the code that returned no users.
  for (const int code : {614, 615, 630, 631, 801, 802, 803, 804, 805, 821, 822, 823, 881}) {
    orvane::OV_LingYuanGou_Request funnel;
    funnel.set_start_date(first);
    funnel.set_end_date(last);
    funnel.set_funnel_code(code);
    EXPECT_GT(client.Call<orvane::OV_LingYuanGou_Reply>(26, &funnel).user_ids_size(), 0) << code;
  }

  orvane::OV_OverviewPayPreference_Request preference;
  preference.set_today(last);
  preference.set_month_start("2014/6/1");
  preference.set_month_days(30);
  EXPECT_GT(client.Call<orvane::OV_OverviewPayPreference_Reply>(27, &preference).past30(2), 0);

  orvane::OV_NewAddAccount_Request accounts;
  accounts.set_start_date(first);
  accounts.set_day_count(90);
  EXPECT_GT(client.Call<orvane::OV_NewAddAccount_Reply>(28, &accounts).total(), 0);
  EXPECT_GT(client.Call<orvane::OV_SelectChannel_Reply>(29).channels_size(), 2);
  orvane::OV_CardQuery_Request cards;
  EXPECT_GT(client.Call<orvane::OV_CardQuery_Reply>(31, &cards).card_numbers_size(), 0);
  for (const int mode : {1, 2}) {
    orvane::OV_BindPhoneInfo_Request phones;
    phones.set_bind_mode(mode);
    phones.set_from_date(first);
    phones.set_to_date(last);
    EXPECT_GT(client.Call<orvane::OV_BindPhoneInfo_Reply>(32, &phones).phones_size(), 0);
  }
  EXPECT_GT(client.Call<orvane::OV_GetBaseInfo_Reply>(33).batches_size(), 0);
  // The monitoring reply must hold at least three records, and exactly one of them may carry a
  // nonzero error flag.
  const auto monitors = client.Call<orvane::OV_ServerSystemInfo_Reply>(34);
  int unhealthy = 0;
  for (const auto& record : monitors.records()) unhealthy += record.error_flag() != 0;
  EXPECT_GE(monitors.records_size(), 3);
  EXPECT_EQ(unhealthy, 1);
}

}  // namespace
}  // namespace orvane::server::testing
