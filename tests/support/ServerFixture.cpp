/*
 * Runs end-to-end tests against an in-process statistics server that shares one fixture database
 * file with the test. SetUp creates that file with a known account before any server exists.
 * StartServerAndApp then starts the server on the same file and points the client at the server's
 * port. LogIn and WaitIdle pump the client until a visible condition holds.
 */
#include "support/ServerFixture.h"

#include "app/ToolApp.h"
#include "store/ResultStore.h"
#include "ui/main/LoginFrame.h"
#include "ui/main/QueryFrame.h"

namespace testing_support {

void ServerTest::SetUp() {
  ClientTest::SetUp();
  m_db = std::make_unique<orvane::server::FixtureDatabase>(Root() / "stats.db");
  m_db->AddAccount(kAccount, kPassword, kPrivilege, /*channelAdmin=*/true);
}

void ServerTest::TearDown() {
  ClientTest::TearDown();
  // The server is stopped and released before the database it was opened on.
  if (m_server) m_server->Stop();
  m_server.reset();
  m_db.reset();
}

void ServerTest::StartServerAndApp(orvane::server::ServerConfig config) {
  config.databasePath = (Root() / "stats.db").string();
  // Port 0 lets the server pick a free port, which is read back through Port() only after Start
  // succeeds.
  config.port = 0;
  if (config.threads == 0) config.threads = 2;
  m_server = std::make_unique<orvane::server::StatisticsServer>(config);
  std::string error;
  // On failure the assertion returns from this method, so the client is never started.
  ASSERT_TRUE(m_server->Start(&error)) << error;
  UseServer("127.0.0.1", m_server->Port());
  StartApp();
}

bool ServerTest::LogIn(const wxString& account, const wxString& password) {
  LoginFrame* login = App().GetLoginFrame();
  login->m_accountText->SetValue(account);
  login->m_passwordText->SetValue(password);
  login->OnLoginCommand();
  // A message shown instead of the main window ends the wait early, and the call then returns
  // false.
  return IdleUntil([&] { return App().GetQueryFrame()->IsShown() || !Seams().messages.empty(); }) &&
         App().GetQueryFrame()->IsShown();
}

bool ServerTest::WaitIdle() {
  return IdleUntil([&] {
    return ResultStore::Instance().m_replyQueue.empty() &&
           App().GetQueryFrame()->GetEvtHandlerEnabled();
  });
}

}  // namespace testing_support
