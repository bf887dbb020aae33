#pragma once
// Routes a request by its type code to its handler through one table.
//
// A handler is a plain function (context, decoded request, reply to fill);
// the table's adapters decode the body, set the result text and turn any
// failure into an error reply of the same type code.

#include <google/protobuf/message.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/protocol/HandlerContext.h"

namespace orvane::server {

/// Body of the requests that carry none (codes 12, 20, 29, 33, 34).
struct NoBody {};

/// Who may send a request.
enum class Access {
  kAnyone,    ///< answered before login: 12, 13, 14
  kLoggedIn,  ///< everything else
};

class HandlerTable {
 public:
  /// Decodes body, runs the handler, and returns the serialised reply body;
  /// nothing when the code gets no reply. Unknown or failing requests get an
  /// error reply; this never throws.
  using Runner = std::optional<std::string> (*)(HandlerContext&, const std::string& body);

  struct Entry {
    Access access = Access::kLoggedIn;
    Runner run = nullptr;
    const google::protobuf::Message* replyPrototype = nullptr;
  };

  /// The table of every type code this server answers.
  static const HandlerTable& Instance();

  /// Handles one request of the given type code.
  std::optional<std::string> Handle(HandlerContext& context, std::int32_t type,
                                    const std::string& body) const;

  void Add(std::int32_t type, Entry entry) { m_entries[type] = entry; }
  const Entry* Find(std::int32_t type) const;

  /// An error reply body for a type code: its reply message with only the
  /// result text set.
  std::string ErrorBody(std::int32_t type, const std::string& text) const;

 private:
  std::unordered_map<std::int32_t, Entry> m_entries;
};

namespace detail {
std::string ErrorTextOf(const std::exception& error);
template <typename Reply>
std::string SerializeError(const std::string& text) {
  Reply reply;
  reply.set_result(text);
  return reply.SerializeAsString();
}
}  // namespace detail

/// Adapter: Handler is `void (HandlerContext&, const Request&, Reply&)`; it
/// throws RequestError for requests it refuses.
template <typename Request, typename Reply, auto Handler>
std::optional<std::string> Run(HandlerContext& context, const std::string& body) {
  try {
    Request request;
    if constexpr (!std::is_same_v<Request, NoBody>) {
      if (!request.ParseFromString(body)) throw RequestError("请求格式错误");
    }
    Reply reply;
    Handler(context, request, reply);
    reply.set_result("0");
    return reply.SerializeAsString();
  } catch (const std::exception& error) {
    return detail::SerializeError<Reply>(detail::ErrorTextOf(error));
  }
}

template <typename Request, typename Reply, auto Handler>
HandlerTable::Entry MakeEntry(Access access = Access::kLoggedIn) {
  return {access, &Run<Request, Reply, Handler>, &Reply::default_instance()};
}

// Each file of handlers adds its type codes.
void AddSessionHandlers(HandlerTable& table);      // 1, 13, 14
void AddPaymentHandlers(HandlerTable& table);      // 2, 3, 4, 5
void AddOnlineHandlers(HandlerTable& table);       // 10, 11, 28
void AddOverviewHandlers(HandlerTable& table);     // 15, 27
void AddCompetitionHandlers(HandlerTable& table);  // 16 to 24
void AddFunnelHandlers(HandlerTable& table);       // 26
void AddAdminHandlers(HandlerTable& table);        // 12, 29 to 34

}  // namespace orvane::server
