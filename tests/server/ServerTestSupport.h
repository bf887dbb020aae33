#pragma once
// A running server over a fixture database with known rows, for the tests.

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/protocol/orvane.pb.h"
#include "server/StatisticsServer.h"
#include "server/testing/FixtureDatabase.h"
#include "TestClient.h"

namespace orvane::server::testing {

inline constexpr const char* kOperator = "alice";
inline constexpr const char* kOperatorPassword = "correct horse";
inline constexpr const char* kViewer = "bob";
inline constexpr const char* kViewerPassword = "battery staple";

/// A fresh directory removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    m_path = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

/// Adds the rows every query test counts on; the expected figures in the
/// tests follow from these rows.
void AddKnownRows(FixtureDatabase& db);

/// A server on an ephemeral loopback port over its own fixture database.
class RunningServer {
 public:
  explicit RunningServer(ServerConfig config = {}, bool knownRows = true) {
    // Connection logs would drown the test output.
    spdlog::set_level(spdlog::level::warn);
    FixtureDatabase db(m_dir.path() / "stats.db");
    db.AddAccount(kOperator, kOperatorPassword, "超级管理员", true);
    db.AddAccount(kViewer, kViewerPassword, "查看者", false);
    if (knownRows) AddKnownRows(db);
    config.databasePath = (m_dir.path() / "stats.db").string();
    if (config.threads == 0) config.threads = 2;
    m_server = std::make_unique<StatisticsServer>(config);
    std::string error;
    if (!m_server->Start(&error)) ADD_FAILURE() << "server did not start: " << error;
  }
  std::uint16_t port() const { return m_server->Port(); }
  StatisticsServer& server() { return *m_server; }
  const std::filesystem::path& dir() const { return m_dir.path(); }

 private:
  TempDir m_dir;
  std::unique_ptr<StatisticsServer> m_server;
};

inline orvane::OV_Login_Reply Login(TestClient& client, const std::string& account,
                                    const std::string& password) {
  orvane::OV_Login_Request request;
  request.set_account(account);
  request.set_password(password);
  return client.Call<orvane::OV_Login_Reply>(13, &request);
}

}  // namespace orvane::server::testing
