/*
 * Gives each client test a fresh, separate environment around the real ToolApp. SetUp clears the
 * shared SeamRecord, installs hooks that record message boxes, save questions and exit requests
 * instead of showing them and let a test set the clock, then builds a random temporary root with
 * install/bin below it, copies the two drop images there and points the program directory at it.
 * Tests write servers.ini into the root, call StartApp, and drive the wx event loop through Idle
 * or IdleUntil; TearDown runs OnExit only if the app was started, then undoes each override.
 */
#include "support/ClientHarness.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include <fstream>
#include <random>
#include <thread>

#include "app/Seams.h"
#include "app/ServerAddresses.h"
#include "app/ToolApp.h"
#include "platform/system/ProgramEnvironment.h"
#include "store/ResultStore.h"

namespace testing_support {

SeamRecord& Seams() {
  // One record for the whole process; the hooks reach it through this function, and SetUp replaces
  // it for each test.
  static SeamRecord record;
  return record;
}

void ClientTest::SetUp() {
  Seams() = SeamRecord{};
  seams::Hooks hooks;
  hooks.showMessage = [](const wxString& text, const wxString& caption, long style) {
    Seams().messages.push_back({text, caption, style});
    // Returns wxOK so code waiting on the message box continues as if it had been confirmed.
    return wxOK;
  };
  hooks.askSaveFile = [](wxWindow*, const wxString& message, const wxString&) {
    Seams().saveQuestions.push_back(message);
    return Seams().saveAnswer;
  };
  hooks.requestExit = [] { ++Seams().exitRequests; };
  // Uses the time a test set, or the real time when none was set.
  hooks.now = [] { return Seams().now.value_or(wxDateTime::Now()); };
  seams::SetHooks(hooks);

  std::random_device random;
  m_root = std::filesystem::temp_directory_path() /
           ("kelvoro-test-" + std::to_string(random()) + std::to_string(random()));
  m_programDir = m_root / "install" / "bin";
  std::filesystem::create_directories(m_programDir);
  for (const char* image : {"dropDown.png", "dropUp.png"}) {
    std::filesystem::copy_file(std::filesystem::path(KELVORO_SOURCE_DIR) / "resources" / image,
                               m_programDir / image);
  }
  platform::OverrideProgramDirectory(m_programDir);
  ResultStore::ResetInstance();
  // These are process-wide, so they are reset here or one test's state would carry into the next.
  ToolApp::ReconnectAttempts() = 0;
  ReloadServerAddresses();
}

void ClientTest::TearDown() {
  if (m_started) {
    App().OnExit();
    wxTheApp->ProcessPendingEvents();
    // ProcessPendingEvents first delivers the events OnExit queued; ProcessIdle then deletes the
    // windows they destroyed.
    wxTheApp->ProcessIdle();  // deletes the destroyed windows
  }
  ResultStore::ResetInstance();
  seams::ResetHooks();
  platform::OverrideProgramDirectory({});
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}

void ClientTest::WriteServersIni(const std::string& content) {
  // The stream is a temporary, closed and flushed at the end of this statement, so the reload
  // below reads the complete file.
  std::ofstream(m_root / "servers.ini") << content;
  ReloadServerAddresses();
}

void ClientTest::UseServer(const std::string& host, unsigned short port) {
  WriteServersIni("[OrvaneServer]\nIP=" + host + "\nPORT=" + std::to_string(port) +
                  "\nServerAddress1=" + host + "\nServerAddress2=" + host +
                  "\nServerAddress3=" + host + "\n");
}

void ClientTest::StartApp() {
  ASSERT_TRUE(App().OnInit());
  m_started = true;
}

ToolApp& ClientTest::App() { return wxGetApp(); }

void ClientTest::Idle(int times) {
  for (int i = 0; i < times; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
}

bool ClientTest::IdleUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    // pred is checked before each idle step, so a condition already true returns at once; after
    // the deadline it returns false without a further check.
    if (std::chrono::steady_clock::now() > deadline) return false;
    Idle();
  }
  return true;
}

}  // namespace testing_support
