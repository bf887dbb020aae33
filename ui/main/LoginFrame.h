#pragma once
// The login window: account, password, client version, and the login
// sequence (connect, query conditions, version check, credentials).

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class CCmdOrvaneReply;

/// The password field: Enter in it logs in.
class MyTextCtrl : public wxTextCtrl {
 public:
  MyTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
             const wxSize& size, long style);

 private:
  void OnKeyDown(wxKeyEvent& event);
  wxDECLARE_EVENT_TABLE();
};

class LoginFrame : public wxFrame {
 public:
  static constexpr int kLoginButtonId = 8000;
  /// The client's version, shown and sent in the version check.
  static constexpr const wchar_t* kClientVersion = L"V2.11";

  LoginFrame(const wxString& title, const wxPoint& pos, const wxSize& size, long style);

  /// Connects, asks for the query conditions and checks the version.
  void OnLoginCommand();
  /// Handles the version (14) and login (13) replies. Returns true.
  bool HandleLoginReply(const CCmdOrvaneReply& envelope);

  wxStaticText* m_accountLabel = nullptr;
  wxTextCtrl* m_accountText = nullptr;
  wxStaticText* m_passwordLabel = nullptr;
  MyTextCtrl* m_passwordText = nullptr;
  wxButton* m_loginButton = nullptr;
  wxStaticText* m_versionLabel = nullptr;
  wxStaticText* m_versionText = nullptr;

 private:
  void BuildControls();
  void OnClose(wxCloseEvent& event);
  void OnLoginButton(wxCommandEvent& event);
  void HandleVersionReply(const CCmdOrvaneReply& envelope);
  void HandleCredentialsReply(const CCmdOrvaneReply& envelope);

  wxDECLARE_EVENT_TABLE();
};
