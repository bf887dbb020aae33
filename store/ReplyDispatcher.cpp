// The reply dispatcher: takes one reply per call from the queue, ends the
// busy state and routes the reply by its type code.

#include <functional>
#include <unordered_map>

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "app/WireText.h"
#include "orvane.pb.h"
#include "store/CompetitionStore.h"
#include "store/FunnelStore.h"
#include "store/GiftCardStore.h"
#include "store/NewAccountStore.h"
#include "store/OnlineStore.h"
#include "store/PayOverviewStore.h"
#include "store/PaymentStore.h"
#include "store/QueryConditionFile.h"
#include "store/ReplyDecoding.h"
#include "store/ReplyFailure.h"
#include "store/ResultStore.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/main/LoginFrame.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/BindPhoneInfoPanel.h"
#include "ui/panels/CardQueryPanel.h"
#include "ui/panels/SelectChannelPanel.h"
#include "ui/panels/ServerSystemInfoPanel.h"
#include "ui/views/TurningPagePanel.h"

namespace {

// Both accessors dereference what the app returns, so every handler that calls them assumes the
// query frame and the client already exist.
QueryFrame& Frame() { return *wxGetApp().GetQueryFrame(); }
ToolClient& Client() { return *wxGetApp().GetClient(); }

// Converts each UTF-8 entry to a wide string, in order. An empty field gives an empty vector.
template <typename Text>
std::vector<vexo::WString> WideList(const google::protobuf::RepeatedPtrField<Text>& list) {
  std::vector<vexo::WString> out;
  out.reserve(static_cast<std::size_t>(list.size()));
  for (const auto& text : list) out.push_back(vexo::WStringFromUtf8(text));
  return out;
}

/// Shows page 1 of a result the panel keeps itself.
void ShowLocallyPaged(int queryType, int rows) {
  // The counters are set before the page turner moves to page 1, because both the turner and
  // ShowQueryResult read them.
  ResultStore::Instance().SetPaging(rows);
  Frame().GetPageTurner()->SetPage(1);
  Frame().ShowQueryResult(queryType, 1);
}

// A failure reports under code 29 and leaves the panel's list as it was. Success replaces the
// whole list, so a shorter reply drops every old name.
void HandleChannelList(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_SelectChannel_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(29, reply.result());
  auto* panel = Frame().FindPanel<SelectChannelPanel>();
  panel->m_channels.clear();
  for (const auto& channel : reply.channels()) panel->m_channels.push_back(FromWire(channel));
  ShowLocallyPaged(20, static_cast<int>(panel->m_channels.size()));
}

void HandleChannelChange(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_HandleSelectChannel_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(30, reply.result());
  // The query conditions name the searchable channels, so they are fetched again first.
  Client().SendQueryCondition();
  // The list is asked for after the conditions, so the peer sees 12 then 29.
  Client().SendSelectChannel();
}

void HandleCardQuery(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_CardQuery_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(31, reply.result());
  auto* panel = Frame().FindPanel<CardQueryPanel>();
  panel->m_cardTypes = WideList(reply.card_types());
  panel->m_cardNumbers = WideList(reply.card_numbers());
  panel->m_useStates = WideList(reply.use_states());
  panel->m_activateUserIds = WideList(reply.activate_user_ids());
  panel->m_activateTimes = WideList(reply.activate_times());
  panel->m_batchNumbers = WideList(reply.batch_numbers());
  panel->m_serialNumbers = WideList(reply.serial_numbers());
  panel->m_creators = WideList(reply.creators());
  panel->m_createTimes = WideList(reply.create_times());
  // The row count comes from the batch numbers alone. The other columns are not checked against
  // it.
  ShowLocallyPaged(21, static_cast<int>(panel->m_batchNumbers.size()));
  // Asked after the cards are shown. Its reply (code 33) refreshes the batch list the condition
  // panel offers.
  Client().SendGetBaseInfo();
}

void HandlePhoneBinding(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_BindPhoneInfo_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(32, reply.result());
  auto* panel = Frame().FindPanel<BindPhoneInfoPanel>();
  panel->m_bindMode = reply.bind_mode();
  panel->m_dates = WideList(reply.dates());
  panel->m_userIds = WideList(reply.user_ids());
  panel->m_channels = WideList(reply.channels());
  panel->m_phones = WideList(reply.phones());
  panel->m_descriptions = WideList(reply.descriptions());
  ShowLocallyPaged(22, static_cast<int>(panel->m_dates.size()));
}

void HandleBaseInfo(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_GetBaseInfo_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(33, reply.result());
  // The list is stored before the reload, because the reload reads the card conditions from the
  // frame.
  Frame().m_baseInfoList = WideList(reply.batches());
  Frame().GetConditionPanel()->ReloadCardConditions();
}

void HandleServerMonitoring(const CCmdOrvaneReply& envelope) {
  auto reply = DecodeReply<orvane::OV_ServerSystemInfo_Reply>(envelope);
  if (!IsSuccess(reply.result())) return ReportReplyFailure(34, reply.result());
  auto* panel = Frame().FindPanel<ServerSystemInfoPanel>();
  panel->m_records.assign(reply.records().begin(), reply.records().end());
  ShowLocallyPaged(23, static_cast<int>(panel->m_records.size()));
}

void HandleQueryCondition(const CCmdOrvaneReply& envelope) {
  // No result check happens here. The whole decoded reply, whatever decoded, goes to the file
  // writer.
  WriteQueryConditionFile(DecodeReply<orvane::OV_QueryCondition_Reply>(envelope));
}

void HandleLogin(const CCmdOrvaneReply& envelope) {
  // When no login frame exists, codes 13 and 14 are dropped without a message.
  if (LoginFrame* login = wxGetApp().GetLoginFrame()) login->HandleLoginReply(envelope);
}

using Handler = std::function<void(const CCmdOrvaneReply&)>;

// The store is looked up again at each reply rather than captured, so a store created later or
// rebuilt after ResetInstance is still the one reached.
Handler ToFamily(FamilyStore& (*family)()) {
  return [family](const CCmdOrvaneReply& reply) { family().HandleReply(reply); };
}

const std::unordered_map<int, Handler>& DispatchTable() {
  // Built once, on the first dispatch. Codes missing here (1, 6–9, 25 and anything above 34) find
  // no handler, and DispatchReply just drops them.
  static const std::unordered_map<int, Handler> table = [] {
    std::unordered_map<int, Handler> t;
    // The unary plus turns each captureless lambda into a plain function pointer, which is the
    // type ToFamily takes.
    auto payments = +[]() -> FamilyStore& { return ResultStore::Instance().Payments(); };
    auto giftCards = +[]() -> FamilyStore& { return ResultStore::Instance().GiftCards(); };
    auto online = +[]() -> FamilyStore& { return ResultStore::Instance().Online(); };
    auto overview = +[]() -> FamilyStore& { return ResultStore::Instance().PayOverview(); };
    auto competition = +[]() -> FamilyStore& { return ResultStore::Instance().Competition(); };
    auto funnel = +[]() -> FamilyStore& { return ResultStore::Instance().Funnel(); };
    auto newAccounts = +[]() -> FamilyStore& { return ResultStore::Instance().NewAccounts(); };
    for (int code : {2, 3, 4}) t[code] = ToFamily(payments);
    t[5] = ToFamily(giftCards);
    for (int code : {10, 11}) t[code] = ToFamily(online);
    t[12] = HandleQueryCondition;
    for (int code : {13, 14}) t[code] = HandleLogin;
    for (int code : {15, 27}) t[code] = ToFamily(overview);
    // Nine codes, 16 through 24, all go to one competition store.
    for (int code = 16; code <= 24; ++code) t[code] = ToFamily(competition);
    t[26] = ToFamily(funnel);
    t[28] = ToFamily(newAccounts);
    t[29] = HandleChannelList;
    t[30] = HandleChannelChange;
    t[31] = HandleCardQuery;
    t[32] = HandlePhoneBinding;
    t[33] = HandleBaseInfo;
    t[34] = HandleServerMonitoring;
    return t;
  }();
  return table;
}

}  // namespace

void ResultStore::DispatchReply() {
  // With nothing queued, the busy state is left as it is.
  if (m_replyQueue.empty()) return;
  // The entry stays queued while it is handled; a handler never removes entries.
  const std::shared_ptr<CCmdOrvaneReply> reply = m_replyQueue.front();
  // Busy ends for every reply taken, including unknown codes and failures, before any handler or
  // message runs.
  if (QueryFrame* frame = wxGetApp().GetQueryFrame()) frame->SetBusy(false);
  const auto& table = DispatchTable();
  if (const auto handler = table.find(reply->GetType()); handler != table.end()) {
    handler->second(*reply);
  }
  // Removed only after the handler returns, so each call consumes exactly the entry it handled.
  m_replyQueue.pop_front();
}
