#pragma once
// The network client: the one connection to the statistics server and the
// catalogue of every request the program sends.

#include <cstdint>
#include <memory>

#include "platform/core/TString.h"

namespace google::protobuf {
class MessageLite;
}
class ToolSocket;

class ToolClient {
 public:
  ToolClient();
  ~ToolClient();
  ToolClient(const ToolClient&) = delete;
  ToolClient& operator=(const ToolClient&) = delete;

  /// Lets the socket read what has arrived; every complete reply is queued.
  void Poll();
  /// Connects to the current host unless connected already.
  bool Connect();
  bool IsDisconnected() const;
  /// Moves the connection to host; on failure tells the operator and keeps
  /// the old host (the socket then stays closed until the next reconnect).
  bool ChangeConnect(vexo::WString host);

  ToolSocket& Socket() { return *m_socket; }

  // The request catalogue: one sender per type code. Each returns whether
  // the request was sent; senders marked busy switch the main window into
  // its busy state first.
  bool SendProductType(int product);
  bool SendPaymentPay(int mode, const wchar_t* from, const wchar_t* to, const wchar_t* userId,
                      const wchar_t* channel, const wchar_t* item, int testFlag);
  bool SendPaymentConsumption(int mode, const wchar_t* from, const wchar_t* to,
                              const wchar_t* userId);
  bool SendPel2Pel3Pay(int mode, const wchar_t* from, const wchar_t* to, const wchar_t* price,
                       const wchar_t* channel, const wchar_t* item);
  bool SendGiftCard(int mode, const wchar_t* from, const wchar_t* to, const wchar_t* userId,
                    const wchar_t* channel, const wchar_t* item, int testFlag);
  bool SendDaysOnline(const wchar_t* start, const wchar_t* channel, int dayCount);
  bool SendHours24Online(const wchar_t* day, const wchar_t* channel);
  bool SendQueryCondition();
  bool SendLogin(const wchar_t* account, const wchar_t* password);
  bool SendCheckVersion(const wchar_t* version);
  bool SendOverviewPay(const wchar_t* today, const wchar_t* monthStart, int monthDays,
                       const wchar_t* text1, const wchar_t* text2);
  bool SendZefraPay(const wchar_t* start, const wchar_t* channel, int dayCount);
  bool SendZefraMatchCoin(const wchar_t* start, const wchar_t* channel, int dayCount);
  bool SendZefraCumulateScore(const wchar_t* start, const wchar_t* channel, int dayCount);
  bool SendZefraGroup(const wchar_t* start, const wchar_t* channel, int dayCount);
  bool SendZefraOverview();
  bool SendZefraEnter(const wchar_t* start, const wchar_t* channel, int dayCount);
  bool SendZefraStatistical(const wchar_t* start, const wchar_t* end, const wchar_t* channel);
  bool SendZefraServerStress(const wchar_t* start, const wchar_t* channel, int dayCount);
  bool SendZefraUserLoss(const wchar_t* start, const wchar_t* channel, int dayCount);
  bool SendLingYuanGou(const wchar_t* start, const wchar_t* end, const wchar_t* channel,
                       int funnelCode);
  bool SendOverviewPayPreference(const wchar_t* today, const wchar_t* monthStart, int monthDays,
                                 const wchar_t* text1, const wchar_t* text2,
                                 const wchar_t* text3);
  bool SendNewAddAccount(const wchar_t* start, const wchar_t* channel, int dayCount);
  bool SendSelectChannel();
  bool SendHandleSelectChannel(int action, const wchar_t* text1, const wchar_t* text2);
  bool SendCardQuery(const wchar_t* batch, const wchar_t* state, const wchar_t* userId,
                     const wchar_t* serial, const wchar_t* cardNumber);
  bool SendBindPhoneInfo(int bindMode, const wchar_t* from, const wchar_t* to,
                         const wchar_t* phone, const wchar_t* userId);
  bool SendGetBaseInfo();
  bool SendServerSystemInfo();

 private:
  /// Busy switch, envelope with the type code, body, send.
  bool Send(std::int32_t typeCode, bool busy, const google::protobuf::MessageLite* body);

  int m_firstPoll = 1;
  std::uint32_t m_lastPollTime = 0;
  std::shared_ptr<ToolSocket> m_socket;
};
