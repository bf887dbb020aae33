#include "server/protocol/HandlerTable.h"

#include <spdlog/spdlog.h>

#include "platform/protocol/orvane.pb.h"

namespace orvane::server {

namespace detail {

std::string ErrorTextOf(const std::exception& error) {
  if (dynamic_cast<const RequestError*>(&error)) return error.what();
  // Engine faults are logged, not shown: the operator cannot act on them.
  spdlog::error("request failed: {}", error.what());
  return "服务器内部错误";
}

}  // namespace detail

const HandlerTable& HandlerTable::Instance() {
  static const HandlerTable table = [] {
    HandlerTable built;
    AddSessionHandlers(built);
    AddPaymentHandlers(built);
    AddOnlineHandlers(built);
    AddOverviewHandlers(built);
    AddCompetitionHandlers(built);
    AddFunnelHandlers(built);
    AddAdminHandlers(built);
    return built;
  }();
  return table;
}

const HandlerTable::Entry* HandlerTable::Find(std::int32_t type) const {
  const auto found = m_entries.find(type);
  return found == m_entries.end() ? nullptr : &found->second;
}

std::string HandlerTable::ErrorBody(std::int32_t type, const std::string& text) const {
  const Entry* entry = Find(type);
  // Unknown codes have no reply message; every reply's field 1 or later is
  // a result text, and a body holding only field 1 is the plainest error.
  const google::protobuf::Message& prototype =
      entry && entry->replyPrototype
          ? *entry->replyPrototype
          : static_cast<const google::protobuf::Message&>(
                orvane::OV_HandleSelectChannel_Reply::default_instance());
  std::unique_ptr<google::protobuf::Message> reply(prototype.New());
  const auto* field = reply->GetDescriptor()->FindFieldByName("result");
  if (field) reply->GetReflection()->SetString(reply.get(), field, text);
  return reply->SerializeAsString();
}

std::optional<std::string> HandlerTable::Handle(HandlerContext& context, std::int32_t type,
                                                const std::string& body) const {
  const Entry* entry = Find(type);
  if (!entry) {
    spdlog::warn("{}: unknown type code {}", context.session.address, type);
    return ErrorBody(type, "未知请求");
  }
  if (entry->access == Access::kLoggedIn && !context.session.loggedIn) {
    spdlog::info("{}: type code {} refused before login", context.session.address, type);
    // Code 1 never gets a reply, not even a refusal.
    if (!entry->replyPrototype) return std::nullopt;
    return ErrorBody(type, "请先登录");
  }
  return entry->run(context, body);
}

}  // namespace orvane::server
