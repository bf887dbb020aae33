/*
 * Builds a demo statistics database from a seeded random generator. CreateDemoDatabase checks its
 * options, has DemoWriter fill a fresh FixtureDatabase inside InTransaction, then reopens the file
 * to add an optional operator account and run ANALYZE. DemoWriter covers kDays days ending at
 * lastDay and draws every random value from one mt19937_64, so with a nonzero lastDay the same
 * seed and scale give the same rows. Write runs its steps in a fixed order, because later steps
 * pick players from m_players, which AddPlayers fills.
 */
#include "server/demo/DemoData.h"

#include <array>
#include <random>
#include <stdexcept>
#include <vector>

#include "server/auth/Accounts.h"
#include "server/auth/Passwords.h"
#include "server/storage/Dates.h"
#include "server/storage/SqliteDatabase.h"
#include "server/testing/FixtureDatabase.h"

namespace orvane::server {
namespace {

// Each run spans 90 days. The per-scale counts multiply with options.scale, so scale 2 writes
// 12000 users and keeps paying until 200000 payments by non-test players exist.
constexpr int kDays = 90;
constexpr std::int64_t kPaymentsPerScale = 100000;
constexpr std::int64_t kUsersPerScale = 6000;

struct Weighted {
  const char* name;
  int weight;
};

// The weights sum to 100, so each one is the percentage of players on that channel. AddOnline and
// AddCompetition also use them as relative sizes, with 35 as the reference.
constexpr std::array<Weighted, 6> kChannels = {{{"marendi-mitv", 35},
                                                {"marendi-letv", 25},
                                                {"marendi-hisense", 20},
                                                {"marendi-tcl", 8},
                                                {"marendi-skyworth", 7},
                                                {"marendi-coocaa", 5}}};

struct Item {
  const char* name;
  std::int64_t price;
  int weight;
};

// The Pel5 items in the pay-preference order, cheap ones bought most.
constexpr std::array<Item, 12> kPel5Items = {{{"1000钻石", 100, 4},
                                              {"100钻石", 10, 30},
                                              {"10钻石", 1, 40},
                                              {"20钻石", 2, 30},
                                              {"50钻石", 5, 30},
                                              {"500钻石", 50, 8},
                                              {"VIP月卡半价", 15, 20},
                                              {"VIP月卡买二赠一", 30, 8},
                                              {"VIP套餐赠送小米体感遥控器", 150, 2},
                                              {"VIP套餐B赠送小米蓝牙手柄", 150, 2},
                                              {"终生VIP套餐赠送乐视体感摄像头", 799, 1},
                                              {"VIP套餐赠送乐视超级遥控器3", 150, 2}}};
constexpr std::array<Item, 3> kPel4Items = {{{"VIP", 30, 3}, {"钻石", 10, 6}, {"体力", 2, 4}}};

constexpr std::array<const char*, 4> kPayMethods = {"支付宝", "微信支付", "银联", "话费支付"};
constexpr std::array<const char*, 10> kRegions = {"北京", "上海", "广东", "浙江", "江苏",
                                                  "四川", "湖北", "山东", "河南", "福建"};
constexpr std::array<const char*, 6> kDevices = {"MiTV3", "MiBox3", "LeTV S50",
                                                 "Hisense K370", "TCL A730", "Skyworth G7"};
constexpr std::array<const char*, 8> kNickStarts = {"快乐", "飞翔", "无敌", "小小",
                                                    "星空", "闪电", "勇敢", "沉默"};
constexpr std::array<const char*, 8> kNickEnds = {"玩家", "战士", "猎人", "小猫",
                                                  "少年", "骑士", "大侠", "法师"};
constexpr std::array<std::int32_t, 13> kFunnelCodes = {614, 615, 630, 631, 801, 802, 803,
                                                       804, 805, 821, 822, 823, 881};

struct Player {
  std::string id;
  std::string nickname;
  const char* channel;
  const char* device;
  const char* region;
  bool test;
};

class DemoWriter {
 public:
  // m_random is seeded from options.seed. m_options is held by reference, so the options must
  // outlive the writer.
  DemoWriter(FixtureDatabase& db, const DemoOptions& options)
      : m_db(db), m_options(options), m_random(options.seed) {
    // lastDay 0 means today in local time. Days are counted in whole days since the epoch, so
    // firstDay = lastDay − 89 covers exactly kDays days, both ends included.
    m_lastDay = options.lastDay != 0 ? options.lastDay : LocalNowSeconds() / kSecondsPerDay;
    m_firstDay = m_lastDay - kDays + 1;
  }

  DemoSummary Write() {
    AddConditions();
    AddPlayers();
    AddPayments();
    AddOtherRecords();
    AddOnline();
    AddCards();
    AddCompetition();
    AddFunnels();
    AddMonitors();
    return m_summary;
  }

 private:
  // Draws a value in [0, n) by modulo; n 0 returns 0 without a draw, which avoids a division by
  // zero on an empty range.
  std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : m_random() % n; }
  // Chance(30) is true when a draw from 0 to 99 is below 30, which happens for about 30 percent of
  // calls.
  bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& values) {
    return values[Below(N)];
  }
  template <typename T, std::size_t N>
  const T& PickWeighted(const std::array<T, N>& values) {
    int total = 0;
    for (const auto& value : values) total += value.weight;
    int roll = static_cast<int>(Below(total));
    for (const auto& value : values) {
      if ((roll -= value.weight) < 0) return value;
    }
    return values[0];
  }
  // A random day from firstDay through lastDay.
  std::int64_t Day() { return m_firstDay + static_cast<std::int64_t>(Below(kDays)); }
  // Evenings are busiest: half the events fall between 18:00 and 24:00.
  std::string TimeOn(std::int64_t day) {
    // Half the time the second is drawn from 18:00 to 24:00 and otherwise from the whole day, so
    // about 62.5 percent of events land in the evening.
    const std::int64_t second = Chance(50) ? 18 * 3600 + Below(6 * 3600) : Below(kSecondsPerDay);
    return FormatDateTime(day * kSecondsPerDay + second);
  }
  std::string AnyTime() { return TimeOn(Day()); }
  const Player& AnyPlayer() { return m_players[Below(m_players.size())]; }
  // Payers are a minority who buy again and again.
  const Player& Payer() { return m_players[Below(m_players.size() / 5 + 1)]; }
  // Adds to the row total in the summary; each caller passes its own tally of the rows it wrote.
  void Count(std::int64_t rows = 1) { m_summary.rows += rows; }

  // Registers the values the filter lists offer; the pel2 and pel3 channels here are the same ones
  // AddOtherRecords writes title payments for.
  void AddConditions() {
    using Kind = FixtureDatabase::ConditionKind;
    for (const auto& channel : kChannels) m_db.AddSearchChannel(channel.name);
    for (const char* value : {"pel2-mitv", "pel2-letv"}) m_db.AddConditionValue(Kind::kPel2Channels, value);
    for (const char* value : {"pel3-mitv", "pel3-hisense"}) m_db.AddConditionValue(Kind::kPel3Channels, value);
    for (const auto& channel : kChannels) m_db.AddConditionValue(Kind::kPel4Channels, channel.name);
    for (const auto& item : kPel4Items) m_db.AddConditionValue(Kind::kPel4Items, item.name);
    for (const auto& item : kPel5Items) m_db.AddConditionValue(Kind::kPel5Items, item.name);
    for (const char* value : {"月卡", "钻石", "礼包"}) m_db.AddConditionValue(Kind::kPel2Pel3Items, value);
    for (const char* value : {"6", "15", "30", "68"}) {
      m_db.AddConditionValue(Kind::kPel2Prices, value);
      m_db.AddConditionValue(Kind::kPel3Prices, value);
    }
  }

  void AddPlayers() {
    // Ids run upward from 100001 in order, so they are unique, and AnyPlayer and Payer can pick
    // players by position.
    const std::int64_t count = kUsersPerScale * m_options.scale;
    for (std::int64_t i = 0; i < count; ++i) {
      // 6 percent of players get an empty nickname, and 1 percent are test players.
      Player player{std::to_string(100001 + i),
                    Chance(6) ? std::string() : std::string(Pick(kNickStarts)) + Pick(kNickEnds) +
                                                    std::to_string(Below(1000)),
                    PickWeighted(kChannels).name, Pick(kDevices), Pick(kRegions), Chance(1)};
      // A third of the players joined during the 90 days, the rest before.
      const std::int64_t createdDay = Chance(33) ? Day() : m_firstDay - 1 - Below(400);
      m_db.AddUser({.userId = player.id,
                    .nickname = player.nickname,
                    .channel = player.channel,
                    .createdAt = TimeOn(createdDay),
                    .test = player.test,
                    .clientVersion = Chance(70) ? "2.11" : "2.10",
                    .phoneBound = Chance(40),
                    .vip = Chance(15)});
      // Pushed after its user row is written, so index i of m_players holds id 100001 + i.
      m_players.push_back(std::move(player));
    }
    m_summary.users = count;
    Count(count);
  }

  // Each call picks a new pay method, so the shop entry, view, order and payment of one purchase
  // may name different methods.
  FixtureDatabase::PayEvent Event(const Player& player, const std::string& at, const Item& item,
                                  std::int32_t product) {
    return {.at = at,
            .userId = player.id,
            .item = item.name,
            .amount = item.price,
            .quantity = 1,
            .payMethod = Pick(kPayMethods),
            .deviceModel = player.device,
            .region = player.region,
            .product = product};
  }

  void AddPayments() {
    // wanted counts only payments by non-test players; with scale 1, the loop ends once 100000 of
    // them are written, and m_summary.payments also counts test payers' payments.
    const std::int64_t wanted = kPaymentsPerScale * m_options.scale;
    std::int64_t real = 0;
    while (real < wanted) {
      const Player& player = Payer();
      // One payment in ten is a Pel4 item with product 1; the rest are Pel5 items with product 2.
      const bool pel4 = Chance(10);
      const Item& item = pel4 ? PickWeighted(kPel4Items) : PickWeighted(kPel5Items);
      const std::int32_t product = pel4 ? 1 : 2;
      const std::string at = AnyTime();
      // The funnel before the payment, written with the same minute.
      m_db.AddShopEntry(Event(player, at, item, product));
      // 40 percent of purchases get a second shop entry at an independently drawn time.
      if (Chance(40)) m_db.AddShopEntry(Event(player, AnyTime(), item, product));
      m_db.AddItemView(Event(player, at, item, product));
      m_db.AddSubmittedOrder(Event(player, at, item, product));
      Count(3);
      if (Chance(15)) {  // an order never paid
        m_db.AddSubmittedOrder(Event(player, AnyTime(), item, product));
        Count();
      }
      m_db.AddPayment(Event(player, at, item, product));
      Count();
      ++m_summary.payments;
      // Payer ignores the test flag, so test players can pay; their rows are written but do not
      // move the loop toward wanted.
      if (!player.test) ++real;
    }
  }

  void AddOtherRecords() {
    constexpr std::array<const char*, 5> kPurposes = {"购买道具", "抽奖", "复活", "解锁关卡",
                                                      "赠送好友"};
    // Per scale unit this function writes 20000 consumptions, 5000 title payments, 3000 gift
    // redemptions and 2300 phone bindings, which is the 30300 counted at the end.
    for (int i = 0; i < 20000 * m_options.scale; ++i) {
      const Player& player = AnyPlayer();
      // Amounts are multiples of 10 from 10 to 500.
      m_db.AddConsumption({.at = AnyTime(), .userId = player.id, .purpose = Pick(kPurposes),
                           .amount = static_cast<std::int64_t>(10 + Below(50) * 10)});
    }
    constexpr std::array<const char*, 4> kTitleChannels = {"pel2-mitv", "pel2-letv", "pel3-mitv",
                                                           "pel3-hisense"};
    constexpr std::array<std::int64_t, 4> kPrices = {6, 15, 30, 68};
    constexpr std::array<const char*, 3> kTitleItems = {"月卡", "钻石", "礼包"};
    for (int i = 0; i < 5000 * m_options.scale; ++i) {
      const std::size_t channel = Below(kTitleChannels.size());
      // Indices 0 and 1 are pel2 channels and get title 2; indices 2 and 3 are pel3 channels and
      // get title 3.
      m_db.AddTitlePayment({.at = AnyTime(), .title = channel < 2 ? 2 : 3,
                            .channel = kTitleChannels[channel], .item = Pick(kTitleItems),
                            .amount = Pick(kPrices)});
    }
    for (int i = 0; i < 3000 * m_options.scale; ++i) {
      const Player& player = AnyPlayer();
      const int kind = static_cast<int>(Below(3));
      // The kind decides the amount: kind 0 gives 100 or 500, kind 1 gives 7 or 30, and kind 2
      // gives 0. Card numbers are GC followed by 100000000000 + i, so they are distinct within a
      // run.
      m_db.AddGiftRedemption({.at = AnyTime(), .userId = player.id,
                              .cardKind = kind == 0 ? "钻石兑换卡" : kind == 1 ? "普通VIP兑换卡"
                                                                            : "永久VIP兑换卡",
                              .amount = kind == 0 ? (Chance(70) ? 100 : 500)
                                        : kind == 1 ? (Chance(60) ? 7 : 30)
                                                    : 0,
                              .cardNumber = "GC" + std::to_string(100000000000 + i),
                              .deviceModel = player.device, .region = player.region});
    }
    for (int i = 0; i < 2300 * m_options.scale; ++i) {
      const Player& player = AnyPlayer();
      // Every eighth entry (i divisible by 8) is a removal with mode 2; the rest are bindings with
      // mode 1.
      const bool removal = i % 8 == 0;
      // The phone is 1 followed by a number from 3000000000 to 8999999999, giving 11 digits.
      m_db.AddPhoneBinding({.at = AnyTime(), .userId = player.id, .phone = "1" +
                            std::to_string(3000000000 + Below(6000000000)), .mode = removal ? 2 : 1,
                            .description = removal ? "用户申请解绑" : "绑定成功"});
    }
    // Counted as one block rather than row by row, so this figure has to follow the four loop
    // bounds above.
    Count(30300 * m_options.scale);
  }

  // Every ten minutes per channel, a daily curve peaking in the evening.
  void AddOnline() {
    for (std::int64_t day = m_firstDay; day <= m_lastDay; ++day) {
      // A day has 144 ten-minute slots, and slot / 6 gives the hour.
      for (int slot = 0; slot < 144; ++slot) {
        const int hour = slot / 6;
        // Hours 19 to 22 get base 900, hours 8 to 18 get 450, and hours 0 to 7 get 120.
        const int base = hour >= 19 && hour <= 22 ? 900 : hour >= 8 ? 450 : 120;
        for (const auto& channel : kChannels) {
          // Scaled by channel weight against 35: at 21:00, the weight-7 channel gets 900 × 7 / 35
          // = 180 plus up to 59 of noise, then times scale.
          const std::int64_t online = (base * channel.weight / 35 + Below(60)) * m_options.scale;
          m_db.AddOnlineSample({.at = FormatDateTime(day * kSecondsPerDay + slot * 600),
                                .channel = channel.name, .online = online});
          Count();
        }
      }
    }
  }

  void AddCards() {
    constexpr std::array<const char*, 3> kKinds = {"钻石兑换卡", "普通VIP兑换卡", "永久VIP兑换卡"};
    for (int batch = 0; batch < 6; ++batch) {
      // Six batches two weeks apart, the first on firstDay and the last 70 days in.
      const std::int64_t created = m_firstDay + batch * 14;
      const std::string name = "PC" + FormatIsoDate(created) + "-" + std::to_string(batch + 1);
      m_db.AddCardBatch({.batch = name, .creator = batch % 2 ? "运营部" : "admin",
                         .createdAt = FormatDateTime(created * kSecondsPerDay + 10 * 3600)});
      // Each batch holds 40 to 99 cards.
      const int cards = 40 + static_cast<int>(Below(60));
      for (int card = 0; card < cards; ++card) {
        // States 0 to 4 are activated (50 percent), 5 to 8 unused, and 9 discarded.
        const int state = static_cast<int>(Below(10));
        const bool activated = state < 5;
        // The activation day falls up to 29 days after creation, capped at lastDay so it stays
        // inside the range.
        const std::int64_t activatedDay = std::min(m_lastDay, created + static_cast<std::int64_t>(Below(30)));
        // The number is K, then the batch digit, then 100000 + card × 7 + batch; the six-digit
        // tail after a one-digit batch keeps every number distinct.
        m_db.AddCard({.cardNumber = "K" + std::to_string(batch + 1) + std::to_string(100000 + card * 7 + batch),
                      .kind = kKinds[batch % 3],
                      .state = activated ? "已激活" : state < 9 ? "未使用" : "已弃用",
                      .activateUserId = activated ? AnyPlayer().id : "",
                      .activatedAt = activated ? TimeOn(activatedDay) : "",
                      .batch = name,
                      .serialNumber = "SN" + std::to_string(batch + 1) + "-" + std::to_string(card + 1)});
        Count();
      }
    }
  }

  void AddCompetition() {
    // Pairs of competition code and column count; each code gets that many values per channel and
    // per day.
    const std::vector<std::pair<std::int32_t, int>> kinds = {{16, 2}, {17, 4}, {18, 1}, {19, 6},
                                                             {21, 9}, {23, 4}, {24, 4}};
    for (std::int64_t day = m_firstDay; day <= m_lastDay; ++day) {
      for (const auto& channel : kChannels) {
        // Players per channel scale with weight over 10, so weight 35 gives 70 to 206.
        const std::int64_t players = (20 + Below(40)) * channel.weight / 10;
        for (const auto& [code, columns] : kinds) {
          std::vector<std::int64_t> values;
          for (int c = 0; c < columns; ++c) {
            // Values fall off column by column: with 4 columns and 100 players they are 100, 75,
            // 50 and 25, each plus up to 9 of noise.
            values.push_back(static_cast<std::int64_t>(players * (columns - c) / columns + Below(10)));
          }
          m_db.AddCompetitionDay({.code = code, .day = FormatIsoDate(day), .channel = channel.name,
                                  .values = values});
          Count();
        }
      }
    }
    // The first 300 × scale players each get 15 days of results.
    for (int i = 0; i < 300 * m_options.scale; ++i) {
      const Player& player = m_players[i % m_players.size()];
      for (int d = 0; d < 15; ++d) {
        // Entry d falls in the d-th six-day block back from lastDay, so the 15 entries cover the
        // last 90 days without repeating a day.
        m_db.AddCompetitionPlayer({.day = FormatIsoDate(m_lastDay - d * 6 - static_cast<int>(Below(6))),
                                   .userId = player.id, .score = static_cast<std::int64_t>(Below(3000)),
                                   .tickets = static_cast<std::int64_t>(Below(5)),
                                   .matches = static_cast<std::int64_t>(1 + Below(12))});
        Count();
      }
    }
  }

  void AddFunnels() {
    using Kind = FixtureDatabase::FunnelEventKind;
    for (const std::int32_t code : kFunnelCodes) {
      // 120 runs per scale unit for each of the 13 codes.
      for (int i = 0; i < 120 * m_options.scale; ++i) {
        const Player& player = AnyPlayer();
        const std::int64_t day = Day();
        // The start is before 20:00, and at most four steps of 30 to 329 seconds follow, so every
        // event of a run stays on the same day.
        std::int64_t second = day * kSecondsPerDay + Below(20 * 3600);
        auto add = [&](Kind kind, const char* detail) {
          m_db.AddFunnelEvent({.at = FormatDateTime(second), .userId = player.id,
                               .funnelCode = code, .kind = kind, .detail = detail});
          second += 30 + Below(300);
          Count();
        };
        add(Kind::kClick, "活动页入口");
        if (Chance(20)) add(Kind::kNoDeviceJump, "未检测到体感设备");
        if (Chance(20)) add(Kind::kNoStaminaJump, "体力不足");
        // 30 percent of runs stop after the click and the optional jumps, without an order.
        if (!Chance(70)) continue;
        add(Kind::kGeneratedOrder, "订单已生成");
        // Of the generated orders, 15 percent are cancelled, 10 percent of the rest fail, and the
        // remainder complete.
        if (Chance(15)) add(Kind::kCancelledOrder, "");
        else if (Chance(10)) add(Kind::kPayFailure, "");
        else add(Kind::kCompletedOrder, "0元支付完成");
      }
    }
  }

  void AddMonitors() {
    m_db.AddMonitor({.name = "GameServer-1", .information = "FPS:120,Players:356", .remark = "主游戏服"});
    m_db.AddMonitor({.name = "GameServer-2", .information = "FPS:118,Players:290", .remark = "备用游戏服"});
    m_db.AddMonitor({.name = "MatchServer", .information = "FPS:60,Players:88,Rooms:12",
                     .remark = "比赛服帧率过低"});
    m_db.AddMonitor({.name = "PayGateway", .information = "Orders:1520,Latency:35ms",
                     .remark = "支付网关"});
    // The only monitor written with errorFlag set.
    m_db.AddMonitor({.name = "StatServer", .information = "FPS:0,Players:0",
                     .remark = "进程无响应", .errorFlag = 1});
    Count(5);
  }

  FixtureDatabase& m_db;
  const DemoOptions& m_options;
  std::mt19937_64 m_random;
  std::int64_t m_firstDay = 0;
  std::int64_t m_lastDay = 0;
  std::vector<Player> m_players;
  DemoSummary m_summary;
};

}  // namespace

DemoSummary CreateDemoDatabase(const std::filesystem::path& file, const DemoOptions& options) {
  // Any existing path is refused, so a demo database is built only into a new file.
  if (std::filesystem::exists(file)) {
    throw std::runtime_error("refusing to overwrite existing file " + file.string());
  }
  if (options.scale < 1 || options.scale > 100) throw std::runtime_error("scale must be 1 to 100");
  // Name and password must be given together: both empty skips the account, and only one of them
  // is an error.
  if (options.accountName.empty() != options.accountPassword.empty()) {
    throw std::runtime_error("the demo account needs a name and a password");
  }
  DemoSummary summary;
  {
    // The block closes the FixtureDatabase before the file is reopened below through
    // SqliteDatabase.
    FixtureDatabase db(file);
    db.InTransaction([&] { summary = DemoWriter(db, options).Write(); });
  }
  auto database = SqliteDatabase::Open(file, SqliteDatabase::OpenMode::kExisting);
  auto connection = database->Acquire();
  if (!options.accountName.empty()) {
    // Hashed at the interactive cost, with channelAdmin true; SaveAccount replaces any account of
    // the same name.
    SaveAccount(*connection, Account{options.accountName, HashPassword(options.accountPassword),
                                     "超级管理员", true});
  }
  // ANALYZE gathers SQLite's table statistics for the query planner after the bulk load.
  connection->Execute("ANALYZE");
  return summary;
}

}  // namespace orvane::server
