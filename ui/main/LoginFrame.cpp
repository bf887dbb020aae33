/*
 * Builds the login window and runs the login sequence. Enter in the password field or a click on
 * the login button calls OnLoginCommand, which connects through the app's client and sends the
 * query-condition request and then the version check. Server replies come back through
 * HandleLoginReply, which dispatches on the envelope type. An accepted version reply sends the
 * account and password; an accepted login reply stores the user name and privilege on the app,
 * swaps this frame for the query frame and shows the banner query there. A refused version, a
 * failed connection or the maintenance message ends the program.
 */
#include "ui/main/LoginFrame.h"

#include "app/Seams.h"
#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "app/WireText.h"
#include "orvane.pb.h"
#include "store/ReplyDecoding.h"
#include "ui/main/AppIcon.h"
#include "ui/main/QueryFrame.h"

wxBEGIN_EVENT_TABLE(MyTextCtrl, wxTextCtrl)
  EVT_KEY_DOWN(MyTextCtrl::OnKeyDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(LoginFrame, wxFrame)
  EVT_CLOSE(LoginFrame::OnClose)
  EVT_BUTTON(LoginFrame::kLoginButtonId, LoginFrame::OnLoginButton)
wxEND_EVENT_TABLE()

namespace {
constexpr int kVersionReply = 14;
constexpr int kLoginReply = 13;
constexpr int kQueryTypeBanner = 17;
constexpr const char* kMaintenance = "-1";
}  // namespace

MyTextCtrl::MyTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style, wxDefaultValidator, "text") {}

// Returning without Skip consumes Enter, so it only triggers the login. Every other key goes
// through Skip to the control's normal handling.
void MyTextCtrl::OnKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_RETURN) {
    // When the app has no login frame, Enter does nothing.
    if (LoginFrame* login = wxGetApp().GetLoginFrame()) login->OnLoginCommand();
    return;
  }
  event.Skip();
}

LoginFrame::LoginFrame(const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, style, "frame") {
  SetIcon(wxIcon(icon_xpm));
  BuildControls();
}

// The controls sit at fixed pixel positions. The version row is the exception: it is placed 30
// pixels above the bottom of the client area as sized at construction, so a client height of 300
// puts it at y 270.
void LoginFrame::BuildControls() {
  m_accountLabel = new wxStaticText(this, wxID_STATIC, L"帐号:", wxPoint(210, 70), wxSize(40, 20));
  m_accountText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(260, 70), wxSize(90, 20));
  m_passwordLabel =
      new wxStaticText(this, wxID_STATIC, L"密码:", wxPoint(210, 110), wxSize(40, 20));
  m_passwordText = new MyTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(260, 110),
                                  wxSize(90, 20), wxTE_PASSWORD);
  m_loginButton =
      new wxButton(this, kLoginButtonId, L"登入", wxPoint(260, 190), wxSize(55, 27), 0);
  const int clientHeight = GetClientSize().GetHeight();
  m_versionLabel = new wxStaticText(this, wxID_STATIC, L"后台版本:", wxPoint(10, clientHeight - 30));
  m_versionText = new wxStaticText(this, wxID_STATIC, kClientVersion, wxPoint(80, clientHeight - 30));
}

void LoginFrame::OnClose(wxCloseEvent& /*event*/) { seams::RequestExit(); }

void LoginFrame::OnLoginButton(wxCommandEvent& /*event*/) { OnLoginCommand(); }

// The credentials are not sent here. They go out only once the version reply is accepted, so the
// login always waits on the version check.
void LoginFrame::OnLoginCommand() {
  ToolClient& client = *wxGetApp().GetClient();
  if (!client.Connect()) {
    seams::ShowMessage(L"无法连接服务器,请退出重试!", "Connect Error", wxOK | wxICON_EXCLAMATION);
    seams::RequestExit();
    return;
  }
  client.SendQueryCondition();
  client.SendCheckVersion(kClientVersion);
}

// Both tests compare the same type, so at most one handler runs. Any other type is ignored and
// still returns true.
bool LoginFrame::HandleLoginReply(const CCmdOrvaneReply& envelope) {
  if (envelope.GetType() == kVersionReply) HandleVersionReply(envelope);
  if (envelope.GetType() == kLoginReply) HandleCredentialsReply(envelope);
  return true;
}

void LoginFrame::HandleVersionReply(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_CheckVersion_Reply>(envelope);
  if (reply.accepted()) {
    // The fields are read when the reply arrives, so the text sent is whatever the fields hold at
    // that moment.
    const wxString password = m_passwordText->GetValue();
    const wxString account = m_accountText->GetValue();
    wxGetApp().GetClient()->SendLogin(account.wc_str(), password.wc_str());
    return;
  }
  seams::ShowMessage(
      wxString::Format(L"应用版本过低，请使用%s版本！", FromWire(reply.required_version())),
      L"错误", wxOK | wxICON_EXCLAMATION);
  seams::RequestExit();
}

// A refused login shows the server's message and keeps the window open for another try. Only an
// accepted reply is checked for the maintenance text.
void LoginFrame::HandleCredentialsReply(const CCmdOrvaneReply& envelope) {
  const auto reply = DecodeReply<orvane::OV_Login_Reply>(envelope);
  if (!reply.accepted()) {
    seams::ShowMessage(wxString::Format("%s", FromWire(reply.message())), "Message",
                       wxOK | wxCENTRE);
    return;
  }
  if (reply.message() == kMaintenance) {
    seams::ShowMessage(L"后台正在升级调试中，请稍候再试！", L"提醒", wxOK | wxICON_EXCLAMATION);
    seams::RequestExit();
    return;
  }
  // The banner query type makes ShowQueryResult update the banner panel instead of switching
  // result panels; it is shown with page 1.
  ToolApp& app = wxGetApp();
  app.SetUserName(FromWire(reply.user()));
  app.SetPrivilege(FromWire(reply.privilege()));
  app.ShowLoginFrame(false);
  app.ShowQueryFrame(true);
  app.GetQueryFrame()->ShowQueryResult(kQueryTypeBanner, 1);
}
