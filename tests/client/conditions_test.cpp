// The condition strip: layouts per query type and product, the range with
// its presets and calendar, the range check and the search per query type.

#include <wx/msgdlg.h>

#include "ConditionTestSupport.h"
#include "orvane.pb.h"
#include "ui/panels/BindPhoneInfoPanel.h"

using testing_support::ConnectedClientTest;
using testing_support::PeerRequest;
using testing_support::Seams;
using Condition = DateFromToPanel::Condition;

namespace {

// Checks the condition strip, DateFromToPanel, on its own. It covers which controls each query
// type shows and where, which channel, item and price entries the condition file gives each
// product, how range presets and the calendar set the dates, and what a search sends or reports.
// ShowType sets m_product before SetQueryType. SelectPreset raises the combo event, then calls
// RefreshRangeText. PickCustomRange installs CalenderDialog::ModalHook before choosing the last
// preset, so the modal dialog is answered without showing. Seams().now fixes the clock, and
// Seams().messages collects message boxes.
const std::vector<wxString> kUnlimited = {L"不限"};
const std::vector<wxString> kPel5Channels = {L"不限", "pel5-ch-a", "pel5-ch-b", "pel5-ch-c"};
const std::vector<wxString> kPel4Channels = {L"不限", "pel4-ch-a", "pel4-ch-b"};
// The entries the strip holds before any query type is shown, as the start-up test checks.
const std::vector<wxString> kFirstChannels = {"marendi-mitv", "marendi-letv", "marendi-hisense"};
const std::vector<wxString> kFirstItems = {"VIP", L"钻石"};
// What the layout test puts in the choices before each case.
const std::vector<wxString> kKeptChannels = {"kept-channel"};
const std::vector<wxString> kKeptItems = {"kept-item"};
const std::vector<wxString> kKeptPrices = {"kept-price"};

// The wxDateTime constructor takes day, month, year in that order and wxDateTime_t parts, hence
// the reordering and the casts.
wxDateTime At(int year, wxDateTime::Month month, int day, int hour = 0, int minute = 0) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year,
                    static_cast<wxDateTime::wxDateTime_t>(hour),
                    static_cast<wxDateTime::wxDateTime_t>(minute));
}

class ConditionsTest : public ConnectedClientTest {
 protected:
  void SetUp() override {
    ConnectedClientTest::SetUp();
    WriteConditionFile();
    StartConnected();
  }
  void ShowType(int queryType, int product) {
    Strip().m_product = product;
    Strip().SetQueryType(queryType);
  }
  void SelectPreset(int index) {
    Strip().m_rangeCombo->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, DateFromToPanel::kRangeComboId);
    event.SetInt(index);
    event.SetEventObject(Strip().m_rangeCombo);
    Strip().m_rangeCombo->GetEventHandler()->ProcessEvent(event);
    // The combo handler only marks the range text stale, as the idle-loop test shows. Calling
    // RefreshRangeText writes it at once, so tests need no idle pass.
    Strip().RefreshRangeText();
  }
  void ClickSearch() {
    wxCommandEvent event(wxEVT_BUTTON, DateFromToPanel::kSearchButtonId);
    event.SetEventObject(Strip().m_searchButton);
    Strip().m_searchButton->GetEventHandler()->ProcessEvent(event);
  }
  /// "自选" answered with OK and two dates, or cancelled.
  void PickCustomRange(std::optional<std::pair<wxDateTime, wxDateTime>> answer) {
    CalenderDialog::ModalHook() = [answer](CalenderDialog& dialog) {
      // On cancel the hook returns without touching either calendar.
      if (!answer) return static_cast<int>(wxID_CANCEL);
      dialog.m_fromCalendar->SetDate(answer->first);
      dialog.m_toCalendar->SetDate(answer->second);
      return static_cast<int>(wxID_OK);
    };
    // Index 5 is the last preset, the custom range that opens the calendar dialog.
    SelectPreset(5);
  }
  // Collects the shown conditions in enum order and requires each label's visibility to match its
  // control's. The layout test sorts its expected list for that reason.
  std::vector<Condition> ShownConditions() {
    std::vector<Condition> shown;
    for (int c = 0; c < DateFromToPanel::kConditionCount; ++c) {
      const auto condition = static_cast<Condition>(c);
      const bool control = Strip().ConditionControl(condition)->IsShown();
      EXPECT_EQ(Strip().ConditionLabel(condition)->IsShown(), control) << "label of " << c;
      if (control) shown.push_back(condition);
    }
    return shown;
  }
};

// ---------------------------------------------------------------- layouts

struct Shown {
  Condition condition;
  int labelX;
  int controlX;
  int width;
  int height;
};

struct LayoutCase {
  const char* name;
  int queryType;
  int product;
  std::vector<Shown> shown;
  const wchar_t* searchLabel;  // nullptr: search button hidden
  std::vector<wxString> channels;
  std::vector<wxString> items;
  std::vector<wxString> prices;
};

// The range always sits at x 490 with width 172, matching where the start-up test finds the range
// combo.
const Shown kRangeAt6 = {DateFromToPanel::kRange, 490, 490, 172, 24};

// Labels sit at y 5 and controls at y 29, sharing an x except for the card number. Types 13, 16,
// 17, 18 and 20 show no condition and hide the search button.
TEST_F(ConditionsTest, EachQueryTypePlacesItsConditionsOnTheGridAndFillsItsChoices) {
  const std::vector<LayoutCase> cases = {
      {"pay, Pel5",
       1,
       2,
       {{DateFromToPanel::kUserId, 399, 399, 76, 24},
        {DateFromToPanel::kChannel, 35, 35, 162, 24},
        {DateFromToPanel::kItem, 308, 308, 76, 24},
        kRangeAt6,
        {DateFromToPanel::kTestAccounts, 217, 217, 76, 24}},
       L"搜索",
       kPel5Channels,
       {L"不限", "pel5-item-a", "pel5-item-b"},
       kKeptPrices},
      {"gift cards, Pel4",
       4,
       1,
       {{DateFromToPanel::kUserId, 399, 399, 76, 24},
        {DateFromToPanel::kChannel, 126, 126, 76, 24},
        {DateFromToPanel::kItem, 308, 308, 76, 24},
        kRangeAt6,
        {DateFromToPanel::kTestAccounts, 217, 217, 76, 24}},
       L"搜索",
       kPel4Channels,
       {L"不限", "pel4-item"},
       kKeptPrices},
      {"pay, no product: lists keep their entries",
       1,
       0,
       {{DateFromToPanel::kUserId, 399, 399, 76, 24},
        {DateFromToPanel::kChannel, 35, 35, 162, 20},
        {DateFromToPanel::kItem, 308, 308, 76, 24},
        kRangeAt6,
        {DateFromToPanel::kTestAccounts, 217, 217, 76, 24}},
       L"搜索",
       kKeptChannels,
       kKeptItems,
       kKeptPrices},
      {"consumption", 2, 2, {{DateFromToPanel::kUserId, 399, 399, 76, 24}, kRangeAt6}, L"搜索",
       kKeptChannels, kKeptItems, kKeptPrices},
      {"Pel2 payments",
       3,
       3,
       {{DateFromToPanel::kChannel, 308, 308, 76, 24},
        {DateFromToPanel::kItem, 399, 399, 76, 24},
        {DateFromToPanel::kPrice, 217, 217, 76, 24},
        kRangeAt6},
       L"搜索",
       {L"不限", "pel2-ch-a", "pel2-ch-b"},
       {L"不限", "pel23-item"},
       {L"不限", "6"}},
      {"Pel3 payments",
       3,
       4,
       {{DateFromToPanel::kChannel, 308, 308, 76, 24},
        {DateFromToPanel::kItem, 399, 399, 76, 24},
        {DateFromToPanel::kPrice, 217, 217, 76, 24},
        kRangeAt6},
       L"搜索",
       {L"不限", "pel3-ch-a"},
       {L"不限", "pel23-item"},
       {L"不限", "12", "30"}},
      {"title-2/3 payments under Pel5",
       3,
       2,
       {{DateFromToPanel::kChannel, 308, 308, 76, 24},
        {DateFromToPanel::kItem, 399, 399, 76, 24},
        {DateFromToPanel::kPrice, 217, 217, 76, 24},
        kRangeAt6},
       L"搜索",
       kUnlimited,
       {L"不限", "pel23-item"},
       kUnlimited},
      {"days online, Pel5", 5, 2, {{DateFromToPanel::kChannel, 308, 308, 162, 24}, kRangeAt6},
       L"搜索", kPel5Channels, kKeptItems, kKeptPrices},
      {"funnel 614, Pel5", 614, 2, {{DateFromToPanel::kChannel, 308, 308, 162, 24}, kRangeAt6},
       L"搜索", kPel5Channels, kKeptItems, kKeptPrices},
      {"new accounts, Pel4", 19, 1, {{DateFromToPanel::kChannel, 399, 399, 76, 20}, kRangeAt6},
       L"搜索", kPel4Channels, kKeptItems, kKeptPrices},
      {"competition pay, Pel2", 7, 3, {{DateFromToPanel::kChannel, 308, 308, 162, 24}, kRangeAt6},
       L"搜索", kUnlimited, kKeptItems, kKeptPrices},
      {"card query",
       21,
       2,
       {{DateFromToPanel::kBatch, 35, 35, 228, 24},
        {DateFromToPanel::kCardState, 308, 308, 76, 24},
        {DateFromToPanel::kCardUserId, 399, 399, 76, 24},
        {DateFromToPanel::kSerial, 490, 490, 76, 24},
        {DateFromToPanel::kCardNo, 581, 586, 76, 24}},
       L"搜索",
       kKeptChannels,
       kKeptItems,
       kKeptPrices},
      {"phone binding",
       22,
       2,
       {{DateFromToPanel::kUserId, 399, 399, 76, 24},
        kRangeAt6,
        {DateFromToPanel::kPhone, 126, 126, 76, 24}},
       L"搜索",
       kKeptChannels,
       kKeptItems,
       kKeptPrices},
      {"server monitoring", 23, 2, {}, L"刷新", kKeptChannels, kKeptItems, kKeptPrices},
      {"competition ranking", 13, 2, {}, nullptr, kKeptChannels, kKeptItems, kKeptPrices},
      {"pay overview", 16, 2, {}, nullptr, kKeptChannels, kKeptItems, kKeptPrices},
      {"banner", 17, 2, {}, nullptr, kKeptChannels, kKeptItems, kKeptPrices},
      {"pay preference", 18, 2, {}, nullptr, kKeptChannels, kKeptItems, kKeptPrices},
      {"channel administration", 20, 2, {}, nullptr, kKeptChannels, kKeptItems, kKeptPrices},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts after another layout, with choices a reload would replace.
    ShowType(1, 0);
    for (auto [choice, entry] : {std::pair{Strip().m_channelChoice, "kept-channel"},
                                 std::pair{Strip().m_itemChoice, "kept-item"},
                                 std::pair{Strip().m_priceChoice, "kept-price"}}) {
      // wxArrayString's count-and-pointer constructor builds a one-entry array from the single C
      // string.
      choice->Set(wxArrayString(1, &entry));
      choice->SetSelection(0);
    }
    ShowType(c.queryType, c.product);

    std::vector<Condition> expectedShown;
    for (const Shown& shown : c.shown) {
      expectedShown.push_back(shown.condition);
      const wxControl* control = Strip().ConditionControl(shown.condition);
      EXPECT_EQ(Strip().ConditionLabel(shown.condition)->GetPosition(), wxPoint(shown.labelX, 5))
          << "label of condition " << shown.condition;
      EXPECT_EQ(control->GetPosition(), wxPoint(shown.controlX, 29))
          << "condition " << shown.condition;
      EXPECT_EQ(control->GetSize(), wxSize(shown.width, shown.height))
          << "condition " << shown.condition;
    }
    // ShownConditions returns enum order, so the expected list is sorted to compare.
    std::sort(expectedShown.begin(), expectedShown.end());
    EXPECT_EQ(ShownConditions(), expectedShown);
    EXPECT_EQ(Strip().m_searchButton->IsShown(), c.searchLabel != nullptr);
    if (c.searchLabel) {
      EXPECT_EQ(Strip().m_searchButton->GetLabel(), wxString(c.searchLabel));
    }
    EXPECT_EQ(Entries(Strip().m_channelChoice), c.channels);
    EXPECT_EQ(Entries(Strip().m_itemChoice), c.items);
    EXPECT_EQ(Entries(Strip().m_priceChoice), c.prices);
    // Whatever the layout, the channel choice ends on its first entry.
    EXPECT_EQ(Strip().m_channelChoice->GetSelection(), 0);
    // With the condition file in place, no layout posts a message.
    EXPECT_TRUE(Seams().messages.empty());
  }
}

// Before any query type is set, only the range and the search button are shown. The channel and
// item choices hold their first entries, and the price choice is empty.
TEST_F(ConditionsTest, TheStripStartsWithItsFirstEntriesAndOnlyTheRangeAndSearchShown) {
  EXPECT_EQ(ShownConditions(), std::vector<Condition>{DateFromToPanel::kRange});
  EXPECT_TRUE(Strip().m_searchButton->IsShown());
  EXPECT_EQ(Strip().m_searchButton->GetId(), 8028);
  EXPECT_EQ(Strip().m_searchButton->GetPosition(), wxPoint(677, 13));
  EXPECT_EQ(Strip().m_searchButton->GetSize(), wxSize(57, 25));
  EXPECT_EQ(Strip().m_rangeCombo->GetId(), 8004);
  EXPECT_EQ(Strip().m_rangeCombo->GetPosition(), wxPoint(490, 29));
  EXPECT_EQ(Strip().m_rangeCombo->GetSize(), wxSize(172, 24));
  EXPECT_EQ(Entries(Strip().m_channelChoice), kFirstChannels);
  EXPECT_EQ(Entries(Strip().m_itemChoice), kFirstItems);
  EXPECT_TRUE(Entries(Strip().m_priceChoice).empty());
  EXPECT_EQ(Entries(Strip().m_testAccountChoice), (std::vector<wxString>{L"否", L"是"}));
  EXPECT_EQ(Strip().m_testAccountChoice->GetSelection(), 0);
  std::vector<wxString> presets;
  for (unsigned i = 0; i < Strip().m_rangeCombo->GetCount(); ++i) {
    presets.push_back(Strip().m_rangeCombo->GetString(i));
  }
  // Six presets. The last, index 5, is the custom range.
  EXPECT_EQ(presets, (std::vector<wxString>{L"过去60天", L"过去30天", L"过去7天", L"昨日",
                                            L"今日", L"自选"}));
  const std::vector<wxString> labels = {L"用户ID:", L"渠道选择:", L"购买内容:", L"金额:",
                                        L"日期:",   L"包含测试帐号:", L"批次号", L"状态",
                                        L"用户ID",  L"序列号",   L"卡号",    L"手机号"};
  // labels is indexed by the Condition enum, so its order must follow the enum's.
  for (int c = 0; c < DateFromToPanel::kConditionCount; ++c) {
    EXPECT_EQ(Strip().ConditionLabel(static_cast<Condition>(c))->GetLabel(), labels[c]);
    EXPECT_EQ(Strip().ConditionLabel(static_cast<Condition>(c))->GetId(), 5105);
  }
}

// The card layout fills its batch combo from the frame's m_baseInfoList and its state combo with
// three fixed entries.
TEST_F(ConditionsTest, TheCardLayoutFillsBatchesFromTheBaseInformationAndTheThreeStates) {
  Frame().m_baseInfoList = {vexo::WString(L"B-2014-01"), vexo::WString(L"B-2014-02")};
  ShowType(21, 2);
  std::vector<wxString> batches;
  for (unsigned i = 0; i < Strip().m_batchCombo->GetCount(); ++i) {
    batches.push_back(Strip().m_batchCombo->GetString(i));
  }
  EXPECT_EQ(batches, (std::vector<wxString>{"B-2014-01", "B-2014-02"}));
  std::vector<wxString> states;
  for (unsigned i = 0; i < Strip().m_cardStateCombo->GetCount(); ++i) {
    states.push_back(Strip().m_cardStateCombo->GetString(i));
  }
  EXPECT_EQ(states, (std::vector<wxString>{L"未使用", L"已激活", L"已弃用"}));

  // A base-information reply arriving later refills the batches...
  Frame().m_baseInfoList = {vexo::WString(L"B-2015-07")};
  // Reloading while the card layout is shown takes the new list, now one batch.
  Strip().ReloadCardConditions();
  EXPECT_EQ(Strip().m_batchCombo->GetCount(), 1u);
  // ...but does not draw the card fields over another query's conditions.
  ShowType(1, 2);
  // Once another type is shown, a reload leaves the batch combo hidden and the pay conditions in
  // view.
  Strip().ReloadCardConditions();
  EXPECT_FALSE(Strip().m_batchCombo->IsShown());
  EXPECT_TRUE(Strip().m_channelChoice->IsShown());
}

// Pay reloads the channel and the item choice but not the price choice, so a missing file gives
// two messages. Each reloaded choice is left with only the unlimited entry.
TEST_F(ConditionsTest, AMissingConditionFileIsReportedOnEveryReloadAndLeavesOnlyUnlimited) {
  std::filesystem::remove(ProgramDir() / "QueryCondition.xml");
  ShowType(1, 2);
  EXPECT_EQ(Entries(Strip().m_channelChoice), kUnlimited);
  EXPECT_EQ(Entries(Strip().m_itemChoice), kUnlimited);
  ASSERT_EQ(Seams().messages.size(), 2u) << "channel and item reloads";
  for (const auto& message : Seams().messages) {
    EXPECT_EQ(message.text, L"QueryCondition.xml不存在！");
    EXPECT_EQ(message.caption, "GetQueryConditionConfig Error");
  }
}

// ---------------------------------------------------------------- range

TEST_F(ConditionsTest, PresetsCountBackFromNowInWholeDays) {
  struct PresetCase {
    wxDateTime now;
    int preset;
    const char* range;
  };
  // Presets count today as the last day. At 2014/3/5, preset 2 starts on 2/27 (seven days). Preset
  // 1 starts on 2/4 (25 + 5 = 30). Preset 0 starts on 1/5 (27 + 28 + 5 = 60). Preset 3 at 3/1
  // 00:05 is 2/28 alone, and in the leap year 2016 it is 2/29.
  const PresetCase cases[] = {
      {At(2014, wxDateTime::Mar, 5, 10, 15), 2, "2014/2/27 - 2014/3/5"},
      {At(2014, wxDateTime::Mar, 1, 0, 5), 3, "2014/2/28 - 2014/2/28"},
      {At(2014, wxDateTime::Mar, 5, 10, 15), 0, "2014/1/5 - 2014/3/5"},
      {At(2014, wxDateTime::Mar, 5, 10, 15), 1, "2014/2/4 - 2014/3/5"},
      {At(2014, wxDateTime::Mar, 5, 23, 59), 4, "2014/3/5 - 2014/3/5"},
      {At(2016, wxDateTime::Mar, 1, 12, 0), 3, "2016/2/29 - 2016/2/29"},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.range);
    Seams().now = c.now;
    SelectPreset(c.preset);
    EXPECT_EQ(Strip().RangeText(), c.range);
    // The combo's value becomes the dates text, replacing the preset's own entry name.
    EXPECT_EQ(Strip().m_rangeCombo->GetValue(), c.range) << "the dates, not the preset's name";
    EXPECT_FALSE(Strip().m_rangeTextStale);
  }
}

TEST_F(ConditionsTest, TheIdleLoopWritesTheRangeIntoTheComboBox) {
  // Showing type 22 puts the strip's pane on screen, which the idle pass needs for its refresh.
  App().ShowLoginFrame(false);
  App().ShowQueryFrame(true);
  Frame().ShowQueryResult(22, 1);
  ASSERT_TRUE(Frame().IsPaneShown(&Strip()));
  Seams().now = At(2014, wxDateTime::Mar, 5, 9);
  Strip().m_rangeCombo->SetSelection(2);
  wxCommandEvent event(wxEVT_COMBOBOX, DateFromToPanel::kRangeComboId);
  event.SetInt(2);
  // The combo event alone only marks the text stale. Two idle rounds then write 2014/2/27 -
  // 2014/3/5, preset 2 counted back from 3/5, and clear the flag.
  Strip().GetEventHandler()->ProcessEvent(event);
  EXPECT_TRUE(Strip().m_rangeTextStale);
  Idle(2);
  EXPECT_EQ(Strip().m_rangeCombo->GetValue(), "2014/2/27 - 2014/3/5");
  EXPECT_FALSE(Strip().m_rangeTextStale);
}

// The calendar dates are taken as picked. Cancel keeps the earlier start and sets the end to
// today, 3/5.
TEST_F(ConditionsTest, CustomRangeTakesTheCalendarDatesEvenReversedAndCancelKeepsTheStart) {
  Seams().now = At(2014, wxDateTime::Mar, 5, 10);
  PickCustomRange(std::make_pair(At(2014, wxDateTime::Jan, 2), At(2014, wxDateTime::Jan, 9)));
  EXPECT_EQ(Strip().m_rangeCombo->GetValue(), "2014/1/2 - 2014/1/9");

  PickCustomRange(std::nullopt);
  EXPECT_EQ(Strip().m_rangeCombo->GetValue(), "2014/1/2 - 2014/3/5")
      << "cancel: the start stays, the end is today";

  // A reversed pick is stored and shown unchanged. Only the search's range check rejects it, with
  // a message and no request.
  PickCustomRange(std::make_pair(At(2014, wxDateTime::Mar, 10), At(2014, wxDateTime::Mar, 2)));
  EXPECT_EQ(Strip().m_rangeCombo->GetValue(), "2014/3/10 - 2014/3/2");
  ShowType(1, 2);
  ClickSearch();
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"时间填写格错误！！");
  EXPECT_EQ(Seams().messages[0].caption, "Message");
  EXPECT_EQ(Seams().messages[0].style, wxOK | wxCENTRE);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Strip().RangeText(), "2014/3/10 - 2014/3/2") << "the dates stay as they are";
}

// Cancelling with no earlier start leaves m_from invalid and the combo text empty.
TEST_F(ConditionsTest, CancellingTheFirstCustomRangeLeavesTheRangeUnset) {
  Seams().now = At(2014, wxDateTime::Mar, 5, 10);
  PickCustomRange(std::nullopt);
  EXPECT_FALSE(Strip().m_from.IsValid());
  EXPECT_EQ(Strip().m_rangeCombo->GetValue(), "");
}

TEST_F(ConditionsTest, TheRealCalendarDialogHasItsTwoCalendarsAndOkButton) {
  // The dialog is built directly and never shown modally, so its layout can be read from the
  // constructor's work.
  CalenderDialog dialog(&Strip(), wxEmptyString, wxPoint(450, 260), wxSize(510, 280));
  EXPECT_EQ(dialog.m_fromCalendar->GetPosition(), wxPoint(10, 10));
  EXPECT_EQ(dialog.m_toCalendar->GetPosition(), wxPoint(260, 10));
  const long style = wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS;
  EXPECT_EQ(dialog.m_fromCalendar->GetWindowStyleFlag() & style, style);
  EXPECT_EQ(dialog.m_okButton->GetId(), wxID_OK);
  const wxSize client = dialog.GetClientSize();
  // The OK button is placed from the client size: 40 left of the centre and 40 above the bottom.
  EXPECT_EQ(dialog.m_okButton->GetPosition(),
            wxPoint(client.GetWidth() / 2 - 40, client.GetHeight() - 40));
  dialog.Destroy();
}

// SetRangeFromTexts sets the range and also resets the user ID text and every choice to index 0.
TEST_F(ConditionsTest, SetRangeFromTextsShowsTheRangeAndResetsTheOtherConditions) {
  ShowType(1, 2);
  Strip().m_userIdText->SetValue("10086");
  Strip().m_channelChoice->SetSelection(2);
  Strip().m_itemChoice->SetSelection(1);
  Strip().m_testAccountChoice->SetSelection(1);
  Strip().SetRangeFromTexts("2014/2/27", "2014/3/5");
  EXPECT_EQ(Strip().m_rangeCombo->GetValue(), "2014/2/27 - 2014/3/5");
  EXPECT_EQ(Strip().m_userIdText->GetValue(), "");
  EXPECT_EQ(Strip().m_channelChoice->GetSelection(), 0);
  EXPECT_EQ(Strip().m_itemChoice->GetSelection(), 0);
  EXPECT_EQ(Strip().m_testAccountChoice->GetSelection(), 0);
}

// Only year, month and day count: 00:00 and 23:59 on the same date match. An invalid date matches
// nothing.
TEST_F(ConditionsTest, IsSameDayComparesTheCalendarDayOnly) {
  EXPECT_TRUE(DateFromToPanel::IsSameDay(At(2014, wxDateTime::Mar, 5, 0),
                                         At(2014, wxDateTime::Mar, 5, 23, 59)));
  EXPECT_FALSE(DateFromToPanel::IsSameDay(At(2014, wxDateTime::Mar, 5), At(2014, wxDateTime::Apr, 5)));
  EXPECT_FALSE(DateFromToPanel::IsSameDay(At(2014, wxDateTime::Mar, 5), At(2015, wxDateTime::Mar, 5)));
  EXPECT_FALSE(DateFromToPanel::IsSameDay(wxDateTime(), At(2014, wxDateTime::Mar, 5)));
}

// ---------------------------------------------------------------- search

TEST_F(ConditionsTest, AnUnsetRangeFailsTheCheckExceptForServerMonitoring) {
  // This fixture sets no range, so the phone-binding search fails its range check. Server
  // monitoring (type 23) skips the check and sends type code 34.
  ShowType(22, 2);
  ClickSearch();
  ASSERT_EQ(Seams().messages.size(), 1u);
  EXPECT_EQ(Seams().messages[0].text, L"时间填写格错误！！");
  EXPECT_TRUE(Sent().empty());

  Seams().messages.clear();
  ShowType(23, 2);
  ClickSearch();
  EXPECT_TRUE(Seams().messages.empty());
  EXPECT_EQ(TypeCodes(Sent()), std::vector<int>{34});
}

// Even a reversed range does not stop the server-monitoring refresh.
TEST_F(ConditionsTest, ServerMonitoringRefreshesEvenWithAReversedRange) {
  Strip().SetRangeFromTexts("2014/3/9", "2014/3/1");
  ShowType(23, 2);
  ClickSearch();
  EXPECT_TRUE(Seams().messages.empty());
  EXPECT_EQ(TypeCodes(Sent()), std::vector<int>{34});
}

// Batch index 1 is B-02, and the state goes out as the text of the chosen combo entry. The five
// card fields are copied as typed.
TEST_F(ConditionsTest, CardSearchSendsTheFiveCardFieldsInOrder) {
  Frame().m_baseInfoList = {vexo::WString(L"B-01"), vexo::WString(L"B-02")};
  Strip().SetRangeFromTexts("2014/2/27", "2014/3/5");
  ShowType(21, 2);
  Strip().m_batchCombo->SetSelection(1);
  Strip().m_cardStateCombo->SetSelection(1);
  Strip().m_cardUserIdText->SetValue("u-7");
  Strip().m_serialText->SetValue("s-8");
  Strip().m_cardNoText->SetValue(L"卡-9");
  ClickSearch();
  const auto sent = Sent();
  ASSERT_EQ(TypeCodes(sent), std::vector<int>{31});
  const auto request = Decode<orvane::OV_CardQuery_Request>(sent[0]);
  EXPECT_EQ(request.batch(), "B-02");
  EXPECT_EQ(request.state(), "已激活");
  EXPECT_EQ(request.user_id(), "u-7");
  EXPECT_EQ(request.serial_number(), "s-8");
  EXPECT_EQ(request.card_number(), "卡-9");
}

TEST_F(ConditionsTest, PhoneBindingSearchCarriesThePanelsModeTheRangePhoneAndUserId) {
  // The bind mode comes from BindPhoneInfoPanel's m_bindMode, not from the strip.
  Frame().FindPanel<BindPhoneInfoPanel>()->m_bindMode = 2;
  Strip().SetRangeFromTexts("2014/2/27", "2014/3/5");
  ShowType(22, 2);
  Strip().m_phoneText->SetValue("13800000000");
  Strip().m_userIdText->SetValue("42");
  ClickSearch();
  const auto sent = Sent();
  ASSERT_EQ(TypeCodes(sent), std::vector<int>{32});
  const auto request = Decode<orvane::OV_BindPhoneInfo_Request>(sent[0]);
  EXPECT_EQ(request.bind_mode(), 2);
  EXPECT_EQ(request.from_date(), "2014/2/27");
  EXPECT_EQ(request.to_date(), "2014/3/5");
  EXPECT_EQ(request.phone(), "13800000000");
  EXPECT_EQ(request.user_id(), "42");
}

TEST_F(ConditionsTest, TypesWithoutASearchSendNothingButStillCheckTheRange) {
  Strip().SetRangeFromTexts("2014/2/27", "2014/3/5");
  for (int type : {12, 13, 16, 17, 18, 20}) {
    SCOPED_TRACE(type);
    // m_queryType is set directly, without a layout, since these types hide the search button.
    // With a valid range set, the clicks post no message and send nothing.
    Strip().m_queryType = type;
    ClickSearch();
  }
  EXPECT_TRUE(Seams().messages.empty());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ConditionsTest, ABusyWindowIgnoresTheSearchButton) {
  Strip().SetRangeFromTexts("2014/2/27", "2014/3/5");
  ShowType(23, 2);
  // While the frame is busy the click is dropped. Busy is cleared before the checks so the frame
  // is left as it was found.
  Frame().SetBusy(true);
  ClickSearch();
  Frame().SetBusy(false);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
