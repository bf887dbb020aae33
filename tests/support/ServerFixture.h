#pragma once
// End-to-end client tests: a real statistics server in-process on a fixture
// database with known rows, and the real client connected to it.
//
//   class MyTest : public testing_support::ServerTest {};
//   TEST_F(MyTest, Something) {
//     Db().AddPayment({...});
//     StartServerAndApp();
//     LogIn();              // main window shown, banner refreshed
//     ...
//   }

#include <memory>

#include "server/StatisticsServer.h"
#include "server/testing/FixtureDatabase.h"
#include "support/ClientHarness.h"

namespace testing_support {

class ServerTest : public ClientTest {
 protected:
  static constexpr const char* kAccount = "operator";
  static constexpr const char* kPassword = "secret";
  static constexpr const char* kPrivilege = "1";

  void SetUp() override;
  void TearDown() override;

  /// The fixture database (an operator account with channel administration exists).
  orvane::server::FixtureDatabase& Db() { return *m_db; }
  /// Starts the server (config tweaks applied) and the client pointed at it.
  void StartServerAndApp(orvane::server::ServerConfig config = {});
  /// Logs in through the login window; true once the main window is shown.
  bool LogIn(const wxString& account = kAccount, const wxString& password = kPassword);
  /// Idle until the queue is empty and the main window is no longer busy.
  bool WaitIdle();
  orvane::server::StatisticsServer& Server() { return *m_server; }

 private:
  std::unique_ptr<orvane::server::FixtureDatabase> m_db;
  std::unique_ptr<orvane::server::StatisticsServer> m_server;
};

}  // namespace testing_support
