#pragma once
// Test harness of the client: a real ToolApp with its real windows, the
// seams recorded instead of shown, and a private program directory (with
// servers.ini two levels above it) per test.

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ToolApp;

namespace testing_support {

struct RecordedMessage {
  wxString text;
  wxString caption;
  long style = 0;
};

/// What the seams saw during a test.
struct SeamRecord {
  std::vector<RecordedMessage> messages;
  int exitRequests = 0;
  std::vector<wxString> saveQuestions;
  /// The answer the save dialog gives: a path, or empty for "cancel".
  wxString saveAnswer;
  std::optional<wxDateTime> now;
};

SeamRecord& Seams();

/// A fresh client per test: temp program directory, servers.ini pointing at
/// host:port, recorded seams, ToolApp::OnInit run; torn down with OnExit.
class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes servers.ini (two directories above the program directory).
  void WriteServersIni(const std::string& content);
  /// Points the client at a server (servers.ini IP, PORT and ServerAddress1..3).
  void UseServer(const std::string& host, unsigned short port);
  /// Runs ToolApp::OnInit (after servers.ini is written).
  void StartApp();

  /// One idle event of the application (poll, dispatch one reply, hooks).
  void Idle(int times = 1);
  /// Idle events until pred holds or the timeout passes; returns pred().
  bool IdleUntil(const std::function<bool()>& pred,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

  ToolApp& App();
  std::filesystem::path ProgramDir() const { return m_programDir; }
  std::filesystem::path Root() const { return m_root; }

 private:
  std::filesystem::path m_root;
  std::filesystem::path m_programDir;
  bool m_started = false;
};

}  // namespace testing_support
