// The query tree: node set and order, default dates, and what each node
// sends when it is activated.

#include <wx/msgdlg.h>

#include <functional>

#include "ConditionTestSupport.h"
#include "app/ServerAddresses.h"
#include "orvane.pb.h"
#include "store/ResultStore.h"
#include "ui/views/BasePanel.h"
#include "ui/views/TreeControlPanel.h"

using testing_support::ConnectedClientTest;
using testing_support::PeerRequest;
using testing_support::Seams;

namespace {

// Wraps the wxDateTime constructor, which takes the day first and narrow unsigned types, so
// callers can pass year, month and day in natural order.
wxDateTime At(int year, wxDateTime::Month month, int day, int hour, int minute) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year,
                    static_cast<wxDateTime::wxDateTime_t>(hour),
                    static_cast<wxDateTime::wxDateTime_t>(minute));
}

// Starts up the same way as the tree query fixture and adds checks of layout, strip reset and
// server switching.
class TreeTest : public ConnectedClientTest {
 protected:
  void SetUp() override {
    ConnectedClientTest::SetUp();
    WriteConditionFile();
    // Built at start-up: the defaults are then 2015/2/23 to 2015/3/1.
    Seams().now = At(2015, wxDateTime::Mar, 1, 0, 30);
    StartConnected();
  }
  TreeControlPanel& Tree() { return *Frame().GetTreePanel(); }
  wxTreeCtrl& Ctrl() { return *Tree().m_treeCtrl; }

  /// The item at a path of texts below the hidden root, e.g. {"Pelmora5", "支付"}.
  wxTreeItemId Find(const std::vector<wxString>& path) {
    // A path step with no matching child fails the test and yields an invalid id.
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
  void Activate(const wxTreeItemId& item) {
    // The activation goes through the control's event handler, just as user input would.
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, &Ctrl(), item);
    Ctrl().GetEventHandler()->ProcessEvent(event);
  }
  /// The tree as indented lines, two blanks per level.
  void Outline(const wxTreeItemId& parent, int depth, std::vector<wxString>& lines) {
    // Depth-first, each parent before its children and siblings in order, so the lines follow the
    // tree's order from top to bottom.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = Ctrl().GetFirstChild(parent, cookie); child.IsOk();
         child = Ctrl().GetNextChild(parent, cookie)) {
      // Two blanks per depth level; nodes at depth 0 get no indent.
      lines.push_back(wxString(' ', 2 * depth) + Ctrl().GetItemText(child));
      Outline(child, depth + 1, lines);
    }
  }
  /// Dirties the condition strip so a reset shows.
  void DirtyTheStrip() {
    // Moves every strip field away from its default: the user text, the second entry of both
    // choices and a 2010 range, so a reset of any one of them shows.
    Strip().m_userIdText->SetValue("dirty");
    Strip().m_channelChoice->SetSelection(1);
    Strip().m_testAccountChoice->SetSelection(1);
    Strip().SetRangeFromTexts("2010/1/1", "2010/1/2");
  }
  void ExpectStripReset() {
    // A reset restores the default range text, clears the user id, rebuilds the channel list with
    // the unrestricted entry first, selects index 0 in both choices and sets the store's day count
    // back to 7 for the default range.
    EXPECT_EQ(Strip().m_rangeCombo->GetValue(), "2015/2/23 - 2015/3/1");
    EXPECT_EQ(Strip().m_userIdText->GetValue(), "");
    EXPECT_EQ(Entries(Strip().m_channelChoice),
              (std::vector<wxString>{L"不限", "pel5-ch-a", "pel5-ch-b", "pel5-ch-c"}));
    EXPECT_EQ(Strip().m_channelChoice->GetSelection(), 0);
    EXPECT_EQ(Strip().m_testAccountChoice->GetSelection(), 0);
    EXPECT_EQ(ResultStore::Instance().m_dayCount, 7);
  }
  static int Product(const PeerRequest& request) {
    // Reads the product number from an announcement request.
    return Decode<orvane::OV_SendProductType>(request).product();
  }
};

TEST_F(TreeTest, TheTreeHoldsTheStandardNodesInOrderFollowedByTheOnesThatReachEveryPanel) {
  std::vector<wxString> lines;
  // Starts at depth 0 below the hidden root, so the root's own text never appears in the lines.
  Outline(Ctrl().GetRootItem(), 0, lines);
  const std::vector<wxString> expected = {
      "Pelmora5",
      L"  支付",
      L"    付费行为",
      L"    检索渠道",
      L"    消费记录",
      L"    付费总览",
      L"    付费偏好",
      L"  在线查询",
      L"  新增用户",
      L"  礼品卡使用",
      L"  手机绑定",
      L"  手机解绑",
      L"  卡号查询",
      L"  比赛统计",
      L"    比赛付费",
      L"    比赛币",
      L"    比赛参与",
      L"    累计积分",
      L"    段位分组",
      L"    比赛周概况",
      L"    比赛排行",
      L"    用户流失",
      L"    比赛服压力",
      L"  零元购",
      "    614", "    615", "    630", "    631", "    801", "    802", "    803",
      "    804", "    805", "    821", "    822", "    823", "    881",
      L"服务器",
      L"  监控",
      L"Pel2/Pel3付费",
      L"    Pel2付费",
      L"    Pel3付费",
  };
  // The Pel2/Pel3 children sit one level down; fix their indentation.
  std::vector<wxString> adjusted = expected;
  // Pel2/Pel3付费 is a top-level node, so its children are at depth 1 and take two blanks, not four.
  adjusted[adjusted.size() - 2] = L"  Pel2付费";
  adjusted[adjusted.size() - 1] = L"  Pel3付费";
  EXPECT_EQ(lines, adjusted);
  // The hidden root still has its own text.
  EXPECT_EQ(Ctrl().GetItemText(Ctrl().GetRootItem()), "RootId");
  for (const wxString& top : {wxString("Pelmora5"), wxString(L"服务器")}) {
    // Top-level groups start collapsed.
    EXPECT_FALSE(Ctrl().IsExpanded(Find({top}))) << "nothing expanded at start";
  }
}

TEST_F(TreeTest, TheTreeControlHasItsIdStyleColourAndFillsThePanel) {
  EXPECT_EQ(Ctrl().GetId(), 8019);
  EXPECT_EQ(Ctrl().GetName(), "treeCtrl");
  const long style = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HAS_VARIABLE_ROW_HEIGHT |
                     wxTR_ROW_LINES | wxTR_HIDE_ROOT | wxBORDER_SIMPLE;
  // Pins the combined flag value, so any change to the set of flags shows up here.
  EXPECT_EQ(style, 0x2000C89);
  // Masking lets the platform add style bits of its own; only these bits must be present.
  EXPECT_EQ(Ctrl().GetWindowStyleFlag() & style, style);
  EXPECT_EQ(Ctrl().GetBackgroundColour(), wxColour(237, 237, 237));
  EXPECT_EQ(Tree().GetName(), "TreeControlPanel");

  Tree().SetSize(wxSize(150, 333));
  // A size event makes the panel lay out its single child, which must then cover the whole client
  // area from the origin.
  Tree().GetEventHandler()->ProcessEvent(*std::make_unique<wxSizeEvent>(wxSize(150, 333), Tree().GetId()));
  EXPECT_EQ(Ctrl().GetSize(), Tree().GetClientSize());
  EXPECT_EQ(Ctrl().GetPosition(), wxPoint(0, 0));
}

TEST_F(TreeTest, DefaultDatesAreTodayAndSixDaysEarlierFromTheClockAtStartUp) {
  // From the fixed clock, 2015/3/1 minus six days is 2015/2/23, which gives a seven-day range with
  // both ends counted.
  EXPECT_EQ(Tree().m_defaultFrom, "2015/2/23");
  EXPECT_EQ(Tree().m_defaultTo, "2015/3/1");
}

struct DirectNodeCase {
  std::vector<wxString> path;
  std::vector<int> typeCodes;
  std::function<void(const std::vector<PeerRequest>&)> check;
};

TEST_F(TreeTest, NodesWithTheirOwnRequestsSendThemAfterTheProductAnnouncementWhereDue) {
  // Builds a check for a phone-bind request in the given mode: binding uses mode 1 and unbinding
  // mode 2, both over the default range with an empty phone and user id.
  const auto bindCheck = [](int mode) {
    return [mode](const std::vector<PeerRequest>& sent) {
      EXPECT_EQ(Product(sent[0]), 2);
      const auto request = Decode<orvane::OV_BindPhoneInfo_Request>(sent[1]);
      EXPECT_EQ(request.bind_mode(), mode);
      EXPECT_EQ(request.from_date(), "2015/2/23");
      EXPECT_EQ(request.to_date(), "2015/3/1");
      EXPECT_EQ(request.phone(), "");
      EXPECT_EQ(request.user_id(), "");
    };
  };
  // The channel-search and monitor nodes send no announcement; the other nodes announce product 2
  // first.
  const std::vector<DirectNodeCase> cases = {
      {{"Pelmora5", L"支付", L"检索渠道"}, {29}, nullptr},
      {{"Pelmora5", L"手机绑定"}, {1, 32}, bindCheck(1)},
      {{"Pelmora5", L"手机解绑"}, {1, 32}, bindCheck(2)},
      {{"Pelmora5", L"卡号查询"},
       {1, 31},
       [](const std::vector<PeerRequest>& sent) {
         EXPECT_EQ(Product(sent[0]), 2);
         const auto request = Decode<orvane::OV_CardQuery_Request>(sent[1]);
         // An empty serialisation means that none of the request's text fields carries a value.
         EXPECT_EQ(request.SerializeAsString(), "") << "five empty texts";
       }},
      {{L"服务器", L"监控"}, {34}, nullptr},
  };
  for (const DirectNodeCase& c : cases) {
    SCOPED_TRACE(c.path.back());
    // The strip is dirtied before each activation, so the reset check proves that every node
    // resets it.
    DirtyTheStrip();
    Activate(Find(c.path));
    ExpectStripReset();
    const auto sent = Sent();
    ASSERT_EQ(TypeCodes(sent), c.typeCodes);
    if (c.check) c.check(sent);
  }
}

TEST_F(TreeTest, GroupNodesResetTheStripButSendNothing) {
  const std::vector<std::vector<wxString>> groups = {
      {"Pelmora5"}, {"Pelmora5", L"支付"}, {L"服务器"}, {"Pelmora5", L"比赛统计"},
      {"Pelmora5", L"零元购"}, {L"Pel2/Pel3付费"}};
  for (const auto& path : groups) {
    SCOPED_TRACE(path.back());
    DirtyTheStrip();
    Activate(Find(path));
    ExpectStripReset();
    // Group nodes reset the strip, yet they send no request and show no message.
    EXPECT_TRUE(Sent().empty());
  }
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(TreeTest, AnnouncingNodesRememberProductTwoAndTheOthersLeaveItAlone) {
  Activate(Find({"Pelmora5", L"支付", L"检索渠道"}));
  // Nodes without an announcement leave the frame's product at -1 and the strip's at 0.
  EXPECT_EQ(Frame().m_product, -1);
  EXPECT_EQ(Strip().m_product, 0);
  Activate(Find({L"服务器", L"监控"}));
  EXPECT_EQ(Frame().m_product, -1);
  Sent();
  Activate(Find({"Pelmora5", L"卡号查询"}));
  EXPECT_EQ(Frame().m_product, 2);
  EXPECT_EQ(Strip().m_product, 2);
  Sent();
}

TEST_F(TreeTest, AFailedServerSwitchStopsAfterTheResetAndSendsNothing) {
  // Nothing listens at this address on the peer's port.
  WriteServersIni("[OrvaneServer]\nIP=127.0.0.1\nPORT=" + std::to_string(m_peer->Port()) +
                  "\nServerAddress1=127.0.0.2\n");
  // The servers file now names an address where nothing listens on the peer's port, so the server
  // switch that each of these nodes attempts fails.
  for (const std::vector<wxString>& path :
       {std::vector<wxString>{"Pelmora5", L"手机绑定"}, {"Pelmora5", L"支付", L"付费行为"},
        {L"服务器", L"监控"}}) {
    SCOPED_TRACE(path.back());
    Seams().messages.clear();
    DirtyTheStrip();
    Activate(Find(path));
    ExpectStripReset();
    // Each failure shows exactly one message with this caption; the strip is still reset and no
    // announcement follows.
    ASSERT_EQ(Seams().messages.size(), 1u);
    EXPECT_EQ(Seams().messages[0].caption, "ChangeConnect Fail!");
    EXPECT_EQ(Frame().m_product, -1) << "no announcement";
    // The old connection is gone with the switch; bring it back to observe.
    ASSERT_TRUE(Client().Connect());
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(TreeTest, OverviewNodesShowTheirPanelsReadyForTheirOwnConditions) {
  // The overview node (16) and the preference node (18) only show their panel with its query type
  // set; they send nothing on activation.
  for (int queryType : {16, 18}) {
    SCOPED_TRACE(queryType);
    Activate(Find({"Pelmora5", L"支付", queryType == 16 ? L"付费总览" : L"付费偏好"}));
    EXPECT_EQ(Frame().GetCurrentPanel()->m_queryType, queryType);
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(TreeTest, ABusyWindowIgnoresActivations) {
  // While the window is busy the activation is ignored; busy is cleared before Sent() so that only
  // the activation is under test.
  Frame().SetBusy(true);
  Activate(Find({L"服务器", L"监控"}));
  Frame().SetBusy(false);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
