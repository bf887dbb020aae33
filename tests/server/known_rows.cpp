// The known rows behind the expected figures of the query tests.

#include "ServerTestSupport.h"

namespace orvane::server::testing {

// Every figure the query tests expect is worked out from these rows, so adding, dropping or
// changing any row shifts expected totals in queries_test.cpp; the dates run from 2014-03-03 to
// 2014-03-10 so that range edges can be tested.
void AddKnownRows(FixtureDatabase& db) {
  using Db = FixtureDatabase;
  db.AddUser({.userId = "10001", .nickname = "小明", .channel = "marendi-mitv",
              .createdAt = "2014-03-03 10:00:00", .clientVersion = "2.1", .phoneBound = true});
  db.AddUser({.userId = "10002", .nickname = "小红", .channel = "marendi-letv",
              .createdAt = "2014-03-04 08:00:00", .vip = true});
  // A test account, left out unless a request asks for test accounts: 3/4 then counts one new
  // account, not two, and its payment and shop entry add to pay totals only with the test flag.
  db.AddUser({.userId = "10003", .nickname = "测试员", .channel = "marendi-mitv",
              .createdAt = "2014-03-04 09:00:00", .test = true});
  // An empty nickname comes back as an empty string, and creation at the last second of 3/6 still
  // counts as a new account of 3/6.
  db.AddUser({.userId = "10004", .nickname = "", .channel = "marendi-hisense",
              .createdAt = "2014-03-06 23:59:59"});

  // Completed payments; product 2 (Pel5) unless said otherwise.
  db.AddPayment({.at = "2014-03-04 23:59:59", .userId = "10001", .item = "50钻石", .amount = 5});
  db.AddPayment({.at = "2014-03-05 13:45:10", .userId = "10001", .item = "100钻石", .amount = 10,
                 .payMethod = "支付宝", .deviceModel = "MiTV3", .region = "北京"});
  db.AddPayment({.at = "2014-03-05 20:00:00", .userId = "10002", .item = "VIP月卡半价",
                 .amount = 15, .payMethod = "微信", .deviceModel = "S50", .region = "上海"});
  // The amount is the row's total, not a price per piece: deal totals add 100, not 200, while the
  // quantity 2 shows up only in the quantities list and the pay preference counts.
  db.AddPayment({.at = "2014-03-06 09:00:00", .userId = "10001", .item = "1000钻石",
                 .amount = 100, .quantity = 2});
  // The test account's payment falls exactly on 3/7 midnight, inside a range ending 3/7, and turns
  // the 3/5–3/7 deal total from 155 into 156 only with the test flag.
  db.AddPayment({.at = "2014-03-07 00:00:00", .userId = "10003", .item = "10钻石", .amount = 1});
  db.AddPayment({.at = "2014-03-08 00:00:00", .userId = "10002", .item = "100钻石", .amount = 10});
  // The only product-1 row: announcing product 2 drops it (155 becomes 125), and it alone makes up
  // the pay overview's A figures of 30.
  db.AddPayment({.at = "2014-03-05 12:00:00", .userId = "10004", .item = "VIP", .amount = 30,
                 .product = 1});
  // The funnel before them.
  db.AddShopEntry({.at = "2014-03-05 13:40:00", .userId = "10001"});
  // Two entries by one user make shop users 2 but shop count 3 in the default pay totals.
  db.AddShopEntry({.at = "2014-03-05 19:00:00", .userId = "10001"});
  db.AddShopEntry({.at = "2014-03-06 08:00:00", .userId = "10002"});
  db.AddShopEntry({.at = "2014-03-05 08:00:00", .userId = "10003"});
  db.AddItemView({.at = "2014-03-05 13:41:00", .userId = "10001", .item = "100钻石"});
  db.AddItemView({.at = "2014-03-05 19:50:00", .userId = "10002", .item = "VIP月卡半价"});
  db.AddItemView({.at = "2014-03-06 08:50:00", .userId = "10001", .item = "1000钻石"});
  db.AddSubmittedOrder({.at = "2014-03-05 13:44:00", .userId = "10001", .item = "100钻石",
                        .amount = 10});
  db.AddSubmittedOrder({.at = "2014-03-05 19:55:00", .userId = "10002", .item = "VIP月卡半价",
                        .amount = 15});
  // A second order by 10002 for the same item makes submits 4 entries by 2 users worth 140, or 30
  // in 2 entries when filtered to 10002.
  db.AddSubmittedOrder({.at = "2014-03-05 19:56:00", .userId = "10002", .item = "VIP月卡半价",
                        .amount = 15});
  db.AddSubmittedOrder({.at = "2014-03-06 08:55:00", .userId = "10001", .item = "1000钻石",
                        .amount = 100});

  db.AddConsumption({.at = "2014-03-05 10:00:00", .userId = "10001", .purpose = "购买道具",
                     .amount = 50});
  db.AddConsumption({.at = "2014-03-09 10:00:00", .userId = "10002", .purpose = "抽奖",
                     .amount = 20});
  // These match the code-12 price conditions 15 and 6: filtering by 15 keeps only the title-2 row,
  // and with no filter they total 21.
  db.AddTitlePayment({.at = "2014-03-05 10:00:00", .title = 2, .channel = "pel2-ch",
                      .item = "月卡", .amount = 15});
  db.AddTitlePayment({.at = "2014-03-06 10:00:00", .title = 3, .channel = "pel3-ch",
                      .item = "钻石", .amount = 6});

  db.AddGiftRedemption({.at = "2014-03-05 11:00:00", .userId = "10001", .cardKind = "钻石兑换卡",
                        .amount = 100, .cardNumber = "CARD-0001", .deviceModel = "MiTV3",
                        .region = "北京"});
  db.AddGiftRedemption({.at = "2014-03-06 11:00:00", .userId = "10002",
                        .cardKind = "普通VIP兑换卡", .amount = 30, .cardNumber = "CARD-0002"});
  db.AddGiftRedemption({.at = "2014-03-06 12:00:00", .userId = "10003",
                        .cardKind = "永久VIP兑换卡", .amount = 0, .cardNumber = "CARD-0003"});

  // Samples of the same time add over channels: 10:00 gives 150, 10:30 gives 300 and 22:00 gives
  // 30, so the day averages 480 / 3 = 160 with peak 300, and hour 10 averages 225.
  db.AddOnlineSample({.at = "2014-03-05 10:00:00", .channel = "marendi-mitv", .online = 100});
  db.AddOnlineSample({.at = "2014-03-05 10:00:00", .channel = "marendi-letv", .online = 50});
  db.AddOnlineSample({.at = "2014-03-05 10:30:00", .channel = "marendi-mitv", .online = 200});
  db.AddOnlineSample({.at = "2014-03-05 10:30:00", .channel = "marendi-letv", .online = 100});
  db.AddOnlineSample({.at = "2014-03-05 22:00:00", .channel = "marendi-mitv", .online = 30});

  // Mode 1 binds and mode 2 unbinds; a mode-2 query returns only 10002, with its channel taken
  // from the user row.
  db.AddPhoneBinding({.at = "2014-03-05 10:00:00", .userId = "10001", .phone = "13800000001",
                      .mode = 1, .description = "绑定成功"});
  db.AddPhoneBinding({.at = "2014-03-06 10:00:00", .userId = "10002", .phone = "13900000002",
                      .mode = 2, .description = "解绑"});

  db.AddCardBatch({.batch = "B2014-001", .creator = "admin", .createdAt = "2014-03-01 09:00:00"});
  db.AddCardBatch({.batch = "B2014-002", .creator = "carol", .createdAt = "2014-03-02 09:00:00"});
  // Cards take creator and creation time from their batch, so C001 and C002 show admin and C003
  // carol.
  db.AddCard({.cardNumber = "C001", .kind = "钻石兑换卡", .state = "已激活",
              .activateUserId = "10001", .activatedAt = "2014-03-05 10:00:00",
              .batch = "B2014-001", .serialNumber = "S1"});
  db.AddCard({.cardNumber = "C002", .kind = "普通VIP兑换卡", .batch = "B2014-001",
              .serialNumber = "S2"});
  db.AddCard({.cardNumber = "C003", .kind = "永久VIP兑换卡", .state = "已弃用",
              .batch = "B2014-002", .serialNumber = "S3"});

  // This insertion order is the order in which code 12 and code 29 list the channels.
  for (const char* channel : {"marendi-mitv", "marendi-letv", "marendi-hisense"}) {
    db.AddSearchChannel(channel);
  }
  db.AddConditionValue(Db::ConditionKind::kPel2Channels, "pel2-ch");
  db.AddConditionValue(Db::ConditionKind::kPel3Channels, "pel3-ch");
  db.AddConditionValue(Db::ConditionKind::kPel4Items, "VIP");
  db.AddConditionValue(Db::ConditionKind::kPel4Items, "钻石");
  db.AddConditionValue(Db::ConditionKind::kPel2Prices, "15");
  db.AddConditionValue(Db::ConditionKind::kPel3Prices, "6");

  db.AddMonitor({.name = "GameServer-1", .information = "FPS:120,Players:35", .remark = "主服"});
  db.AddMonitor({.name = "GameServer-2", .information = "FPS:50", .errorFlag = 1});

  db.AddCompetitionDay({.code = 16, .day = "2014-03-05", .channel = "marendi-mitv", .values = {5, 2}});
  db.AddCompetitionDay({.code = 16, .day = "2014-03-05", .channel = "marendi-letv", .values = {3, 1}});
  db.AddCompetitionDay({.code = 16, .day = "2014-03-06", .channel = "marendi-mitv", .values = {4, 4}});
  db.AddCompetitionDay({.code = 17, .day = "2014-03-05", .channel = "marendi-mitv",
                        .values = {10, 5, 7, 3}});
  db.AddCompetitionDay({.code = 17, .day = "2014-03-05", .channel = "marendi-letv",
                        .values = {20, 6, 9, 5}});
  db.AddCompetitionDay({.code = 21, .day = "2014-03-05", .channel = "marendi-mitv",
                        .values = {10, 30, 8, 4, 1, 2, 8, 10, 9}});
  db.AddCompetitionDay({.code = 21, .day = "2014-03-10", .channel = "marendi-mitv",
                        .values = {7, 20, 5, 3, 0, 1, 6, 7, 7}});
  // For 10001, tickets and matches add over the two days (2 + 1 = 3, 3 + 2 = 5), while the
  // expected score is 70, not 120.
  db.AddCompetitionPlayer({.day = "2014-03-05", .userId = "10001", .score = 50, .tickets = 2,
                           .matches = 3});
  db.AddCompetitionPlayer({.day = "2014-03-06", .userId = "10001", .score = 70, .tickets = 1,
                           .matches = 2});
  db.AddCompetitionPlayer({.day = "2014-03-05", .userId = "10002", .score = 60, .tickets = 4,
                           .matches = 6});

  using Kind = Db::FunnelEventKind;
  // In funnel 614, 10001 clicks, generates an order and fails to pay, while 10002 only clicks; the
  // click's detail is appended to its time in the reply details.
  db.AddFunnelEvent({.at = "2014-03-05 10:00:00", .userId = "10001", .funnelCode = 614,
                     .kind = Kind::kClick, .detail = "入口A"});
  db.AddFunnelEvent({.at = "2014-03-05 10:01:00", .userId = "10001", .funnelCode = 614,
                     .kind = Kind::kGeneratedOrder});
  db.AddFunnelEvent({.at = "2014-03-05 10:02:00", .userId = "10001", .funnelCode = 614,
                     .kind = Kind::kPayFailure});
  db.AddFunnelEvent({.at = "2014-03-05 11:00:00", .userId = "10002", .funnelCode = 614,
                     .kind = Kind::kClick});
  // Same user and time as the previous row but funnel 615, so a query per funnel code must keep
  // the two apart.
  db.AddFunnelEvent({.at = "2014-03-05 11:00:00", .userId = "10002", .funnelCode = 615,
                     .kind = Kind::kClick});
}

}  // namespace orvane::server::testing
