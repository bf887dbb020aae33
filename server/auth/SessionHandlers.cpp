// Type codes 1 (product), 13 (login) and 14 (version check).

#include <spdlog/spdlog.h>

#include "platform/protocol/orvane.pb.h"
#include "server/auth/Accounts.h"
#include "server/auth/LoginGuard.h"
#include "server/auth/Passwords.h"
#include "server/protocol/HandlerTable.h"

namespace orvane::server {
namespace {

// Reply texts shown to the client. The same wrong-credentials text covers both an unknown account
// and a wrong password, so the reply does not reveal which one happened.
constexpr const char* kWrongCredentials = "帐号或密码错误";
constexpr const char* kTooManyFailures = "登录失败次数过多，请稍后再试";
// Accepted login during maintenance: the client ends itself on this text.
constexpr const char* kMaintenance = "-1";

// Type 1 gets no reply, because returning nullopt sends nothing. Only products 1 and 2 are stored;
// a body that fails to parse or names another product leaves session.product unchanged.
std::optional<std::string> RecordProduct(HandlerContext& context, const std::string& body) {
  orvane::OV_SendProductType request;
  if (request.ParseFromString(body) && (request.product() == 1 || request.product() == 2)) {
    context.session.product = request.product();
  } else {
    spdlog::warn("{}: ignored product announcement", context.session.address);
  }
  return std::nullopt;  // a reply would end the client's busy state too early
}

void CheckVersion(HandlerContext& context, const orvane::OV_CheckVersion_Request& request,
                  orvane::OV_CheckVersion_Reply& reply) {
  // The version is accepted only on an exact string match with the configured one, and the
  // required version is sent back either way.
  reply.set_accepted(request.version() == context.settings.requiredVersion);
  reply.set_required_version(context.settings.requiredVersion);
  if (!reply.accepted()) {
    spdlog::info("{}: client version refused", context.session.address);
  }
}

void Refuse(HandlerContext& context, orvane::OV_Login_Reply& reply, const char* message) {
  reply.set_accepted(false);
  reply.set_message(message);
  spdlog::info("{}: login refused ({} failures on this connection)", context.session.address,
               context.session.failedLogins);
}

void Login(HandlerContext& context, const orvane::OV_Login_Request& request,
           orvane::OV_Login_Reply& reply) {
  SessionState& session = context.session;
  const LoginLimits& limits = context.loginGuard.limits();
  // Both checks run before any database or hash work. A refusal here is not recorded as a new
  // failure and adds no reply delay.
  if (session.failedLogins >= limits.connectionFailureLimit ||
      context.loginGuard.AddressBlocked(session.address)) {
    return Refuse(context, reply, kTooManyFailures);
  }
  std::optional<Account> account;
  {
    // The block ends the acquired connection's lifetime before the hash check, so the connection
    // is held only for the query.
    auto connection = context.database.Acquire();
    account = FindAccount(*connection, request.account());
  }
  // An unknown account costs one hash check too, so the answer's timing
  // does not tell which accounts exist.
  static const std::string unknownAccountHash = HashPassword("no account has this password");
  const bool verified = VerifyPassword(account ? account->passwordHash : unknownAccountHash,
                                       request.password());
  if (!account || !verified) {
    ++session.failedLogins;
    context.loginGuard.RecordFailure(session.address);
    // The delay is handed back in context.replyDelay for the caller to apply; with the default
    // limits, the third failure is held for 250 ms.
    context.replyDelay = context.loginGuard.DelayFor(session.failedLogins);
    return Refuse(context, reply, kWrongCredentials);
  }
  reply.set_accepted(true);
  reply.set_user(account->name);
  reply.set_privilege(account->privilege);
  // A success resets this connection's count, but the address window in the guard keeps its
  // failures.
  session.failedLogins = 0;
  if (context.settings.maintenance) {
    // The client leaves at once; the connection stays without rights.
    reply.set_message(kMaintenance);
    spdlog::info("{}: login of {} answered with maintenance", session.address, account->name);
    return;
  }
  // Rights are granted only on this path, after the maintenance check has returned.
  session.loggedIn = true;
  session.account = account->name;
  session.channelAdmin = account->channelAdmin;
  spdlog::info("{}: {} logged in", session.address, account->name);
}

}  // namespace

// Registers handlers by type code, and none of the three requires a login. Login and CheckVersion
// go through MakeEntry with their request and reply types, while RecordProduct takes the raw body
// and is registered with nullptr as its third field.
void AddSessionHandlers(HandlerTable& table) {
  table.Add(1, {Access::kAnyone, &RecordProduct, nullptr});
  table.Add(13, MakeEntry<orvane::OV_Login_Request, orvane::OV_Login_Reply, Login>(Access::kAnyone));
  table.Add(14, MakeEntry<orvane::OV_CheckVersion_Request, orvane::OV_CheckVersion_Reply,
                          CheckVersion>(Access::kAnyone));
}

}  // namespace orvane::server
