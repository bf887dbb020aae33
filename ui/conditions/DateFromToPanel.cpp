/*
 * Builds and drives the condition strip. CreateControls makes one control and one label per
 * Condition. SetQueryType picks a layout row for the query type, places that row's conditions on a
 * seven-column grid and fills their choices according to m_product. OnSearchButton checks the date
 * range and sends the request that matches the type. m_from and m_to hold the range; a preset or
 * the calendar dialog sets them, and RefreshRangeText later writes them into the range combo.
 */
#include "ui/conditions/DateFromToPanel.h"

#include <wx/msgdlg.h>

#include <vector>

#include "app/Seams.h"
#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "store/DateText.h"
#include "store/GiftCardStore.h"
#include "store/PaymentStore.h"
#include "store/QueryConditionFile.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "ui/conditions/CalenderDialog.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/BindPhoneInfoPanel.h"

wxBEGIN_EVENT_TABLE(DateFromToPanel, wxPanel)
  EVT_COMBOBOX(DateFromToPanel::kRangeComboId, DateFromToPanel::OnRangeSelected)
  EVT_BUTTON(DateFromToPanel::kSearchButtonId, DateFromToPanel::OnSearchButton)
wxEND_EVENT_TABLE()

namespace {

constexpr int kLabelRow = 5;
constexpr int kControlRow = 29;
// Grid x positions for columns 1 to 7, read at index column minus 1; labels and controls line up
// except in column 7, where the label is at 581 and the control at 586.
constexpr std::array<int, 7> kLabelColumns = {35, 126, 217, 308, 399, 490, 581};
constexpr std::array<int, 7> kControlColumns = {35, 126, 217, 308, 399, 490, 586};
const wxSize kControlSize(76, 24);
const wxSize kRangeSize(172, 24);
const wxSize kWideChannelSize(162, 24);
const wxSize kNoProductChannelSize(162, 20);
const wxSize kNarrowChannelSize(76, 20);
const wxSize kBatchSize(228, 24);
// The range always uses column 6, which is x 490.
constexpr int kRangeColumn = 6;

// Kind passed to ReloadChoice when no configured values should follow 不限.
constexpr int kOnlyUnlimited = -1;
const wchar_t* const kUnlimited = L"不限";

// Products the query tree chooses.
constexpr int kNoProduct = 0;
constexpr int kPel4 = 1;
constexpr int kPel5 = 2;
constexpr int kPel2 = 3;
constexpr int kPel3 = 4;

// Kinds of QueryCondition.xml.
constexpr int kPel2Channels = 0;
constexpr int kPel3Channels = 1;
constexpr int kPel4Channels = 2;
constexpr int kPel5Channels = 3;
constexpr int kPel4Items = 4;
constexpr int kPel5Items = 5;
constexpr int kPel2Pel3Items = 6;
constexpr int kPel2Prices = 7;
constexpr int kPel3Prices = 8;

// Indexed by Condition, so this order must follow that enum.
constexpr std::array<const wchar_t*, DateFromToPanel::kConditionCount> kLabelTexts = {
    L"用户ID:", L"渠道选择:", L"购买内容:", L"金额:", L"日期:", L"包含测试帐号:",
    L"批次号",  L"状态",      L"用户ID",    L"序列号", L"卡号", L"手机号"};

// Indexed by RangePreset, and OnRangeSelected reads the combo selection as that enum, so both
// lists must keep the same order.
const wxString kRangePresets[] = {L"过去60天", L"过去30天", L"过去7天", L"昨日", L"今日", L"自选"};
enum RangePreset { kLast60Days, kLast30Days, kLast7Days, kYesterday, kToday, kCustom };

const wxTimeSpan kDay = wxTimeSpan::Hours(24);

struct Placement {
  DateFromToPanel::Condition condition;
  int column;
  wxSize size;
};

// Query types that show only the range, plus a channel placed by ApplyChannelOnlyRules: 5 to 12,
// 14, 15, 19 and every funnel code.
bool IsChannelOnlyType(int type) {
  return (type >= 5 && type <= 12) || type == 14 || type == 15 || type == 19 ||
         query::IsFunnelCode(type);
}

// Selection 0 (否) gives -1 and any other selection gives 1; RunSearch sends the number as text.
int TestAccountValue(int selection) { return selection == 0 ? -1 : 1; }

}  // namespace

DateFromToPanel::DateFromToPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel") {}

// Most positions set here are provisional, because Place moves and resizes each condition per
// query type; only the range and its label stay visible after this.
void DateFromToPanel::CreateControls(const wxPoint& pos, const wxSize& size) {
  Move(pos);
  SetSize(size);

  m_userIdText = new wxTextCtrl(this, wxID_ANY, wxEmptyString,
                                wxPoint(kControlColumns[4], kControlRow), kControlSize);
  const wxString channels[] = {"marendi-mitv", "marendi-letv", "marendi-hisense"};
  m_channelChoice = new wxChoice(this, wxID_ANY, wxPoint(kControlColumns[0], kControlRow),
                                 kWideChannelSize, 3, channels);
  const wxString items[] = {"VIP", L"钻石"};
  m_itemChoice = new wxChoice(this, wxID_ANY, wxPoint(kControlColumns[3], kControlRow),
                              kControlSize, 2, items);
  m_priceChoice = new wxChoice(this, wxID_ANY, wxPoint(kControlColumns[2], kControlRow),
                               kControlSize);
  m_rangeCombo = new wxComboBox(this, kRangeComboId, wxEmptyString,
                                wxPoint(kControlColumns[kRangeColumn - 1], kControlRow),
                                kRangeSize, 6, kRangePresets);
  const wxString answers[] = {L"否", L"是"};
  m_testAccountChoice = new wxChoice(this, wxID_ANY, wxPoint(kControlColumns[2], kControlRow),
                                     kControlSize, 2, answers);
  m_batchCombo = new wxComboBox(this, wxID_ANY, wxEmptyString,
                                wxPoint(kControlColumns[0], kControlRow), kBatchSize);
  m_cardStateCombo = new wxComboBox(this, wxID_ANY, wxEmptyString,
                                    wxPoint(kControlColumns[3], kControlRow), kControlSize);
  m_cardUserIdText = new wxTextCtrl(this, wxID_ANY, wxEmptyString,
                                    wxPoint(kControlColumns[4], kControlRow), kControlSize);
  m_serialText = new wxTextCtrl(this, wxID_ANY, wxEmptyString,
                                wxPoint(kControlColumns[5], kControlRow), kControlSize);
  m_cardNoText = new wxTextCtrl(this, wxID_ANY, wxEmptyString,
                                wxPoint(kControlColumns[6], kControlRow), kControlSize);
  m_phoneText = new wxTextCtrl(this, wxID_ANY, wxEmptyString,
                               wxPoint(kControlColumns[1], kControlRow), kControlSize);
  m_searchButton = new wxButton(this, kSearchButtonId, L"搜索", wxPoint(677, 13), wxSize(57, 25));
  m_channelChoice->SetSelection(0);
  m_itemChoice->SetSelection(0);
  m_testAccountChoice->SetSelection(0);

  // The order must follow the Condition enum, since m_controls and m_labels are both indexed by
  // it.
  m_controls = {m_userIdText, m_channelChoice, m_itemChoice,     m_priceChoice,
                m_rangeCombo, m_testAccountChoice, m_batchCombo, m_cardStateCombo,
                m_cardUserIdText, m_serialText,  m_cardNoText,     m_phoneText};
  for (int condition = 0; condition < kConditionCount; ++condition) {
    // Each label starts above its control, at the control's current x.
    const wxPoint at(m_controls[condition]->GetPosition().x, kLabelRow);
    m_labels[condition] = new wxStaticText(this, kLabelId, kLabelTexts[condition], at);
    if (condition != kRange) {
      m_labels[condition]->Hide();
      m_controls[condition]->Hide();
    }
  }
  // Column 6 puts the range label at x 490, over the range combo.
  m_labels[kRange]->Move(kLabelColumns[kRangeColumn - 1], kLabelRow);
}

// ---------------------------------------------------------------- layout

void DateFromToPanel::HideConditions() {
  // Called first in SetQueryType, so conditions from the previous query type never linger.
  for (int condition = 0; condition < kConditionCount; ++condition) {
    m_controls[condition]->Hide();
    m_labels[condition]->Hide();
  }
}

// The column is 1-based: column 7 puts the label at x 581 and the control at x 586, and the given
// size replaces the control's earlier one.
void DateFromToPanel::Place(Condition condition, int column, const wxSize& size) {
  m_labels[condition]->Move(kLabelColumns[column - 1], kLabelRow);
  m_labels[condition]->Show();
  m_controls[condition]->SetSize(kControlColumns[column - 1], kControlRow, size.GetWidth(),
                                 size.GetHeight());
  m_controls[condition]->Show();
}

// The selection always ends on 不限 at index 0, so a reload drops whatever the operator had chosen.
void DateFromToPanel::ReloadChoice(wxChoice* choice, int kind) {
  choice->Clear();
  choice->Append(kUnlimited);
  if (kind != kOnlyUnlimited) {
    wxArrayString values;
    GetQueryConditionConfig(kind, values);
    choice->Append(values);
  }
  choice->SetSelection(0);
}

void DateFromToPanel::ReloadChannelChoice() { ReloadChoice(m_channelChoice, kPel5Channels); }

void DateFromToPanel::SetQueryType(int queryType) {
  struct LayoutRow {
    bool (*matches)(int type);
    std::vector<Placement> placements;
    ChoiceRule rule;
  };
  // Built once; each row pairs a type test with the conditions to place and the rule that fills
  // choices afterwards.
  static const std::vector<LayoutRow> kLayouts = {
      {[](int t) { return t == 1 || t == 4; },
       {{kTestAccounts, 3, kControlSize},
        {kItem, 4, kControlSize},
        {kUserId, 5, kControlSize},
        {kRange, kRangeColumn, kRangeSize}},
       ChoiceRule::kPayLike},
      {[](int t) { return t == 2; },
       {{kUserId, 5, kControlSize}, {kRange, kRangeColumn, kRangeSize}},
       ChoiceRule::kNone},
      {[](int t) { return t == 3; },
       {{kPrice, 3, kControlSize},
        {kChannel, 4, kControlSize},
        {kItem, 5, kControlSize},
        {kRange, kRangeColumn, kRangeSize}},
       ChoiceRule::kPel2Pel3},
      {IsChannelOnlyType, {{kRange, kRangeColumn, kRangeSize}}, ChoiceRule::kChannelOnly},
      {[](int t) { return t == 21; }, {}, ChoiceRule::kCards},
      {[](int t) { return t == 22; },
       {{kPhone, 2, kControlSize}, {kRange, kRangeColumn, kRangeSize}},
       ChoiceRule::kPhoneBinding},
      {[](int t) { return t == 23; }, {}, ChoiceRule::kRefresh},
  };

  m_queryType = queryType;
  HideConditions();
  // Reset on every call, because the refresh rule is the only one that renames the button.
  m_searchButton->SetLabel(L"搜索");
  const LayoutRow* layout = nullptr;
  // The loop does not stop at a match, so when several rows match, the last one in the table wins.
  for (const LayoutRow& row : kLayouts) {
    if (row.matches(queryType)) layout = &row;
  }
  // With no matching row everything is hidden, the range and the search button included.
  if (!layout) {
    m_searchButton->Hide();
    return;
  }
  for (const Placement& placement : layout->placements) {
    Place(placement.condition, placement.column, placement.size);
  }
  // Rules run after the fixed placements, so a rule can add more conditions, such as the channel.
  ApplyRule(layout->rule);
  m_searchButton->Show();
}

void DateFromToPanel::ApplyRule(ChoiceRule rule) {
  switch (rule) {
    case ChoiceRule::kPayLike:
      ApplyPayLikeRules();
      break;
    case ChoiceRule::kPel2Pel3:
      ApplyPel2Pel3Rules();
      break;
    case ChoiceRule::kChannelOnly:
      ApplyChannelOnlyRules();
      break;
    case ChoiceRule::kCards:
      ReloadCardConditions();
      break;
    case ChoiceRule::kPhoneBinding:
      // The user id stays where the previous layout put it.
      m_userIdText->Show();
      // If no earlier layout placed the user id, it appears where CreateControls built it, at
      // column 5.
      m_labels[kUserId]->Show();
      break;
    case ChoiceRule::kRefresh:
      m_searchButton->SetLabel(L"刷新");
      break;
    case ChoiceRule::kNone:
      break;
  }
}

void DateFromToPanel::ApplyPayLikeRules() {
  // Pel4 and Pel5 each place the channel differently and reload both the channel and item lists;
  // any other product only places the channel and keeps its current entries.
  if (m_product == kPel4) {
    Place(kChannel, 2, kControlSize);
    ReloadChoice(m_channelChoice, kPel4Channels);
    ReloadChoice(m_itemChoice, kPel4Items);
  } else if (m_product == kPel5) {
    Place(kChannel, 1, kWideChannelSize);
    ReloadChoice(m_channelChoice, kPel5Channels);
    ReloadChoice(m_itemChoice, kPel5Items);
  } else {
    Place(kChannel, 1, kNoProductChannelSize);
  }
}

void DateFromToPanel::ApplyPel2Pel3Rules() {
  // Items are reloaded for every product. kNoProduct leaves channel and price untouched, and any
  // unlisted product cuts both to 不限.
  ReloadChoice(m_itemChoice, kPel2Pel3Items);
  if (m_product == kPel2) {
    ReloadChoice(m_channelChoice, kPel2Channels);
    ReloadChoice(m_priceChoice, kPel2Prices);
  } else if (m_product == kPel3) {
    ReloadChoice(m_channelChoice, kPel3Channels);
    ReloadChoice(m_priceChoice, kPel3Prices);
  } else if (m_product != kNoProduct) {
    ReloadChoice(m_channelChoice, kOnlyUnlimited);
    ReloadChoice(m_priceChoice, kOnlyUnlimited);
  }
}

void DateFromToPanel::ApplyChannelOnlyRules() {
  // Pel4 gets a narrow channel in column 5. Every other product uses the wide one in column 4: its
  // entries are reloaded for Pel5, cut to 不限 for unlisted products and kept for kNoProduct.
  if (m_product == kPel4) {
    Place(kChannel, 5, kNarrowChannelSize);
    ReloadChoice(m_channelChoice, kPel4Channels);
    return;
  }
  Place(kChannel, 4, kWideChannelSize);
  if (m_product == kPel5) {
    ReloadChoice(m_channelChoice, kPel5Channels);
  } else if (m_product != kNoProduct) {
    ReloadChoice(m_channelChoice, kOnlyUnlimited);
  }
}

void DateFromToPanel::ReloadCardConditions() {
  // The batch and state lists are refilled whatever the query type; only the placement below
  // depends on the type being 21.
  m_batchCombo->Clear();
  if (QueryFrame* frame = wxGetApp().GetQueryFrame()) {
    // Batches come from the query frame's base-information list; without a frame the batch list
    // stays empty.
    for (const vexo::WString& batch : frame->m_baseInfoList) m_batchCombo->Append(batch.c_str());
  }
  m_cardStateCombo->Clear();
  for (const wchar_t* state : {L"未使用", L"已激活", L"已弃用"}) m_cardStateCombo->Append(state);

  // A late base-information reply must not draw the card fields over
  // another query's conditions.
  if (m_queryType != 21) return;
  static const Placement kCardPlacements[] = {{kBatch, 1, kBatchSize},
                                              {kCardState, 4, kControlSize},
                                              {kCardUserId, 5, kControlSize},
                                              {kSerial, 6, kControlSize},
                                              {kCardNo, 7, kControlSize}};
  for (const Placement& placement : kCardPlacements) {
    Place(placement.condition, placement.column, placement.size);
  }
  // SetQueryType shows the button itself, so this matters when the method runs outside it.
  m_searchButton->Show();
}

// ---------------------------------------------------------------- range

bool DateFromToPanel::IsSameDay(const wxDateTime& first, const wxDateTime& second) {
  // An invalid date on either side gives false rather than a match.
  return first.IsValid() && second.IsValid() && first.GetYear() == second.GetYear() &&
         first.GetMonth() == second.GetMonth() && first.GetDay() == second.GetDay();
}

wxString DateFromToPanel::RangeText() const {
  // Both ends must be set; a half-set range shows as empty rather than as one date.
  if (!m_from.IsValid() || !m_to.IsValid()) return wxEmptyString;
  return FormatDateText(m_from) + " - " + FormatDateText(m_to);
}

bool DateFromToPanel::CheckRange() const {
  // An unset range is no range: nothing is sent without dates.
  if (m_from.IsValid() && m_to.IsValid() && !m_from.IsLaterThan(m_to)) return true;
  // Equal dates pass; only a from later than to, or an unset end, reaches this message.
  seams::ShowMessage(L"时间填写格错误！！", "Message", wxOK | wxCENTRE);
  return false;
}

void DateFromToPanel::OnRangeSelected(wxCommandEvent& event) {
  const int preset = event.GetSelection();
  m_to = seams::Now();
  switch (preset) {
    case kLast60Days:
      // Ranges count today: 59 days back plus today makes 60 days, so if today is day 100 the
      // range runs from day 41 to day 100. Both ends keep the current time of day.
      m_from = m_to - kDay * 59;
      break;
    case kLast30Days:
      m_from = m_to - kDay * 29;
      break;
    case kLast7Days:
      m_from = m_to - kDay * 6;
      break;
    case kYesterday:
      // Yesterday is a one-day range, with both ends one day before now.
      m_to -= kDay;
      m_from = m_to;
      break;
    case kToday:
      m_from = m_to;
      break;
    case kCustom: {
      // The combo is emptied so the 自选 entry does not remain as the range text.
      m_rangeCombo->SetValue(wxEmptyString);
      CalenderDialog dialog(this, wxEmptyString, wxPoint(450, 260), wxSize(510, 280));
      // Only OK copies the calendar dates into the range.
      if (dialog.RunModal() == wxID_OK) {
        m_from = dialog.GetFromDate();
        m_to = dialog.GetToDate();
      }
      dialog.Destroy();
      break;
    }
    default:
      break;
  }
  // Marks the combo text for rewriting even when the new dates format to the same text as before.
  m_rangeTextStale = true;
}

void DateFromToPanel::RefreshRangeText() {
  const wxString text = RangeText();
  // The combo is rewritten when it is marked stale or when its text no longer matches the range,
  // for example after a preset name was selected into it.
  if (m_rangeTextStale || m_rangeCombo->GetValue() != text) {
    m_rangeCombo->SetValue(text);
    m_rangeTextStale = false;
  }
}

void DateFromToPanel::SetRangeFromTexts(const wxString& from, const wxString& to) {
  m_from = ParseDateText(from);
  m_to = ParseDateText(to);
  m_rangeCombo->SetValue(RangeText());
  m_userIdText->Clear();
  // Empty choices are skipped, because selecting index 0 needs at least one entry; the rest return
  // to their first entry, which is 不限 after any reload.
  for (wxChoice* choice : {m_channelChoice, m_itemChoice, m_priceChoice, m_testAccountChoice}) {
    if (choice->GetCount() > 0) choice->SetSelection(0);
  }
}

// ---------------------------------------------------------------- search

wxString DateFromToPanel::ConditionText(const wxChoice* choice) {
  const wxString text = choice->GetStringSelection();
  // 不限 becomes an empty string, which the requests take as no restriction.
  return text == kUnlimited ? wxString() : text;
}

void DateFromToPanel::OnSearchButton(wxCommandEvent& /*event*/) {
  constexpr int kServerMonitoring = 23;
  // Server monitoring sends a system-info request that carries no range, so no range check is
  // done.
  if (m_queryType == kServerMonitoring) {
    wxGetApp().GetClient()->SendServerSystemInfo();
    return;
  }
  // CheckRange has already shown its message when it fails, so the search simply stops.
  if (!CheckRange()) return;
  RunSearch(FormatDateText(m_from), FormatDateText(m_to));
}

void DateFromToPanel::RunSearch(const wxString& from, const wxString& to) {
  ResultStore& store = ResultStore::Instance();
  const wxString userId = m_userIdText->GetValue();
  const wxString channel = ConditionText(m_channelChoice);
  const wxString item = ConditionText(m_itemChoice);
  const wxString testAccounts =
      wxString::Format("%d", TestAccountValue(m_testAccountChoice->GetSelection()));
  const int type = m_queryType;
  // Each type sends only the conditions its layout can show; the values of hidden controls are
  // ignored.
  if (type == 1) {
    store.Payments().QueryPay(from, to, userId, channel, item, testAccounts);
  } else if (type == 2) {
    store.Payments().QueryConsumption(from, to, userId);
  } else if (type == 3) {
    store.Payments().QueryPel2Pel3Pay(from, to, ConditionText(m_priceChoice), channel, item);
  } else if (type == 4) {
    store.GiftCards().QueryGiftCard(from, to, userId, channel, item, testAccounts);
  } else if (type == 5 || type == 6) {
    // One layout for both: a single day asks for the 24-hour view.
    store.RequestPage(IsSameDay(m_from, m_to) ? 6 : 5, query::kFullQuery, from, to, channel);
  } else if (IsChannelOnlyType(type) && type != 12) {
    // Types 5 and 6 are handled above and 12 is excluded here, so a type 12 search sends nothing
    // from this method.
    store.RequestPage(type, query::kFullQuery, from, to, channel);
  } else if (type == 21) {
    // Card fields are sent as typed: there is no 不限 mapping and no date range.
    wxGetApp().GetClient()->SendCardQuery(
        m_batchCombo->GetValue().wc_str(), m_cardStateCombo->GetValue().wc_str(),
        m_cardUserIdText->GetValue().wc_str(), m_serialText->GetValue().wc_str(),
        m_cardNoText->GetValue().wc_str());
  } else if (type == 22) {
    // Without a BindPhoneInfoPanel in the query frame, the bind mode is sent as 0.
    const BindPhoneInfoPanel* bindPanel =
        wxGetApp().GetQueryFrame()->FindPanel<BindPhoneInfoPanel>();
    wxGetApp().GetClient()->SendBindPhoneInfo(bindPanel ? bindPanel->m_bindMode : 0,
                                              from.wc_str(), to.wc_str(),
                                              m_phoneText->GetValue().wc_str(), userId.wc_str());
  }
}
