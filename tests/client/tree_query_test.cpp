// Query-tree nodes that start a new query through the result store: the
// product announcement where due, then the store's request with the
// default range.

#include <functional>

#include "ConditionTestSupport.h"
#include "orvane.pb.h"
#include "ui/views/TreeControlPanel.h"

using testing_support::ConnectedClientTest;
using testing_support::PeerRequest;
using testing_support::Seams;

namespace {

// Writes the condition file and fixes the clock before start-up, so the tree computes its default
// range from that moment.
class TreeQueryTest : public ConnectedClientTest {
 protected:
  void SetUp() override {
    ConnectedClientTest::SetUp();
    WriteConditionFile();
    // 2015/3/1 00:30 makes the default range 2015/2/23 to 2015/3/1: seven days ending on the fixed
    // date.
    Seams().now = wxDateTime(1, wxDateTime::Mar, 2015, 0, 30);
    StartConnected();
  }
  wxTreeCtrl& Ctrl() { return *Frame().GetTreePanel()->m_treeCtrl; }
  // Walks down one child level per path text from the hidden root, matching item text exactly; a
  // missing step records a failure and returns an invalid id, which Activate then passes on.
  wxTreeItemId Find(const std::vector<wxString>& path) {
    wxTreeItemId item = Ctrl().GetRootItem();
    for (const wxString& text : path) {
      wxTreeItemIdValue cookie;
      wxTreeItemId child = Ctrl().GetFirstChild(item, cookie);
      while (child.IsOk() && Ctrl().GetItemText(child) != text) {
        child = Ctrl().GetNextChild(item, cookie);
      }
      EXPECT_TRUE(child.IsOk()) << "no node " << text;
      if (!child.IsOk()) return {};
      item = child;
    }
    return item;
  }
  void Activate(const std::vector<wxString>& path) {
    // Sends an activation event through the control's own handler, the same route a double-click
    // or the Enter key takes.
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, &Ctrl(), Find(path));
    Ctrl().GetEventHandler()->ProcessEvent(event);
  }
};

// One node to activate, the request types it must send in order, the product that the frame and
// the condition strip must both hold afterwards, and an optional check of the last request's body.
struct QueryNodeCase {
  std::vector<wxString> path;
  std::vector<int> typeCodes;
  int product;  // remembered by the main window and the strip
  std::function<void(const PeerRequest&)> checkQuery;
};

TEST_F(TreeQueryTest, StoreNodesAnnounceTheirProductAndQueryTheDefaultRange) {
  const std::vector<QueryNodeCase> cases = {
      {{"Pelmora5", L"支付", L"付费行为"},
       {1, 2},
       2,
       [](const PeerRequest& sent) {
         // The pay query asks in mode 10000 over the default range, with user, channel and item
         // empty and a test flag of -1.
         const auto request = Decode<orvane::OV_Payment_Pay_Request>(sent);
         EXPECT_EQ(request.mode(), 10000);
         EXPECT_EQ(request.from_date(), "2015/2/23");
         EXPECT_EQ(request.to_date(), "2015/3/1");
         EXPECT_EQ(request.user_id(), "");
         EXPECT_EQ(request.channel(), "");
         EXPECT_EQ(request.item(), "");
         EXPECT_EQ(request.test_flag(), -1);
       }},
      {{"Pelmora5", L"支付", L"消费记录"},
       {1, 3},
       2,
       [](const PeerRequest& sent) {
         const auto request = Decode<orvane::OV_Payment_Consumption_Request>(sent);
         EXPECT_EQ(request.mode(), 10000);
         EXPECT_EQ(request.from_date(), "2015/2/23");
         EXPECT_EQ(request.to_date(), "2015/3/1");
       }},
      {{"Pelmora5", L"在线查询"},
       {1, 10},
       2,
       [](const PeerRequest& sent) {
         // Day-based requests carry a start date and a count of 7 in place of an end date.
         const auto request = Decode<orvane::OV_OnlineQuery_DaysOnline_Request>(sent);
         EXPECT_EQ(request.start_date(), "2015/2/23");
         EXPECT_EQ(request.day_count(), 7);
       }},
      {{"Pelmora5", L"新增用户"},
       {1, 28},
       2,
       [](const PeerRequest& sent) {
         const auto request = Decode<orvane::OV_NewAddAccount_Request>(sent);
         EXPECT_EQ(request.start_date(), "2015/2/23");
         EXPECT_EQ(request.day_count(), 7);
       }},
      {{"Pelmora5", L"礼品卡使用"},
       {1, 5},
       2,
       [](const PeerRequest& sent) {
         const auto request = Decode<orvane::OV_GiftCard_Request>(sent);
         EXPECT_EQ(request.mode(), 10000);
         EXPECT_EQ(request.from_date(), "2015/2/23");
         EXPECT_EQ(request.to_date(), "2015/3/1");
         EXPECT_EQ(request.test_flag(), -1);
       }},
      // The server knows products 1 and 2 only: no announcement for titles 2 and 3.
      {{L"Pel2/Pel3付费", L"Pel2付费"}, {4}, 3, nullptr},
      {{L"Pel2/Pel3付费", L"Pel3付费"}, {4}, 4, nullptr},
  };
  // Requests are read for each case; when the first type is 1 it is a product announcement and
  // must name product 2.
  for (const QueryNodeCase& c : cases) {
    SCOPED_TRACE(c.path.back());
    Activate(c.path);
    const auto sent = Sent();
    ASSERT_EQ(TypeCodes(sent), c.typeCodes);
    // Only cases that start with type 1 carry an announcement; the Pel2 and Pel3 nodes send only
    // type 4, yet they still set products 3 and 4 locally.
    if (c.typeCodes.front() == 1) {
      EXPECT_EQ(Decode<orvane::OV_SendProductType>(sent.front()).product(), 2);
    }
    // The main window and the condition strip must agree on the product.
    EXPECT_EQ(Frame().m_product, c.product);
    EXPECT_EQ(Strip().m_product, c.product);
    if (c.checkQuery) c.checkQuery(sent.back());
  }
}

TEST_F(TreeQueryTest, ActivatingPayRecordsTwiceAnnouncesAndQueriesTwiceWithoutReconnecting) {
  // An empty start ensures that making the connection left no request behind to be counted.
  EXPECT_TRUE(Sent().empty());  // the peer has seen the connection by now
  const int connections = m_peer->Connections();
  Activate({"Pelmora5", L"支付", L"付费行为"});
  // Clears the busy state left by the first query; otherwise the second activation would be
  // ignored.
  Frame().SetBusy(false);
  Activate({"Pelmora5", L"支付", L"付费行为"});
  // Each activation repeats the announcement before its query, and the connection count does not
  // change, so nothing reconnects between the two.
  EXPECT_EQ(TypeCodes(Sent()), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(m_peer->Connections(), connections);
}

TEST_F(TreeQueryTest, CompetitionAndFunnelNodesAnnounceProductTwoAndQueryTheDefaultRange) {
  struct Case {
    std::vector<wxString> path;
    int typeCode;
  };
  std::vector<Case> cases = {
      {{"Pelmora5", L"比赛统计", L"比赛付费"}, 16},   {{"Pelmora5", L"比赛统计", L"比赛币"}, 17},
      {{"Pelmora5", L"比赛统计", L"比赛参与"}, 21},   {{"Pelmora5", L"比赛统计", L"累计积分"}, 18},
      {{"Pelmora5", L"比赛统计", L"段位分组"}, 19},   {{"Pelmora5", L"比赛统计", L"比赛周概况"}, 20},
      {{"Pelmora5", L"比赛统计", L"比赛排行"}, 22},   {{"Pelmora5", L"比赛统计", L"用户流失"}, 24},
      {{"Pelmora5", L"比赛统计", L"比赛服压力"}, 23},
  };
  // The funnel node texts are the codes themselves; each node becomes a type-26 request whose
  // funnel code is the number parsed from the text.
  for (int code : {614, 615, 630, 631, 801, 802, 803, 804, 805, 821, 822, 823, 881}) {
    cases.push_back({{"Pelmora5", L"零元购", wxString::Format("%d", code)}, 26});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.back());
    Activate(c.path);
    const auto sent = Sent();
    ASSERT_EQ(TypeCodes(sent), (std::vector<int>{1, c.typeCode}));
    EXPECT_EQ(Decode<orvane::OV_SendProductType>(sent[0]).product(), 2);
    EXPECT_EQ(Frame().m_product, 2);
    // Types 26 and 22 carry a start and an end date, type 20's body is not checked, and the
    // remaining seven types share the day-based layout with a count of 7.
    if (c.typeCode == 26) {
      const auto request = Decode<orvane::OV_LingYuanGou_Request>(sent[1]);
      EXPECT_EQ(request.funnel_code(), wxAtoi(c.path.back()));
      EXPECT_EQ(request.start_date(), "2015/2/23");
      EXPECT_EQ(request.end_date(), "2015/3/1");
      EXPECT_EQ(request.channel(), "");
    } else if (c.typeCode == 22) {
      const auto request = Decode<orvane::OV_Statistical_Request>(sent[1]);
      EXPECT_EQ(request.start_date(), "2015/2/23");
      EXPECT_EQ(request.end_date(), "2015/3/1");
    } else if (c.typeCode != 20) {
      // The seven day-based requests share one layout.
      const auto request = Decode<orvane::OV_ZEFRA_Pay_Request>(sent[1]);
      EXPECT_EQ(request.start_date(), "2015/2/23");
      EXPECT_EQ(request.channel(), "");
      EXPECT_EQ(request.day_count(), 7);
    }
  }
}

}  // namespace
