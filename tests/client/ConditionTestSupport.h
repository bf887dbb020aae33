#pragma once
// Shared by the condition-strip and query-tree tests: a started client
// connected to a scripted peer, a fixture QueryCondition.xml, and the
// requests the peer received up to a marker request.

#include <wx/choice.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "support/ClientHarness.h"
#include "support/ScriptedPeer.h"
#include "ui/conditions/CalenderDialog.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/main/QueryFrame.h"

namespace testing_support {

/// One value per kind, each naming its kind, so a test sees which kind a
/// choice was filled from.
inline const char* const kFixtureConditions =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Root>"
    "<pel2Channel Value0=\"pel2-ch-a\" Value1=\"pel2-ch-b\"/>"
    "<pel3Channel Value0=\"pel3-ch-a\"/>"
    "<pel4Channel Value0=\"pel4-ch-a\" Value1=\"pel4-ch-b\"/>"
    "<pel5Channel><Value0>pel5-ch-a</Value0><Value1>pel5-ch-b</Value1>"
    "<Value2>pel5-ch-c</Value2></pel5Channel>"
    "<pel4BuyItems Value0=\"pel4-item\"/>"
    "<pel5BuyItems Value0=\"pel5-item-a\" Value1=\"pel5-item-b\"/>"
    "<pel2pel3BuyItems Value0=\"pel23-item\"/>"
    "<pel2Price Value0=\"6\"/>"
    "<pel3Price Value0=\"12\" Value1=\"30\"/>"
    "</Root>";

/// The marker request that closes every batch of observed requests.
inline constexpr int kMarkerTypeCode = 12;

class ConnectedClientTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    m_peer = std::make_unique<ScriptedPeer>();
    UseServer("127.0.0.1", m_peer->Port());
  }
  void TearDown() override {
    CalenderDialog::ModalHook() = nullptr;
    ClientTest::TearDown();
    m_peer.reset();
  }
  /// Starts the client and connects it to the peer.
  void StartConnected() {
    StartApp();
    ASSERT_TRUE(Client().Connect());
  }
  void WriteConditionFile(const std::string& xml = kFixtureConditions) {
    std::ofstream(ProgramDir() / "QueryCondition.xml", std::ios::binary) << xml;
  }

  ToolClient& Client() { return *App().GetClient(); }
  QueryFrame& Frame() { return *App().GetQueryFrame(); }
  DateFromToPanel& Strip() { return *Frame().GetConditionPanel(); }

  /// Everything the client sent since the last call, in order. A marker
  /// request goes out last, so nothing sent before it can be missed.
  std::vector<PeerRequest> Sent() {
    EXPECT_TRUE(Client().SendQueryCondition());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<PeerRequest> requests;
    while (std::chrono::steady_clock::now() < deadline) {
      requests = m_peer->Requests();
      if (!requests.empty() && requests.back().typeCode == kMarkerTypeCode) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(requests.empty()) << "the marker request never arrived";
    if (!requests.empty()) requests.pop_back();
    m_peer->ClearRequests();
    // Senders leave the window busy until a reply; the tests send no reply.
    Frame().SetBusy(false);
    return requests;
  }
  static std::vector<int> TypeCodes(const std::vector<PeerRequest>& requests) {
    std::vector<int> codes;
    for (const PeerRequest& request : requests) codes.push_back(request.typeCode);
    return codes;
  }
  template <typename Request>
  static Request Decode(const PeerRequest& request) {
    Request decoded;
    EXPECT_TRUE(decoded.ParseFromString(request.body));
    return decoded;
  }
  static std::vector<wxString> Entries(const wxChoice* choice) {
    std::vector<wxString> entries;
    for (unsigned i = 0; i < choice->GetCount(); ++i) entries.push_back(choice->GetString(i));
    return entries;
  }

  std::unique_ptr<ScriptedPeer> m_peer;
};

}  // namespace testing_support
