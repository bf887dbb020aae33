// The login flow against the real server on loopback.

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "support/ServerFixture.h"
#include "ui/conditions/AccountAndPrivilegePanel.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/views/TurningPagePanel.h"
#include "ui/main/LoginFrame.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"

using testing_support::Seams;
using testing_support::ServerTest;

namespace {

// Each test starts the real server and app through ServerTest.
class LoginTest : public ServerTest {};

TEST_F(LoginTest, AcceptedLoginShowsTheMainWindowWithTheBanner) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  // A successful login hides the login frame and stores the account and privilege, which the
  // banner then shows.
  EXPECT_FALSE(App().GetLoginFrame()->IsShown());
  EXPECT_TRUE(Seams().messages.empty());
  EXPECT_EQ(App().GetUserName(), kAccount);
  EXPECT_EQ(App().GetPrivilege(), kPrivilege);
  QueryFrame* frame = App().GetQueryFrame();
  EXPECT_EQ(frame->GetBannerPanel()->m_privilegeValue->GetLabel(), kPrivilege);
  EXPECT_EQ(frame->GetBannerPanel()->m_userValue->GetLabel(), kAccount);
  // Right after login: the empty default panel, neither strip nor page turner.
  EXPECT_EQ(frame->GetCurrentPanel(), frame->GetDefaultPanel());
  EXPECT_FALSE(frame->IsPaneShown(frame->GetConditionPanel()));
  EXPECT_FALSE(frame->IsPaneShown(frame->GetPageTurner()));
}

TEST_F(LoginTest, RefusedLoginShowsTheServersTextAndKeepsTheWindow) {
  StartServerAndApp();
  // A wrong password yields exactly one plain message, and the message text must not be empty.
  EXPECT_FALSE(LogIn(kAccount, "wrong"));
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].caption, "Message");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxCENTRE);
  EXPECT_FALSE(Seams().messages[0].text.empty());
  EXPECT_TRUE(App().GetLoginFrame()->IsShown());
  // No exit request is made, so the program keeps running.
  EXPECT_EQ(Seams().exitRequests, 0);

  // The second try keeps the open connection.
  ASSERT_FALSE(App().GetClient()->IsDisconnected());
  Seams().messages.clear();
  EXPECT_TRUE(LogIn());
}

// Pairs a server configuration with the message text and caption it should produce.
struct EndingCase {
  const char* name;
  orvane::server::ServerConfig config;
  const wchar_t* text;
  const wchar_t* caption;
};

TEST_F(LoginTest, OldVersionAndMaintenanceEndTheProgram) {
  orvane::server::ServerConfig newer;
  newer.requiredVersion = "V3.0";
  orvane::server::ServerConfig maintenance;
  maintenance.maintenance = true;
  const EndingCase cases[] = {
      {"old version", newer, L"应用版本过低，请使用V3.0版本！", L"错误"},
      {"maintenance", maintenance, L"后台正在升级调试中，请稍候再试！", L"提醒"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Tearing down and setting up again gives each configuration a fresh server and app, so the
    // message and exit counters start from zero.
    TearDown();
    SetUp();
    StartServerAndApp(c.config);
    EXPECT_FALSE(LogIn());
    ASSERT_EQ(Seams().messages.size(), 1u);
    EXPECT_EQ(Seams().messages[0].text, c.text);
    EXPECT_EQ(Seams().messages[0].caption, c.caption);
    EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
    // Exactly one exit request is made for each case.
    EXPECT_EQ(Seams().exitRequests, 1);
  }
}

TEST_F(LoginTest, EnterLogsInFromThePasswordFieldOnly) {
  StartServerAndApp();
  LoginFrame* login = App().GetLoginFrame();
  login->m_accountText->SetValue(kAccount);
  login->m_passwordText->SetValue(kPassword);

  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(login->m_accountText);
  // Enter in the account field leaves the client disconnected, so no connection opens before a
  // real login.
  login->m_accountText->GetEventHandler()->ProcessEvent(enter);
  Idle(20);
  EXPECT_FALSE(App().GetQueryFrame()->IsShown());
  EXPECT_TRUE(App().GetClient()->IsDisconnected()) << "Enter in the account field does nothing";

  enter.SetEventObject(login->m_passwordText);
  login->m_passwordText->GetEventHandler()->ProcessEvent(enter);
  // Waits until the query frame shows, which means the login went through.
  EXPECT_TRUE(IdleUntil([&] { return App().GetQueryFrame()->IsShown(); }));
}

}  // namespace
