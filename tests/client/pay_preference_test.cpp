// The pay preference: totals, the "查询" button, the custom columns and the
// channel choice from QueryCondition.xml.

#include <fstream>

#include "orvane.pb.h"
#include "stats_test_support.h"
#include "store/PayOverviewStore.h"
#include "store/QueryConditionFile.h"
#include "support/ServerFixture.h"
#include "ui/conditions/CalenderDialog.h"
#include "ui/panels/OverviewPayPreferencePanel.h"

using testing_support::ScriptedPeer;
using testing_support::Seams;

namespace {

// The type code that both the preference request and its reply carry.
constexpr int kPreferenceCode = 27;

// Months are 1-based here and are turned into wxDateTime's zero-based Month enum. The hour
// defaults to midnight.
wxDateTime Day(int year, int month, int day, int hour = 0) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                    static_cast<wxDateTime::Month>(month - 1), year,
                    static_cast<wxDateTime::wxDateTime_t>(hour));
}

// A modal hook answers the calendar dialog with the two dates and wxID_OK instead of blocking. A
// left click on the range box then opens the dialog, and the hook is cleared afterwards so later
// dialogs are not answered by it.
void PickRange(OverviewPayPreferencePanel* panel, wxDateTime from, wxDateTime to) {
  CalenderDialog::ModalHook() = [from, to](CalenderDialog& dialog) {
    dialog.m_fromCalendar->SetDate(from);
    dialog.m_toCalendar->SetDate(to);
    return static_cast<int>(wxID_OK);
  };
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetEventObject(panel->m_customRangeCtrl);
  panel->m_customRangeCtrl->GetEventHandler()->ProcessEvent(click);
  CalenderDialog::ModalHook() = nullptr;
}

// The button event, with the query button's id, goes straight to the button's handler, just as a
// real press would deliver it.
void PressQuery(OverviewPayPreferencePanel* panel) {
  wxCommandEvent press(wxEVT_BUTTON, OverviewPayPreferencePanel::kQueryButtonId);
  press.SetEventObject(panel->m_queryButton);
  panel->m_queryButton->GetEventHandler()->ProcessEvent(press);
}

std::vector<wxString> Choices(wxChoice* choice) {
  std::vector<wxString> items;
  for (unsigned i = 0; i < choice->GetCount(); ++i) items.push_back(choice->GetString(i));
  return items;
}

class PayPreferenceReplyTest : public stats_testing::ScriptedClientTest {
 protected:
  OverviewPayPreferencePanel* Panel() { return Frame().FindPanel<OverviewPayPreferencePanel>(); }
  // This checks only the last request that arrived: its type code must be the preference code, and
  // its body must parse as a preference request.
  orvane::OV_OverviewPayPreference_Request SentRequest(ScriptedPeer& peer) {
    orvane::OV_OverviewPayPreference_Request request;
    EXPECT_EQ(peer.Requests().back().typeCode, kPreferenceCode);
    EXPECT_TRUE(request.ParseFromString(peer.Requests().back().body));
    return request;
  }
};

// A fixed now makes the today and month fields of the request predictable.
TEST_F(PayPreferenceReplyTest, TotalsSumTheFirstAndSecondValuesOfEachGroup) {
  ScriptedPeer peer;
  StartAgainst(peer);
  Seams().now = Day(2015, 3, 10, 9);
  PressQuery(Panel());

  orvane::OV_OverviewPayPreference_Reply reply;
  reply.set_result("0");
  // Each group holds count and amount pairs, one pair per item row. Today's first three rows are
  // (1, 100), (2, 20) and (3, 3), and every later pair is zero.
  const int today[] = {1, 100, 2, 20, 3, 3, 0, 0};
  for (int value : today) reply.add_today(value);
  for (int i = 8; i < 24; ++i) reply.add_today(0);
  for (int i = 0; i < 24; ++i) reply.add_yesterday(i);
  // Shorter groups read as zeros.
  reply.add_custom(7);
  Answer(peer, 0, kPreferenceCode, reply);

  const PayOverviewStore& store = ResultStore::Instance().PayOverview();
  // The count total is 1 + 2 + 3 = 6, and the amount total at index 1 is 100 + 20 + 3 = 123.
  EXPECT_EQ(store.m_preferenceTotals[0], 6);
  EXPECT_EQ(store.m_preferenceTotals[1], 123);
  EXPECT_EQ(store.m_preferenceTotals[2], 132);  // 0 + 2 + ... + 22
  EXPECT_EQ(store.m_preferenceTotals[3], 144);  // 1 + 3 + ... + 23
  // The custom group has only one value, so its count is 7 and the missing values count as zero.
  EXPECT_EQ(store.m_preferenceTotals[8], 7);

  ASSERT_EQ(Frame().GetCurrentPanel(), Panel());
  wxGrid* grid = Panel()->m_grid;
  struct CellCase {
    int row;
    int column;
    const char* text;
  };
  // Row 12 is the totals row, with "/" in its price cell. Columns 1 and 2 hold today, 3 and 4
  // yesterday, and 9 and 10 the custom range. Column 0 holds the item price.
  const CellCase cells[] = {
      {0, 1, "1"},   {0, 2, "100"}, {1, 1, "2"},   {2, 2, "3"},    {12, 1, "6"}, {12, 2, "123"},
      {0, 3, "0"},   {0, 4, "1"},   {11, 3, "22"}, {11, 4, "23"},  {12, 3, "132"},
      {12, 4, "144"}, {0, 9, "7"},  {12, 9, "7"},  {12, 10, "0"},  {5, 7, "0"},
      {0, 0, "100"}, {12, 0, "/"},
  };
  for (const auto& cell : cells) {
    EXPECT_EQ(grid->GetCellValue(cell.row, cell.column), cell.text)
        << cell.row << "," << cell.column;
  }
  // Without a range the custom columns keep their labels and width.
  EXPECT_EQ(grid->GetColLabelValue(9), L"自定义次数");
  EXPECT_EQ(grid->GetColSize(9), 80);
}

TEST_F(PayPreferenceReplyTest, QueryWithoutRangeSendsEmptyDatesAndTheDefaults) {
  ScriptedPeer peer;
  StartAgainst(peer);
  Seams().now = Day(2015, 1, 20, 9);
  PressQuery(Panel());
  ASSERT_TRUE(peer.WaitForRequests(1));
  const auto request = SentRequest(peer);
  EXPECT_EQ(request.custom_from(), "");
  EXPECT_EQ(request.custom_to(), "");
  EXPECT_EQ(request.channel(), "");
  // The dates are written without leading zeros. month_start is the first of the current month,
  // and month_days is the day of the month, here 20.
  EXPECT_EQ(request.today(), "2015/1/20");
  EXPECT_EQ(request.month_start(), "2015/1/1");
  EXPECT_EQ(request.month_days(), 20);
}

// With now at March 10, a range ending March 11 is written into the box without complaint. The
// check against the future happens only when the query button is pressed.
TEST_F(PayPreferenceReplyTest, RangeEndingTomorrowIsAcceptedByTheBoxButRefusedByQuery) {
  ScriptedPeer peer;
  StartAgainst(peer);
  Seams().now = Day(2015, 3, 10, 9);
  PickRange(Panel(), Day(2015, 3, 1), Day(2015, 3, 11));
  EXPECT_EQ(Panel()->m_customRangeCtrl->GetValue(), "2015/3/1 - 2015/3/11");
  EXPECT_TRUE(Seams().messages.empty());

  PressQuery(Panel());
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"不可选择将来时！");
  EXPECT_EQ(Seams().messages[0].caption, L"错误");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
  // The idle loop runs a few times so that a request, had one been sent, would have reached the
  // peer.
  Idle(5);
  EXPECT_TRUE(peer.Requests().empty());

  // A range ending today goes out with the chosen dates.
  PickRange(Panel(), Day(2015, 3, 1), Day(2015, 3, 10));
  PressQuery(Panel());
  ASSERT_TRUE(peer.WaitForRequests(1));
  EXPECT_EQ(SentRequest(peer).custom_to(), "2015/3/10");
}

// A result other than "0" is a failure. The server's text follows the fixed prefix, and the
// message box shows no icon.
TEST_F(PayPreferenceReplyTest, FailedReplyShowsTheServersTextWithoutIcon) {
  ScriptedPeer peer;
  StartAgainst(peer);
  PressQuery(Panel());
  orvane::OV_OverviewPayPreference_Reply reply;
  reply.set_result("日期格式错误");
  Answer(peer, 0, kPreferenceCode, reply);
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"查询错误：日期格式错误");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_NONE);
}

class PayPreferenceChannelTest : public stats_testing::ScriptedClientTest {};

TEST_F(PayPreferenceChannelTest, ChoiceOffersNoRestrictionThenTheFilesChannels) {
  struct FileCase {
    const char* name;
    const char* xml;  ///< null: no file
    std::vector<wxString> choices;
    const wchar_t* message;
  };
  // Each case gives the file text (or no file), the expected entries of the choice and the
  // expected error message. The first entry is always the no-restriction entry, followed by the
  // file's values in order.
  const FileCase cases[] = {
      {"three channels",
       "<Root><pel5Channel><Value0>mitv</Value0><Value1>letv</Value1><Value2>tcl</Value2>"
       "</pel5Channel></Root>",
       {L"不限", L"mitv", L"letv", L"tcl"},
       nullptr},
      {"no file", nullptr, {L"不限"}, L"QueryCondition.xml不存在！"},
      {"empty root", "<Root/>", {L"不限"}, L"QueryCondition.xml中数据为空！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case restarts the fixture, so the file is read again and the messages from the last
    // case are gone.
    TearDown();
    SetUp();
    // The file is written before the app starts, into the program directory where the panel looks
    // for it.
    if (c.xml) std::ofstream(ProgramDir() / "QueryCondition.xml", std::ios::binary) << c.xml;
    ScriptedPeer peer;
    StartAgainst(peer);
    auto* panel = Frame().FindPanel<OverviewPayPreferencePanel>();
    // Showing the panel with code 18 fills the channel choice. A missing file or an empty root
    // leaves only the first entry and shows one error.
    Frame().ShowQueryResult(18, 1);
    EXPECT_EQ(Choices(panel->m_channelChoice), c.choices);
    EXPECT_EQ(panel->m_channelChoice->GetSelection(), 0);
    if (c.message) {
      ASSERT_EQ(Seams().messages.size(), 1u);
      EXPECT_EQ(Seams().messages[0].text, c.message);
      EXPECT_EQ(Seams().messages[0].caption, "GetQueryConditionConfig Error");
      EXPECT_EQ(Seams().messages[0].style, wxOK | wxICON_EXCLAMATION);
    } else {
      EXPECT_TRUE(Seams().messages.empty());
    }
    // Read once: showing the panel again asks nothing more.
    Frame().ShowQueryResult(18, 1);
    EXPECT_EQ(Choices(panel->m_channelChoice).size(), c.choices.size());

    if (c.xml && c.choices.size() > 1) {
      // Index 2 is the file's second channel, because index 0 is the no-restriction entry. The
      // request then carries that channel's text.
      panel->m_channelChoice->SetSelection(2);
      PressQuery(panel);
      ASSERT_TRUE(peer.WaitForRequests(1));
      orvane::OV_OverviewPayPreference_Request request;
      ASSERT_TRUE(request.ParseFromString(peer.Requests()[0].body));
      EXPECT_EQ(request.channel(), "letv");
    }
  }
}

class PayPreferenceServerTest : public testing_support::ServerTest {};

TEST_F(PayPreferenceServerTest, RangedResultRelabelsAndWidensTheCustomColumns) {
  // With now at March 10 09:00, the two March 3 and March 4 payments fall in the chosen range, and
  // the March 10 payment counts as today.
  Db().AddPayment({.at = "2015-03-03 10:00:00", .userId = "p1", .item = "100钻石", .amount = 10});
  Db().AddPayment({.at = "2015-03-04 10:00:00", .userId = "p2", .item = "100钻石", .amount = 10});
  Db().AddPayment({.at = "2015-03-10 08:00:00", .userId = "p2", .item = "1000钻石", .amount = 100});
  StartServerAndApp();
  ASSERT_TRUE(LogIn());
  Seams().now = Day(2015, 3, 10, 9);
  auto* panel = App().GetQueryFrame()->FindPanel<OverviewPayPreferencePanel>();
  wxGrid* grid = panel->m_grid;

  // Before the first result: names, prices and labels, no figures.
  EXPECT_EQ(grid->GetNumberRows(), 13);
  EXPECT_EQ(grid->GetNumberCols(), 12);
  EXPECT_EQ(grid->GetRowLabelValue(8), L"VIP套餐赠送小米体感遥控器");
  EXPECT_EQ(grid->GetCellValue(10, 0), "799");
  EXPECT_EQ(grid->GetColLabelValue(0), L"价格");
  EXPECT_EQ(grid->GetColLabelValue(6), L"过去7天流水");
  EXPECT_TRUE(grid->GetColLabelValue(11).empty());
  EXPECT_TRUE(grid->GetCellValue(0, 1).empty());
  EXPECT_EQ(grid->GetCellBackgroundColour(0, 5), wxColour(255, 255, 0));
  EXPECT_NE(grid->GetCellBackgroundColour(0, 3), wxColour(255, 255, 0));
  EXPECT_EQ(grid->GetCellTextColour(0, 10), wxColour(255, 0, 0));
  EXPECT_EQ(grid->GetRowSize(12), 25);
  EXPECT_EQ(grid->GetRowLabelSize(), 180);

  PickRange(panel, Day(2015, 3, 1), Day(2015, 3, 7));
  PressQuery(panel);
  ASSERT_TRUE(WaitIdle());
  ASSERT_TRUE(Seams().messages.empty());
  ASSERT_EQ(App().GetQueryFrame()->GetCurrentPanel(), panel);

  // A ranged result widens both custom columns to 170 and puts the range text in their labels.
  // Column 8 stays at 80.
  for (int column : {9, 10}) EXPECT_EQ(grid->GetColSize(column), 170);
  EXPECT_EQ(grid->GetColLabelValue(9), L"2015/3/1 - 2015/3/7次数");
  EXPECT_EQ(grid->GetColLabelValue(10), L"2015/3/1 - 2015/3/7流水");
  EXPECT_EQ(grid->GetColSize(8), 80);
  EXPECT_EQ(grid->GetCellValue(1, 9), "2");    // 100钻石 in the range
  EXPECT_EQ(grid->GetCellValue(1, 10), "20");
  EXPECT_EQ(grid->GetCellValue(0, 1), "1");    // 1000钻石 today
  EXPECT_EQ(grid->GetCellValue(0, 2), "100");
  // The past seven days are March 4 to 10, so they hold 10 + 100 = 110. The March 3 payment is
  // left out.
  EXPECT_EQ(grid->GetCellValue(12, 6), "110");  // past 7 days: March 4 to 10
  EXPECT_EQ(grid->GetCellValue(12, 9), "2");
}

}  // namespace
