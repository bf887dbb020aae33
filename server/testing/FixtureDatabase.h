#pragma once
// A statistics database filled with known rows, for tests that check what
// the server answers or what the client shows.
//
// Every helper takes a plain struct, so a test reads like the row it adds:
//
//   FixtureDatabase db(dir / "stats.db");
//   db.AddAccount("alice", "secret", "超级管理员", /*channelAdmin=*/true);
//   db.AddPayment({.at = "2014-03-05 13:45:10", .userId = "10001", .nickname = "小明",
//                  .channel = "marendi-mitv", .item = "100钻石", .amount = 10});
//
// Times are texts: "2014-03-05 13:45:10", "2014-03-05" (midnight) or the
// client's "2014/3/5". They are the servers' local wall-clock times. A bad
// time text throws std::invalid_argument.
//
// Helpers that name a player (userId with nickname/channel/test) add the
// player when missing and otherwise overwrite the non-empty fields given.
// Players added that way are dated 1970-01-01, so they never count as new
// accounts; AddUser places a player's creation day explicitly.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane::server {

class Database;
class SqlConnection;

class FixtureDatabase {
 public:
  /// A player (users table): new accounts per day, funnel player columns.
  struct User {
    std::string userId{};
    std::string nickname{};
    std::string channel{};
    std::string createdAt = "1970-01-01";
    bool test = false;  ///< test accounts count only when a query asks for them
    std::string clientVersion{};
    bool phoneBound = false;
    bool vip = false;
  };

  /// One step of the pay funnel (pay query, code 2; overview 15; preference 27).
  /// product: 1 Pel4 (overview product A), 2 Pel5 (product B, the client's
  /// default). Only completed payments carry amounts into the replies' rows.
  struct PayEvent {
    std::string at{};
    std::string userId{};
    std::string nickname{};
    std::string channel{};
    std::string item{};
    std::int64_t amount = 0;  ///< whole yuan
    std::int64_t quantity = 1;
    std::string payMethod{};
    std::string deviceModel{};
    std::string region{};
    std::int32_t product = 2;
    bool test = false;
  };

  /// Code 3.
  struct Consumption {
    std::string at{};
    std::string userId{};
    std::string nickname{};
    std::string purpose{};
    std::int64_t amount = 0;
  };

  /// Code 4: payments of the titles Pel2 (title 2) and Pel3 (title 3).
  struct TitlePayment {
    std::string at{};
    std::int32_t title = 2;
    std::string channel{};
    std::string item{};
    std::int64_t amount = 0;  ///< also the price the request filters on
  };

  /// Code 5. cardKind "钻石兑换卡" (amount: diamonds), "永久VIP兑换卡" or
  /// "普通VIP兑换卡" (amount: VIP days).
  struct GiftRedemption {
    std::string at{};
    std::string userId{};
    std::string nickname{};
    std::string channel{};
    std::string cardKind{};
    std::int64_t amount = 0;
    std::string cardNumber{};
    std::string deviceModel{};
    std::string region{};
    bool test = false;
  };

  /// Codes 10 and 11: players online on one channel at one moment. A day's
  /// average and peak, and an hour's count (the mean), are taken over the
  /// per-moment sums of the channels asked for.
  struct OnlineSample {
    std::string at{};
    std::string channel{};
    std::int64_t online = 0;
  };

  /// Code 32. mode 1 binding, 2 removal.
  struct PhoneBinding {
    std::string at{};
    std::string userId{};
    std::string channel{};
    std::string phone{};
    std::int32_t mode = 1;
    std::string description{};
  };

  /// Codes 31 and 33. Batches are listed in the order they were added.
  struct CardBatch {
    std::string batch{};
    std::string creator{};
    std::string createdAt = "1970-01-01";
  };
  /// state "未使用", "已激活" or "已弃用"; activatedAt empty when not activated.
  struct Card {
    std::string cardNumber{};
    std::string kind{};
    std::string state = "未使用";
    std::string activateUserId{};
    std::string activatedAt{};
    std::string batch{};  ///< must name a batch added before
    std::string serialNumber{};
  };

  /// Code 34. information like "FPS:120,Players:35"; errorFlag 0 healthy.
  struct Monitor {
    std::string name{};
    std::string information{};
    std::string remark{};
    std::uint32_t errorFlag = 0;
  };

  /// Codes 16 to 19, 21, 23, 24: one day of one channel. values are the
  /// reply's number columns in order (e.g. code 16: shop-jump users, paying
  /// users). Over several channels columns add up, except the "most by one"
  /// and "highest" columns (17: column 2; 18: column 0; 21: columns 2, 3),
  /// which take the maximum, and 17's column 3 (mean gained), the mean.
  /// Code 20 sums code 21's column 0 per Monday-to-Sunday week.
  struct CompetitionDay {
    std::int32_t code = 16;
    std::string day{};
    std::string channel{};
    std::vector<std::int64_t> values{};
  };

  /// Code 22: one player's day. The reply shows per player the best score
  /// and the sums of tickets and matches over the range.
  struct CompetitionPlayer {
    std::string day{};
    std::string userId{};
    std::string nickname{};
    std::string channel{};
    std::int64_t score = 0;
    std::int64_t tickets = 0;
    std::int64_t matches = 0;
  };

  /// Code 26 events. detail, when given, follows the event time in the
  /// reply's detail lists ("2014-03-05 13:45:10 detail").
  enum class FunnelEventKind {
    kNoDeviceJump = 0,
    kNoStaminaJump = 1,
    kPayFailure = 2,
    kCancelledOrder = 3,
    kClick = 4,
    kGeneratedOrder = 5,
    kCompletedOrder = 6,
  };
  struct FunnelEvent {
    std::string at{};
    std::string userId{};
    std::string nickname{};
    std::string channel{};
    std::int32_t funnelCode = 614;
    FunnelEventKind kind = FunnelEventKind::kClick;
    std::string detail{};
  };

  /// Lists of the query-condition reply (code 12), in its order. The Pel5
  /// channel list is the searchable channels (AddSearchChannel).
  enum class ConditionKind {
    kPel2Channels = 0,
    kPel3Channels = 1,
    kPel4Channels = 2,
    kPel4Items = 4,
    kPel5Items = 5,
    kPel2Pel3Items = 6,
    kPel2Prices = 7,
    kPel3Prices = 8,
  };

  /// Creates the file (and its schema) or opens an existing one.
  explicit FixtureDatabase(std::filesystem::path file);
  ~FixtureDatabase();
  FixtureDatabase(const FixtureDatabase&) = delete;
  FixtureDatabase& operator=(const FixtureDatabase&) = delete;

  const std::filesystem::path& path() const { return m_file; }

  /// An operator account. The hash uses libsodium's cheapest Argon2id cost
  /// so tests log in fast; real accounts come from `orvane-server account`.
  void AddAccount(const std::string& name, const std::string& password,
                  const std::string& privilege, bool channelAdmin);
  /// Runs any statement (no parameters) on the database.
  void Execute(const std::string& sql);
  /// Runs work inside one transaction: thousands of rows in well under a second.
  void InTransaction(const std::function<void()>& work);

  void AddUser(const User& user);
  void AddShopEntry(const PayEvent& event);
  void AddItemView(const PayEvent& event);
  void AddSubmittedOrder(const PayEvent& event);
  void AddPayment(const PayEvent& event);  ///< a completed payment
  void AddConsumption(const Consumption& row);
  void AddTitlePayment(const TitlePayment& row);
  void AddGiftRedemption(const GiftRedemption& row);
  void AddOnlineSample(const OnlineSample& row);
  void AddPhoneBinding(const PhoneBinding& row);
  void AddCardBatch(const CardBatch& row);
  void AddCard(const Card& row);
  void AddSearchChannel(const std::string& name);
  void AddConditionValue(ConditionKind kind, const std::string& value);
  void AddMonitor(const Monitor& row);
  void AddCompetitionDay(const CompetitionDay& row);
  void AddCompetitionPlayer(const CompetitionPlayer& row);
  void AddFunnelEvent(const FunnelEvent& row);

 private:
  void AddPayEvent(const PayEvent& event, std::int64_t stage);
  void TouchUser(const std::string& userId, const std::string& nickname,
                 const std::string& channel, bool test);
  SqlConnection& Connection();

  std::filesystem::path m_file;
  std::unique_ptr<Database> m_database;
  struct Held;
  std::unique_ptr<Held> m_held;
};

}  // namespace orvane::server
