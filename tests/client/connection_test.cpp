// The connection, the reconnect policy of the idle loop and the server switch,
// against a scripted peer on loopback.

#include <thread>

#include "app/ServerAddresses.h"
#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "app/ToolSocket.h"
#include "orvane.pb.h"
#include "platform/net/CCmdHead.h"
#include "store/ResultStore.h"
#include "support/ClientHarness.h"
#include "support/ScriptedPeer.h"
#include "ui/main/LoginFrame.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"

using testing_support::ClientTest;
using testing_support::ScriptedPeer;
using testing_support::Seams;

namespace {

// Tests the app's client against a ScriptedPeer on loopback: each test points the app at the
// peer's port, starts the app, then drives Connect, Poll, SendQueryCondition or ChangeConnect, or
// idles the app, and checks the reply queue, the message boxes and exit requests recorded by
// Seams, and ToolApp's reconnect counter. Every test starts the app (through StartAgainst or
// StartApp) before using Client or Queue, since both reach through App(). EnterMainWindow sets up
// the after-login state in which a lost connection is announced and retried; while the login
// window is shown the tests expect no such handling at all.
class ConnectionTest : public ClientTest {
 protected:
  void StartAgainst(ScriptedPeer& peer) {
    // The server is set before StartApp so the app starts out with the peer's address and port.
    UseServer("127.0.0.1", peer.Port());
    StartApp();
  }
  /// The state after a login: the main window in front.
  void EnterMainWindow() {
    // The login frame is hidden before the query frame is shown, as after a real login; only in
    // this state does the idle loop react to a lost connection.
    App().ShowLoginFrame(false);
    App().ShowQueryFrame(true);
  }
  // Valid only once StartApp has created the client.
  ToolClient& Client() { return *App().GetClient(); }
  // A reference to the singleton store's queue, so the tests see exactly what Poll pushes; the
  // queue belongs to the store, not to the fixture.
  std::deque<std::shared_ptr<CCmdOrvaneReply>>& Queue() {
    return ResultStore::Instance().m_replyQueue;
  }
  // Keeps only the captions, in the order the boxes appeared, so a whole sequence of announcements
  // can be compared in one expectation.
  std::vector<wxString> Captions() {
    std::vector<wxString> captions;
    for (const auto& message : Seams().messages) captions.push_back(message.caption);
    return captions;
  }
};

// Poll without a prior Connect must neither connect by itself nor queue anything; a connection
// count of zero at the peer shows no hidden connect took place.
TEST_F(ConnectionTest, PollBeforeAnyConnectionPassesNothingOn) {
  ScriptedPeer peer;
  StartAgainst(peer);
  Client().Poll();
  Client().Poll();
  EXPECT_TRUE(Client().IsDisconnected());
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(peer.Connections(), 0);
}

TEST_F(ConnectionTest, TwoRepliesArrivingTogetherAreQueuedInOrder) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ASSERT_TRUE(Client().Connect());
  ASSERT_TRUE(Client().SendQueryCondition());
  ASSERT_TRUE(peer.WaitForRequests(1));
  // Both frames go out in one write, so a single read can carry both; the test checks that Poll
  // splits them and keeps their order, 29 before 33.
  peer.SendRaw(testing_support::ReplyFrame(29, "") + testing_support::ReplyFrame(33, ""));
  // Poll alone, without the dispatcher: both land in the queue in one go.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Queue().size() < 2 && std::chrono::steady_clock::now() < deadline) Client().Poll();
  // ASSERT rather than EXPECT so the two indexed reads below stay in range.
  ASSERT_EQ(Queue().size(), 2u);
  EXPECT_EQ(Queue()[0]->GetType(), 29);
  EXPECT_EQ(Queue()[1]->GetType(), 33);
}

TEST_F(ConnectionTest, LostConnectionIsAnnouncedOnceThenReconnected) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ASSERT_TRUE(Client().Connect());
  EnterMainWindow();
  // Marking the frame busy before the drop lets the test check that a successful reconnect ends
  // the busy state.
  App().GetQueryFrame()->SetBusy(true);

  peer.DropConnections();
  // Waiting only for the first box is enough, because the expectations below need both: the
  // announcement and the successful reconnect are recorded within the same idle step.
  ASSERT_TRUE(IdleUntil([&] { return !Seams().messages.empty(); }));
  EXPECT_EQ(Captions(), (std::vector<wxString>{"Disconnect ", "Connect Successful"}));
  EXPECT_EQ(Seams().messages[0].text, L"与服务器断开连接，请按OK键重新连接!");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
  EXPECT_EQ(Seams().messages[1].text, L"服务器连接成功！");
  EXPECT_EQ(Seams().messages[1].style, wxOK | wxICON_MASK);
  EXPECT_FALSE(Client().IsDisconnected());
  // A successful reconnect resets the attempt counter to zero, and no exit is requested.
  EXPECT_EQ(ToolApp::ReconnectAttempts(), 0);
  EXPECT_TRUE(App().GetQueryFrame()->IsEnabled());
  EXPECT_TRUE(App().GetQueryFrame()->GetEvtHandlerEnabled()) << "busy state ended";
  EXPECT_EQ(Seams().exitRequests, 0);

  // A later loss starts again with the announcement.
  Seams().messages.clear();
  // Messages were cleared first, so the captions below come only from this second loss.
  peer.DropConnections();
  ASSERT_TRUE(IdleUntil([&] { return Seams().messages.size() >= 2; }));
  EXPECT_EQ(Captions(), (std::vector<wxString>{"Disconnect ", "Connect Successful"}));
}

// With the listener gone for good, only the first loss is announced; the failed attempts show no
// box, then a Timeout box and an exit request follow, with the counter left at 3.
TEST_F(ConnectionTest, PeerGoneForGoodGivesTwoSilentAttemptsThenTimeout) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ASSERT_TRUE(Client().Connect());
  EnterMainWindow();
  // Unlike DropConnections, this also refuses new connections, so every reconnect attempt fails.
  peer.StopListening();
  ASSERT_TRUE(IdleUntil([&] { return Seams().exitRequests > 0; }));
  ASSERT_EQ(Captions(), (std::vector<wxString>{"Disconnect ", "Timeout"}));
  EXPECT_EQ(Seams().messages[1].text, L"连接超时，请检查服务器是否正常运行!");
  EXPECT_EQ(Seams().messages[1].style, wxOK | wxICON_EXCLAMATION);
  EXPECT_EQ(ToolApp::ReconnectAttempts(), 3);
}

TEST_F(ConnectionTest, NothingIsWatchedWhileTheLoginWindowIsShown) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ASSERT_TRUE(Client().Connect());
  ASSERT_TRUE(App().GetLoginFrame()->IsShown());
  peer.StopListening();
  // The result is not checked: the wait only gives the client time to notice the loss, and
  // Idle(20) then shows that no announcement, retry or exit follows.
  IdleUntil([&] { return Client().IsDisconnected(); });
  Idle(20);
  EXPECT_TRUE(Seams().messages.empty());
  EXPECT_EQ(Seams().exitRequests, 0);
  EXPECT_EQ(ToolApp::ReconnectAttempts(), 0);
}

TEST_F(ConnectionTest, ChangeConnectToTheCurrentHostDoesNothingEvenWhileDisconnected) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ASSERT_TRUE(Client().IsDisconnected());
  // Naming the current host returns true without connecting, even though the client is
  // disconnected at this point.
  EXPECT_TRUE(Client().ChangeConnect(vexo::WString(L"127.0.0.1")));
  EXPECT_TRUE(Client().IsDisconnected());
  EXPECT_EQ(peer.Connections(), 0);
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(ConnectionTest, ChangeConnectToAnUnreachableHostKeepsTheOldHost) {
  ScriptedPeer peer;
  StartAgainst(peer);
  ASSERT_TRUE(Client().Connect());
  // Nothing listens on the peer's port at another loopback address.
  EXPECT_FALSE(Client().ChangeConnect(vexo::WString(L"127.0.0.2")));
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].caption, "ChangeConnect Fail!");
  EXPECT_TRUE(Seams().messages[0].text.StartsWith(L"127.0.0.2连接失败："));
  // A trailing zero would mean no system error was captured.
  EXPECT_NE(Seams().messages[0].text, L"127.0.0.2连接失败：0") << "carries the system error";
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
  EXPECT_EQ(Client().Socket().Host().compare(L"127.0.0.1"), 0);
  EXPECT_TRUE(Client().IsDisconnected());
}

// Two cases: an empty content writes no ini file at all, the other gives an IP but no port; both
// leave the port at 0, so connect fails and the handle stays -1.
TEST_F(ConnectionTest, MissingOrIncompleteServersIniGivesPortZeroAndAFailingConnect) {
  for (const char* content : {"", "[OrvaneServer]\nIP=127.0.0.1\n"}) {
    SCOPED_TRACE(content);
    // An empty string skips the write, leaving the ini file absent.
    if (*content) WriteServersIni(content);
    ToolSocket socket;
    EXPECT_EQ(socket.Port(), 0);
    EXPECT_FALSE(socket.connect(socket.Host().c_str(), socket.Port(), true));
    EXPECT_EQ(socket.handle(), -1);
  }
}

// With no port in the ini, the login command shows a single Connect Error box and requests the
// exit once.
TEST_F(ConnectionTest, LoginWithoutServerSaysSoAndEnds) {
  WriteServersIni("[OrvaneServer]\nIP=127.0.0.1\n");
  StartApp();
  App().GetLoginFrame()->OnLoginCommand();
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"无法连接服务器,请退出重试!");
  EXPECT_EQ(Seams().messages[0].caption, "Connect Error");
  EXPECT_EQ(Seams().exitRequests, 1);
}

}  // namespace
