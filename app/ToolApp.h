#pragma once
// The application object: owns the login window, the main window and the
// network client, and runs the idle loop with the reconnect policy.

#include <wx/app.h>

#include <memory>

class LoginFrame;
class QueryFrame;
class ToolClient;

class ToolApp : public wxApp {
 public:
  ToolApp();
  ~ToolApp() override;

  bool OnInit() override;
  int OnExit() override;
  void OnIdle(wxIdleEvent& event);
  /// Remembers that the program is ending, so the idle loop lets go.
  void ExitMainLoop() override;
  /// Runs OnIdle on every idle event but walks the windows' idle handling
  /// at most every few milliseconds: the loop idles about a thousand times a
  /// second, and walking every window each time cost a tenth of a core.
  bool ProcessIdle() override;

  void SetUserName(wxString name) { m_userName = std::move(name); }
  void SetPrivilege(wxString privilege) { m_privilege = std::move(privilege); }
  wxString GetUserName() const { return m_userName; }
  wxString GetPrivilege() const { return m_privilege; }

  /// Create the window on first use; show it with a fade-in or hide it.
  void ShowLoginFrame(bool show);
  void ShowQueryFrame(bool show);

  QueryFrame* GetQueryFrame() const { return m_queryFrame; }
  LoginFrame* GetLoginFrame() const { return m_loginFrame; }
  ToolClient* GetClient() const { return m_client.get(); }

  /// Consecutive idle events on which the connection was found down; reset
  /// only by a successful reconnection.
  static int& ReconnectAttempts();

 private:
  void ApplyReconnectPolicy();

  QueryFrame* m_queryFrame = nullptr;
  LoginFrame* m_loginFrame = nullptr;
  std::unique_ptr<ToolClient> m_client;
  wxString m_userName;
  wxString m_privilege = "999";
  bool m_exiting = false;
  wxLongLong m_lastWindowIdleMs = 0;

  wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(ToolApp);
