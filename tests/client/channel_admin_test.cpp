// Channel search administration: the list, selection across pages, the
// context menu, the edit form and the change requests.

#include <wx/file.h>

#include "app/ToolClient.h"
#include "orvane.pb.h"
#include "support/ScriptedPeer.h"
#include "support/ServerFixture.h"
#include "ui/panels/SelectChannelPanel.h"
#include "ViewTestSupport.h"

using testing_support::ClientTest;
using testing_support::ScriptedPeer;
using testing_support::Seams;
using testing_support::ServerTest;
using view_testing::Cell;
using view_testing::FilledRows;
using view_testing::Frame;

namespace {

// The tests assert this panel is the frame's current one once the list reply is delivered.
SelectChannelPanel* Panel() { return Frame().FindPanel<SelectChannelPanel>(); }

// The same event type serves both the select and the deselect handler; only the row index is set.
void ListEvent(void (SelectChannelPanel::*handler)(wxListEvent&), long row) {
  wxListEvent event(wxEVT_LIST_ITEM_SELECTED, BasePanel::kListId);
  event.m_itemIndex = row;
  (Panel()->*handler)(event);
}
void Select(long row) { ListEvent(&SelectChannelPanel::OnListItemSelected, row); }
void Deselect(long row) { ListEvent(&SelectChannelPanel::OnListItemDeselected, row); }

void Command(void (SelectChannelPanel::*handler)(wxCommandEvent&)) {
  wxCommandEvent event;
  (Panel()->*handler)(event);
}

// Names start at channel-10, so row i of page 1 shows channel-(10+i), and 25 names end at
// channel-34.
std::vector<std::string> ChannelNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("channel-" + std::to_string(10 + i));
  return names;
}

/// A change request the peer received.
orvane::OV_HandleSelectChannel_Request ChangeRequest(const testing_support::PeerRequest& sent) {
  // Changes go out under code 30, the same code as the reply that HandleChannelChange handles.
  EXPECT_EQ(sent.typeCode, 30);
  orvane::OV_HandleSelectChannel_Request request;
  EXPECT_TRUE(request.ParseFromString(sent.body));
  return request;
}

// What the operator does in the panel, and what goes out; the list comes
// straight from a reply and a scripted peer records the requests.
class ChannelAdminTest : public ClientTest {
 protected:
  // The 25-name list is delivered straight to the dispatcher, not requested. That is why the
  // peer's record starts empty, as the no-selection test checks.
  void SetUp() override {
    ClientTest::SetUp();
    UseServer("127.0.0.1", m_peer.Port());
    StartApp();
    ASSERT_TRUE(App().GetClient()->Connect());
    App().ShowLoginFrame(false);
    App().ShowQueryFrame(true);
    orvane::OV_SelectChannel_Reply reply;
    reply.set_result("0");
    for (const std::string& name : ChannelNames(25)) reply.add_channels(name);
    view_testing::Deliver(29, reply);
    ASSERT_EQ(Frame().GetCurrentPanel(), Panel());
  }
  /// Waits a little and returns every request sent so far.
  std::vector<testing_support::PeerRequest> Sent(std::size_t expected) {
    // With nothing expected, it only waits 200 ms to catch stray requests. The result is
    // cumulative since the start, so later checks index into a growing list.
    m_peer.WaitForRequests(expected, std::chrono::milliseconds(expected == 0 ? 200 : 5000));
    return m_peer.Requests();
  }

  ScriptedPeer m_peer;
};

TEST_F(ChannelAdminTest, TheListPagesTwentyNamesAndTheFormStartsHidden) {
  EXPECT_EQ(view_testing::Headings(Panel()), (std::vector<wxString>{L"检索渠道一览"}));
  // 25 names at 20 per page: two pages.
  EXPECT_EQ(ResultStore::Instance().m_pageCount, 2);
  EXPECT_EQ(FilledRows(Panel()), 20);
  EXPECT_EQ(Cell(Panel(), 0, 0), "channel-10");
  EXPECT_TRUE(Panel()->m_listCtrl->IsShown());
  EXPECT_FALSE(Panel()->m_editPanel->IsShown());
  EXPECT_TRUE(Frame().IsPaneShown(Frame().GetPageTurner()));
  // The condition strip stays hidden while the channel panel is shown.
  EXPECT_FALSE(Frame().IsPaneShown(Frame().GetConditionPanel()));
  view_testing::PressPageButton(TurningPagePanel::kNextId);
  // Page 2 holds the last 5 names, channel-30 to channel-34.
  EXPECT_EQ(FilledRows(Panel()), 5);
  EXPECT_EQ(Cell(Panel(), 4, 0), "channel-34");
}

TEST_F(ChannelAdminTest, NoMenuWithoutASelection) {
  EXPECT_FALSE(Panel()->OffersContextMenu());
  wxContextMenuEvent rightClick(wxEVT_CONTEXT_MENU, BasePanel::kListId, wxDefaultPosition);
  Panel()->OnListContextMenu(rightClick);  // nothing pops up, nothing waits

  Select(2);
  EXPECT_EQ(Panel()->m_selected, 2);
  EXPECT_TRUE(Panel()->OffersContextMenu());
  const auto menu = SelectChannelPanel::BuildContextMenu();
  ASSERT_EQ(menu->GetMenuItemCount(), 7u);
  const wxMenuItemList& items = menu->GetMenuItems();
  // Separators surround each of the three entries, 8031 to 8033, so the menu has seven items.
  const int ids[] = {wxID_SEPARATOR, 8031, wxID_SEPARATOR, 8032, wxID_SEPARATOR, 8033,
                     wxID_SEPARATOR};
  int index = 0;
  for (const wxMenuItem* item : items) EXPECT_EQ(item->GetId(), ids[index++]);
  EXPECT_EQ(menu->GetLabel(8031), L"&修改");
  EXPECT_EQ(menu->GetLabel(8032), L"&删除");
  EXPECT_EQ(menu->GetLabel(8033), L"&新增");

  // Without a selection the menu entries do nothing either.
  Deselect(2);
  Command(&SelectChannelPanel::OnDelete);
  Command(&SelectChannelPanel::OnRename);
  Command(&SelectChannelPanel::OnAdd);
  EXPECT_FALSE(Panel()->m_editPanel->IsShown());
  EXPECT_TRUE(Sent(0).empty());
}

TEST_F(ChannelAdminTest, SelectionSurvivesPageTurnsUntilItsRowIsDeselected) {
  view_testing::PressPageButton(TurningPagePanel::kNextId);
  Select(3);
  // Row 3 of page 2 is index 20 + 3 = 23 in the whole list.
  EXPECT_EQ(Panel()->m_selected, 23);
  Select(10);  // an empty row below the last name
  // Selecting a row past the last name keeps the earlier selection.
  EXPECT_EQ(Panel()->m_selected, 23);

  view_testing::PressPageButton(TurningPagePanel::kFirstId);
  EXPECT_EQ(Panel()->m_selected, 23);
  Deselect(3);  // row 3 of page 1 is another channel
  // Row 3 of page 1 is index 3, not 23, so the selection stays.
  EXPECT_EQ(Panel()->m_selected, 23);
  EXPECT_TRUE(Panel()->OffersContextMenu());

  view_testing::PressPageButton(TurningPagePanel::kNextId);
  Deselect(3);
  // Deselecting the selected row on its own page clears the selection to -1.
  EXPECT_EQ(Panel()->m_selected, -1);
  EXPECT_FALSE(Panel()->OffersContextMenu());
}

TEST_F(ChannelAdminTest, AddRenameDeleteAndCancelSendWhatTheySay) {
  // Add: from a selection, the form opens empty and the selection is gone.
  Select(0);
  Command(&SelectChannelPanel::OnAdd);
  EXPECT_EQ(Panel()->m_selected, -1);
  EXPECT_TRUE(Panel()->m_editPanel->IsShown());
  EXPECT_FALSE(Panel()->m_listCtrl->IsShown());
  EXPECT_EQ(Panel()->m_editText->GetValue(), "");
  Panel()->m_editText->SetValue("marendi-hisense");
  Command(&SelectChannelPanel::OnConfirm);
  auto sent = Sent(1);
  ASSERT_EQ(sent.size(), 1u);
  auto request = ChangeRequest(sent[0]);
  // The actions seen here are 2 for add, 0 for rename and 1 for delete. An add carries only the
  // new name.
  EXPECT_EQ(request.action(), 2);
  EXPECT_EQ(request.text1(), "marendi-hisense");
  EXPECT_EQ(request.text2(), "");
  EXPECT_TRUE(Panel()->m_editPanel->IsShown()) << "until the refreshed list arrives";
  EXPECT_TRUE(Frame().GetEvtHandlerEnabled()) << "a change does not make the window busy";

  // Cancel: back to the list, nothing sent, the selection as it was.
  Select(1);
  Command(&SelectChannelPanel::OnRename);
  EXPECT_EQ(Panel()->m_editText->GetValue(), "channel-11");
  Command(&SelectChannelPanel::OnCancel);
  EXPECT_FALSE(Panel()->m_editPanel->IsShown());
  EXPECT_TRUE(Panel()->m_listCtrl->IsShown());
  EXPECT_EQ(Panel()->m_editText->GetValue(), "");
  EXPECT_EQ(Panel()->m_selected, 1);
  // Sent is cumulative, so a count of 1 means the cancel sent nothing.
  EXPECT_EQ(Sent(0).size(), 1u);

  // Rename: the new name and the old one.
  Command(&SelectChannelPanel::OnRename);
  // The name selected when the form opened is kept and goes out as text2 of the rename.
  EXPECT_EQ(Panel()->m_oldName, "channel-11");
  Panel()->m_editText->SetValue("marendi-letv");
  Command(&SelectChannelPanel::OnConfirm);
  sent = Sent(2);
  ASSERT_EQ(sent.size(), 2u);
  request = ChangeRequest(sent[1]);
  EXPECT_EQ(request.action(), 0);
  EXPECT_EQ(request.text1(), "marendi-letv");
  EXPECT_EQ(request.text2(), "channel-11");

  // Delete: at once, no question.
  Select(4);
  Command(&SelectChannelPanel::OnDelete);
  sent = Sent(3);
  ASSERT_EQ(sent.size(), 3u);
  request = ChangeRequest(sent[2]);
  EXPECT_EQ(request.action(), 1);
  // Row 4 of page 1 is channel-14. It is sent at once, with no message shown first.
  EXPECT_EQ(request.text1(), "channel-14");
  EXPECT_EQ(request.text2(), "");
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(ChannelAdminTest, ARefusedChangeSendsNoFollowUpAnAcceptedOneTwo) {
  orvane::OV_HandleSelectChannel_Reply refused;
  refused.set_result("渠道已存在");
  // Any result other than "0" counts as refused. Code 30 falls in the 29–34 rule: fixed text and
  // an exclamation icon, with the server's text not shown.
  view_testing::Deliver(30, refused);
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"操作错误！");
  EXPECT_EQ(Seams().messages[0].caption, L"提示");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
  EXPECT_TRUE(Sent(0).empty());

  orvane::OV_HandleSelectChannel_Reply accepted;
  accepted.set_result("0");
  view_testing::Deliver(30, accepted);
  const auto sent = Sent(2);
  ASSERT_EQ(sent.size(), 2u);
  // The order comes from HandleChannelChange: conditions first, then the list.
  EXPECT_EQ(sent[0].typeCode, 12);
  EXPECT_EQ(sent[1].typeCode, 29);
}

TEST_F(ChannelAdminTest, AShorterListKeepsTheMenuFromAStaleSelection) {
  Select(1);
  view_testing::PressPageButton(TurningPagePanel::kNextId);
  Select(4);
  // Row 4 of page 2 is index 20 + 4 = 24.
  ASSERT_EQ(Panel()->m_selected, 24);
  orvane::OV_SelectChannel_Reply shorter;
  shorter.set_result("0");
  for (const std::string& name : ChannelNames(3)) shorter.add_channels(name);
  // The new list replaces the old one, so index 24 now lies past its three names.
  view_testing::Deliver(29, shorter);
  EXPECT_EQ(FilledRows(Panel()), 3);
  // The test expects a selection beyond the list to offer no menu and to make delete and rename do
  // nothing.
  EXPECT_FALSE(Panel()->OffersContextMenu());
  Command(&SelectChannelPanel::OnDelete);
  Command(&SelectChannelPanel::OnRename);
  EXPECT_TRUE(Sent(0).empty());
  EXPECT_FALSE(Panel()->m_editPanel->IsShown());
}

// Against the server: an accepted change rewrites the query-condition file
// and shows the new list; a refused one keeps the form.
class ChannelAdminServerTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // The server starts with channel-10, channel-11 and channel-12.
    for (const std::string& name : ChannelNames(3)) Db().AddSearchChannel(name);
  }
  void OpenList() {
    // Sends the list request and waits until the reply has been dispatched and shown.
    ASSERT_TRUE(App().GetClient()->SendSelectChannel());
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Frame().GetCurrentPanel(), Panel());
  }
  wxString ConditionFile() {
    wxString text;
    // A missing file gives empty text, so the Contains checks fail rather than throw.
    wxFile file((ProgramDir() / "QueryCondition.xml").string());
    if (file.IsOpened()) file.ReadAll(&text, wxConvUTF8);
    return text;
  }
};

TEST_F(ChannelAdminServerTest, AnAcceptedRenameRewritesTheFileAndShowsTheNewList) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  OpenList();
  EXPECT_EQ(FilledRows(Panel()), 3);

  Select(1);
  Command(&SelectChannelPanel::OnRename);
  Panel()->m_editText->SetValue("marendi-letv");
  Command(&SelectChannelPanel::OnConfirm);
  // Either row is accepted, since the test does not fix where the renamed channel sorts in the
  // server's list.
  ASSERT_TRUE(IdleUntil([] { return Cell(Panel(), 1, 0) == "marendi-letv" ||
                                    Cell(Panel(), 2, 0) == "marendi-letv"; }));
  // Waits for the remaining follow-up replies, so the file and the form are checked only after
  // both requests are answered.
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(Panel()->m_editPanel->IsShown());
  EXPECT_TRUE(Panel()->m_listCtrl->IsShown());
  EXPECT_EQ(Panel()->m_channels.size(), 3u);
  // The file is rewritten from the conditions reply that the accepted change asked for.
  EXPECT_TRUE(ConditionFile().Contains("marendi-letv"));
  EXPECT_FALSE(ConditionFile().Contains("channel-11"));

  // Add "marendi-hisense": four channels, the file follows.
  Select(0);
  Command(&SelectChannelPanel::OnAdd);
  Panel()->m_editText->SetValue("marendi-hisense");
  Command(&SelectChannelPanel::OnConfirm);
  ASSERT_TRUE(IdleUntil([] { return Panel()->m_channels.size() == 4; }));
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(ConditionFile().Contains("marendi-hisense"));
  EXPECT_TRUE(Seams().messages.empty());
}

TEST_F(ChannelAdminServerTest, ARefusedChangeShowsTheMessageAndKeepsTheForm) {
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  OpenList();
  Select(0);
  Command(&SelectChannelPanel::OnRename);
  Panel()->m_editText->SetValue("channel-12");  // already exists
  Command(&SelectChannelPanel::OnConfirm);
  ASSERT_TRUE(IdleUntil([] { return !Seams().messages.empty(); }));
  // Extra idle rounds let any second message or list reply arrive before the count is checked.
  Idle(20);
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"操作错误！");
  EXPECT_TRUE(Panel()->m_editPanel->IsShown());
  // A refusal sends no follow-up, so the list keeps its three original names.
  EXPECT_EQ(Panel()->m_channels,
            (std::vector<wxString>{"channel-10", "channel-11", "channel-12"}));
}

}  // namespace
