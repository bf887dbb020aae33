// The senders of ToolClient: one per type code, each filling its request
// body in declaration order. Codes 6 to 9 and 25 are never sent.

#include "app/ToolClient.h"
#include "orvane.pb.h"
#include "platform/core/WideText.h"

namespace {

// Converts a possibly null wide text to UTF-8 for a request field. A null pointer becomes an empty
// string, so every sender accepts null for any text argument.
std::string Text(const wchar_t* text) { return vexo::ToUtf8(text ? text : L""); }

// Type codes of the catalogue.
enum TypeCode : std::int32_t {
  kProductType = 1,
  kPaymentPay = 2,
  kPaymentConsumption = 3,
  kPel2Pel3Pay = 4,
  kGiftCard = 5,
  kDaysOnline = 10,
  kHours24Online = 11,
  kQueryCondition = 12,
  kLogin = 13,
  kCheckVersion = 14,
  kOverviewPay = 15,
  kZefraPay = 16,
  kZefraMatchCoin = 17,
  kZefraCumulateScore = 18,
  kZefraGroup = 19,
  kZefraOverview = 20,
  kZefraEnter = 21,
  kZefraStatistical = 22,
  kZefraServerStress = 23,
  kZefraUserLoss = 24,
  kLingYuanGou = 26,
  kOverviewPayPreference = 27,
  kNewAddAccount = 28,
  kSelectChannel = 29,
  kHandleSelectChannel = 30,
  kCardQuery = 31,
  kBindPhoneInfo = 32,
  kGetBaseInfo = 33,
  kServerSystemInfo = 34,
};

// Second argument of Send. A busy request switches the main window into its busy state before the
// envelope goes out, whatever the send then returns. A not-busy request leaves the window as it
// is.
constexpr bool kBusy = true;
constexpr bool kNotBusy = false;

/// The seven competition and online requests that carry a range of whole days.
template <typename Request>
Request DayRange(const wchar_t* start, const wchar_t* channel, int dayCount) {
  // Builds the request shared by the senders that take a start text, a channel and a day count.
  // dayCount goes out unchecked, so a zero or negative count reaches the server as given.
  Request request;
  request.set_start_date(Text(start));
  request.set_channel(Text(channel));
  request.set_day_count(dayCount);
  return request;
}

/// The pay and gift-card requests share their fields.
template <typename Request>
Request PayLike(int mode, const wchar_t* from, const wchar_t* to, const wchar_t* userId,
                const wchar_t* channel, const wchar_t* item, int testFlag) {
  // The parameters arrive as mode, from, to, userId, but user_id is set before the dates. Protobuf
  // encodes fields by their number, so the order of the setters does not change the bytes sent.
  Request request;
  request.set_mode(mode);
  request.set_user_id(Text(userId));
  request.set_from_date(Text(from));
  request.set_to_date(Text(to));
  request.set_channel(Text(channel));
  request.set_item(Text(item));
  request.set_test_flag(testFlag);
  return request;
}

}  // namespace

bool ToolClient::SendProductType(int product) {
  orvane::OV_SendProductType request;
  request.set_product(product);
  // Sends only the product number and is not busy, so the main window is not switched.
  return Send(kProductType, kNotBusy, &request);
}

bool ToolClient::SendPaymentPay(int mode, const wchar_t* from, const wchar_t* to,
                                const wchar_t* userId, const wchar_t* channel,
                                const wchar_t* item, int testFlag) {
  // Pay and gift-card requests are filled by the same helper, so both carry identical fields with
  // identical meanings. Only the message type and the type code differ.
  const auto request = PayLike<orvane::OV_Payment_Pay_Request>(mode, from, to, userId, channel,
                                                               item, testFlag);
  return Send(kPaymentPay, kBusy, &request);
}

bool ToolClient::SendPaymentConsumption(int mode, const wchar_t* from, const wchar_t* to,
                                        const wchar_t* userId) {
  // The pay fields without channel, item or test flag: only mode, user id and the two dates.
  orvane::OV_Payment_Consumption_Request request;
  request.set_mode(mode);
  request.set_user_id(Text(userId));
  request.set_from_date(Text(from));
  request.set_to_date(Text(to));
  return Send(kPaymentConsumption, kBusy, &request);
}

bool ToolClient::SendPel2Pel3Pay(int mode, const wchar_t* from, const wchar_t* to,
                                 const wchar_t* price, const wchar_t* channel,
                                 const wchar_t* item) {
  // Carries a price text in place of the pay request's user id, and has no test flag.
  orvane::OV_Pel2Pel3_Pay_Request request;
  request.set_mode(mode);
  request.set_price(Text(price));
  request.set_from_date(Text(from));
  request.set_to_date(Text(to));
  request.set_channel(Text(channel));
  request.set_item(Text(item));
  return Send(kPel2Pel3Pay, kBusy, &request);
}

bool ToolClient::SendGiftCard(int mode, const wchar_t* from, const wchar_t* to,
                              const wchar_t* userId, const wchar_t* channel, const wchar_t* item,
                              int testFlag) {
  // Takes the same arguments as SendPaymentPay. The server tells the two apart only by type code 5
  // instead of 2.
  const auto request =
      PayLike<orvane::OV_GiftCard_Request>(mode, from, to, userId, channel, item, testFlag);
  return Send(kGiftCard, kBusy, &request);
}

bool ToolClient::SendDaysOnline(const wchar_t* start, const wchar_t* channel, int dayCount) {
  // A day-range request. The same three arguments, with other message types, feed the competition
  // senders and SendNewAddAccount.
  const auto request =
      DayRange<orvane::OV_OnlineQuery_DaysOnline_Request>(start, channel, dayCount);
  return Send(kDaysOnline, kBusy, &request);
}

bool ToolClient::SendHours24Online(const wchar_t* day, const wchar_t* channel) {
  // Asks for a single day given as text, with no day count, unlike the day-range senders.
  orvane::OV_OnlineQuery_Hours24Online_Request request;
  request.set_day(Text(day));
  request.set_channel(Text(channel));
  return Send(kHours24Online, kBusy, &request);
}

// Send writes a body only for a non-null pointer, so this envelope carries the type code alone. It
// is not busy.
bool ToolClient::SendQueryCondition() { return Send(kQueryCondition, kNotBusy, nullptr); }

bool ToolClient::SendLogin(const wchar_t* account, const wchar_t* password) {
  // Account and password go into the body as UTF-8 exactly as passed, with null becoming empty.
  // Not busy, so the main window is not switched while the operator logs in.
  orvane::OV_Login_Request request;
  request.set_account(Text(account));
  request.set_password(Text(password));
  return Send(kLogin, kNotBusy, &request);
}

bool ToolClient::SendCheckVersion(const wchar_t* version) {
  orvane::OV_CheckVersion_Request request;
  request.set_version(Text(version));
  return Send(kCheckVersion, kNotBusy, &request);
}

bool ToolClient::SendOverviewPay(const wchar_t* today, const wchar_t* monthStart, int monthDays,
                                 const wchar_t* text1, const wchar_t* text2) {
  // text1 and text2 become custom_from and custom_to. monthDays is passed through unchecked.
  orvane::OV_OverviewPay_Request request;
  request.set_today(Text(today));
  request.set_month_start(Text(monthStart));
  request.set_month_days(monthDays);
  request.set_custom_from(Text(text1));
  request.set_custom_to(Text(text2));
  return Send(kOverviewPay, kBusy, &request);
}

bool ToolClient::SendZefraPay(const wchar_t* start, const wchar_t* channel, int dayCount) {
  const auto request = DayRange<orvane::OV_ZEFRA_Pay_Request>(start, channel, dayCount);
  return Send(kZefraPay, kBusy, &request);
}

bool ToolClient::SendZefraMatchCoin(const wchar_t* start, const wchar_t* channel, int dayCount) {
  const auto request = DayRange<orvane::OV_ZEFRA_MatchCoin_Request>(start, channel, dayCount);
  return Send(kZefraMatchCoin, kBusy, &request);
}

bool ToolClient::SendZefraCumulateScore(const wchar_t* start, const wchar_t* channel,
                                        int dayCount) {
  const auto request =
      DayRange<orvane::OV_ZEFRA_CumulateScore_Request>(start, channel, dayCount);
  return Send(kZefraCumulateScore, kBusy, &request);
}

bool ToolClient::SendZefraGroup(const wchar_t* start, const wchar_t* channel, int dayCount) {
  const auto request = DayRange<orvane::OV_ZEFRA_Group_Request>(start, channel, dayCount);
  return Send(kZefraGroup, kBusy, &request);
}

// Has no body, yet is busy: the main window is switched before the bare envelope goes out.
bool ToolClient::SendZefraOverview() { return Send(kZefraOverview, kBusy, nullptr); }

bool ToolClient::SendZefraEnter(const wchar_t* start, const wchar_t* channel, int dayCount) {
  const auto request = DayRange<orvane::OV_ZEFRA_Enter_Request>(start, channel, dayCount);
  return Send(kZefraEnter, kBusy, &request);
}

bool ToolClient::SendZefraStatistical(const wchar_t* start, const wchar_t* end,
                                      const wchar_t* channel) {
  // Takes an explicit end date instead of a day count. The channel is set before the end date,
  // which leaves the encoded bytes unchanged.
  orvane::OV_Statistical_Request request;
  request.set_start_date(Text(start));
  request.set_channel(Text(channel));
  request.set_end_date(Text(end));
  return Send(kZefraStatistical, kBusy, &request);
}

bool ToolClient::SendZefraServerStress(const wchar_t* start, const wchar_t* channel,
                                       int dayCount) {
  const auto request =
      DayRange<orvane::OV_ZEFRA_ServerStress_Request>(start, channel, dayCount);
  return Send(kZefraServerStress, kBusy, &request);
}

bool ToolClient::SendZefraUserLoss(const wchar_t* start, const wchar_t* channel, int dayCount) {
  const auto request = DayRange<orvane::OV_ZEFRA_UserLoss_Request>(start, channel, dayCount);
  return Send(kZefraUserLoss, kBusy, &request);
}

bool ToolClient::SendLingYuanGou(const wchar_t* start, const wchar_t* end, const wchar_t* channel,
                                 int funnelCode) {
  // The statistical request's three texts plus a funnel code, sent as an integer without checks.
  orvane::OV_LingYuanGou_Request request;
  request.set_start_date(Text(start));
  request.set_channel(Text(channel));
  request.set_end_date(Text(end));
  request.set_funnel_code(funnelCode);
  return Send(kLingYuanGou, kBusy, &request);
}

bool ToolClient::SendOverviewPayPreference(const wchar_t* today, const wchar_t* monthStart,
                                           int monthDays, const wchar_t* text1,
                                           const wchar_t* text2, const wchar_t* text3) {
  // The pay overview request with one more text, text3, which becomes the channel.
  orvane::OV_OverviewPayPreference_Request request;
  request.set_today(Text(today));
  request.set_month_start(Text(monthStart));
  request.set_month_days(monthDays);
  request.set_custom_from(Text(text1));
  request.set_custom_to(Text(text2));
  request.set_channel(Text(text3));
  return Send(kOverviewPayPreference, kBusy, &request);
}

bool ToolClient::SendNewAddAccount(const wchar_t* start, const wchar_t* channel, int dayCount) {
  const auto request = DayRange<orvane::OV_NewAddAccount_Request>(start, channel, dayCount);
  return Send(kNewAddAccount, kBusy, &request);
}

// A bare envelope like SendQueryCondition, but busy, so the main window waits in its busy state.
bool ToolClient::SendSelectChannel() { return Send(kSelectChannel, kBusy, nullptr); }

bool ToolClient::SendHandleSelectChannel(int action, const wchar_t* text1, const wchar_t* text2) {
  // Not busy: the action code and two texts are sent without switching the main window.
  orvane::OV_HandleSelectChannel_Request request;
  request.set_action(action);
  request.set_text1(Text(text1));
  request.set_text2(Text(text2));
  return Send(kHandleSelectChannel, kNotBusy, &request);
}

bool ToolClient::SendCardQuery(const wchar_t* batch, const wchar_t* state, const wchar_t* userId,
                               const wchar_t* serial, const wchar_t* cardNumber) {
  // Each of the five texts may be null and is then sent as an empty string.
  orvane::OV_CardQuery_Request request;
  request.set_batch(Text(batch));
  request.set_state(Text(state));
  request.set_user_id(Text(userId));
  request.set_serial_number(Text(serial));
  request.set_card_number(Text(cardNumber));
  return Send(kCardQuery, kBusy, &request);
}

bool ToolClient::SendBindPhoneInfo(int bindMode, const wchar_t* from, const wchar_t* to,
                                   const wchar_t* phone, const wchar_t* userId) {
  // The bind mode, phone and user id, followed by the date range given first in the parameters.
  orvane::OV_BindPhoneInfo_Request request;
  request.set_bind_mode(bindMode);
  request.set_phone(Text(phone));
  request.set_user_id(Text(userId));
  request.set_from_date(Text(from));
  request.set_to_date(Text(to));
  return Send(kBindPhoneInfo, kBusy, &request);
}

// A bare envelope that is not busy.
bool ToolClient::SendGetBaseInfo() { return Send(kGetBaseInfo, kNotBusy, nullptr); }

// A bare envelope that is busy.
bool ToolClient::SendServerSystemInfo() { return Send(kServerSystemInfo, kBusy, nullptr); }
