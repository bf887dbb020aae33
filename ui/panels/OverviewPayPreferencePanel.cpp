/*
 * Shows how often each of twelve items was bought, and its revenue, for five periods in a grid of
 * 13 rows by 12 columns. Column 0 holds prices, period p fills columns 2p+1 (count) and 2p+2
 * (revenue), and the last row holds totals. Column 11 has an empty heading and no values. The
 * range box only stores a calendar range through SetCustomRange. The query button then checks that
 * range, reads the channel choice and sends the request, and ShowResult relabels the custom
 * columns from the stored range. The channel list is read from the condition file the first time a
 * result is shown.
 */
#include "ui/panels/OverviewPayPreferencePanel.h"

#include <array>

#include "app/Seams.h"
#include "app/ToolApp.h"
#include "store/DateText.h"
#include "store/PayOverviewStore.h"
#include "store/QueryConditionFile.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "ui/conditions/CalenderDialog.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/OverviewPayPanel.h"
#include "ui/views/MyListCtrl.h"

namespace {

struct ItemRow {
  const wchar_t* label;
  const wchar_t* price;
};

// kItems purchasable rows are followed by the totals row at index kItems. Each price is shown as
// text in column 0.
constexpr int kItems = 12;
constexpr std::array<ItemRow, kItems + 1> kRows = {{
    {L"1000钻石", L"100"},
    {L"100钻石", L"10"},
    {L"10钻石", L"1"},
    {L"20钻石", L"2"},
    {L"50钻石", L"5"},
    {L"500钻石", L"50"},
    {L"VIP月卡半价", L"15"},
    {L"VIP月卡买二赠一", L"30"},
    {L"VIP套餐赠送小米体感遥控器", L"150"},
    {L"VIP套餐B赠送小米蓝牙手柄", L"150"},
    {L"终生VIP套餐赠送乐视体感摄像头", L"799"},
    {L"VIP套餐赠送乐视超级遥控器3", L"150"},
    {L"总计", L"/"},
}};
constexpr int kTotalRow = kItems;

constexpr std::array<const wchar_t*, PayOverviewStore::kPreferenceGroups> kPeriods = {
    L"今日", L"昨日", L"过去7天", L"过去30天", L"自定义"};
constexpr int kColumns = 12;
constexpr int kFiguresColumns = 2 * PayOverviewStore::kPreferenceGroups;  // columns 1 to 10
constexpr int kColumnWidth = 80;
constexpr int kCustomColumnWidth = 170;
constexpr int kRowLabelWidth = 180;
constexpr int kRowHeight = 25;
constexpr int kBelowGrid = 40;
constexpr int kPel5ChannelKind = 3;

// Periods 0, 2 and 4 (today, past 7 days, custom) get yellow columns, so the periods alternate in
// colour.
bool IsYellowColumn(int column) {
  return column == 1 || column == 2 || column == 5 || column == 6 || column == 9 || column == 10;
}

}  // namespace

wxBEGIN_EVENT_TABLE(DateTextCtrl, wxTextCtrl)
  EVT_LEFT_DOWN(DateTextCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

DateTextCtrl::DateTextCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, 0, wxDefaultValidator, "text") {}

// This works like the overview panel's box, but the chosen range goes to the preference panel and
// starts no request.
void DateTextCtrl::OnLeftDown(wxMouseEvent& /*event*/) {
  CalenderDialog dialog(this, wxEmptyString, wxPoint(450, 260), wxSize(510, 280));
  if (dialog.RunModal() != wxID_OK) return;
  wxGetApp().GetQueryFrame()->FindPanel<OverviewPayPreferencePanel>()->SetCustomRange(
      dialog.GetFromDate(), dialog.GetToDate());
}

wxBEGIN_EVENT_TABLE(OverviewPayPreferencePanel, BasePanel)
  EVT_BUTTON(OverviewPayPreferencePanel::kQueryButtonId, OverviewPayPreferencePanel::OnQueryButton)
wxEND_EVENT_TABLE()

void OverviewPayPreferencePanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  // Hidden at once: the panel may be switched to without a busy phase of its own.
  m_listCtrl->Hide();
  const wxSize client = GetClientSize();
  m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition,
                      wxSize(client.GetWidth(), client.GetHeight() - kBelowGrid),
                      kOverviewGridStyle, "grid");
  // The grid leaves 40 pixels below it, and PlaceControlsBelowGrid puts the row of controls 30 to
  // 35 pixels above the bottom.
  m_grid->CreateGrid(static_cast<int>(kRows.size()), kColumns, wxGrid::wxGridSelectCells);

  m_customLabel = new wxStaticText(this, kLabelId, L"请选择自定义时间：", wxDefaultPosition);
  m_customRangeCtrl = new DateTextCtrl(this, kRangeBoxId, wxDefaultPosition, wxSize(140, 20));
  m_channelLabel = new wxStaticText(this, kLabelId, L"请选择渠道：", wxDefaultPosition);
  m_channelChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(130, 25));
  m_queryButton = new wxButton(this, kQueryButtonId, L"查询", wxDefaultPosition, wxSize(57, 25));
  PlaceControlsBelowGrid(client.GetHeight());
  // "不限" is the first entry and is selected. OnQueryButton turns it into an empty channel, and
  // LoadChannels only appends after it.
  m_channelChoice->Append(L"不限");
  m_channelChoice->SetSelection(0);
  FillTable();
}

void OverviewPayPreferencePanel::PlaceControlsBelowGrid(int height) {
  m_customLabel->Move(20, height - 30);
  m_customRangeCtrl->Move(140, height - 30);
  m_channelLabel->Move(300, height - 30);
  m_channelChoice->Move(380, height - 33);
  m_queryButton->Move(550, height - 35);
}

void OverviewPayPreferencePanel::LoadChannels() {
  if (m_channelsLoaded) return;
  // The flag is set before reading, so a failed read is not retried on later results.
  m_channelsLoaded = true;
  wxArrayString channels;
  // The file's own messages tell the operator what went wrong; "不限" stays.
  if (GetQueryConditionConfig(kPel5ChannelKind, channels)) m_channelChoice->Append(channels);
}

void OverviewPayPreferencePanel::FillTable() {
  for (int row = 0; row < static_cast<int>(kRows.size()); ++row) {
    m_grid->SetRowSize(row, kRowHeight);
    m_grid->SetRowLabelValue(row, kRows[row].label);
    m_grid->SetCellValue(row, 0, kRows[row].price);
    // Columns 0 to 10 are styled here. Text is red from column 1 on, the price column keeps the
    // default colour, and column 11 gets no styling.
    for (int column = 0; column <= kFiguresColumns; ++column) {
      if (column >= 1) m_grid->SetCellTextColour(row, column, wxColour(255, 0, 0));
      if (IsYellowColumn(column)) m_grid->SetCellBackgroundColour(row, column, wxColour(255, 255, 0));
      m_grid->SetCellAlignment(row, column, wxALIGN_CENTRE, wxALIGN_CENTRE);
    }
  }
  m_grid->SetRowLabelSize(kRowLabelWidth);
  m_grid->SetColLabelValue(0, L"价格");
  m_grid->SetColSize(0, kColumnWidth);
  for (int period = 0; period < static_cast<int>(kPeriods.size()); ++period) {
    m_grid->SetColLabelValue(2 * period + 1, wxString(kPeriods[period]) + L"次数");
    m_grid->SetColLabelValue(2 * period + 2, wxString(kPeriods[period]) + L"流水");
    m_grid->SetColSize(2 * period + 1, kColumnWidth);
    m_grid->SetColSize(2 * period + 2, kColumnWidth);
  }
  m_grid->SetColLabelValue(kColumns - 1, wxEmptyString);
}

void OverviewPayPreferencePanel::ShowResult(int queryType, int /*page*/) {
  // The file is written after login, so it is read when the panel is first
  // shown rather than when the window is built.
  LoadChannels();
  if (queryType != PayOverviewStore::kPreferenceType) return;
  if (!m_customRangeText.empty()) {
    // The custom columns are widened to 170 and relabelled once a range has been chosen. Until
    // then they keep the 80-wide "自定义" headings from FillTable.
    m_grid->SetColSize(kCustomCountColumn, kCustomColumnWidth);
    m_grid->SetColSize(kCustomRevenueColumn, kCustomColumnWidth);
    m_grid->SetColLabelValue(kCustomCountColumn, m_customRangeText + L"次数");
    m_grid->SetColLabelValue(kCustomRevenueColumn, m_customRangeText + L"流水");
  }
  const PayOverviewStore& store = ResultStore::Instance().PayOverview();
  for (int period = 0; period < PayOverviewStore::kPreferenceGroups; ++period) {
    const auto& figures = store.m_preferenceFigures[period];
    for (int item = 0; item < kItems; ++item) {
      // Each period's figures hold a count and a revenue per item in turn, so item 3 reads
      // figures[6] for the count and figures[7] for the revenue. The totals array pairs each
      // period's two values the same way.
      m_grid->SetCellValue(item, 2 * period + 1, wxString::Format("%d", figures[2 * item]));
      m_grid->SetCellValue(item, 2 * period + 2, wxString::Format("%d", figures[2 * item + 1]));
    }
    m_grid->SetCellValue(kTotalRow, 2 * period + 1,
                         wxString::Format("%d", store.m_preferenceTotals[2 * period]));
    m_grid->SetCellValue(kTotalRow, 2 * period + 2,
                         wxString::Format("%d", store.m_preferenceTotals[2 * period + 1]));
  }
}

bool OverviewPayPreferencePanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  const wxSize client = GetClientSize();
  if (m_grid) m_grid->SetSize(wxSize(client.GetWidth(), client.GetHeight() - kBelowGrid));
  // m_queryButton is the last control CreateControls makes, so a relayout before that moves no
  // controls.
  if (m_queryButton) PlaceControlsBelowGrid(client.GetHeight());
  return true;
}

void OverviewPayPreferencePanel::SetBusy(bool busy) { SetOverviewGridBusy(*this, m_grid, busy); }

void OverviewPayPreferencePanel::SetCustomRange(const wxDateTime& from, const wxDateTime& to) {
  m_customFrom = FormatDateText(from);
  m_customTo = FormatDateText(to);
  m_customRangeText = m_customFrom + " - " + m_customTo;
  m_customRangeCtrl->ChangeValue(m_customRangeText);
}

void OverviewPayPreferencePanel::OnQueryButton(wxCommandEvent& /*event*/) {
  // Without a chosen range the future check is skipped, and the request goes out with empty dates.
  if (!m_customFrom.empty() &&
      IsFutureRange(ParseDateText(m_customFrom), ParseDateText(m_customTo))) {
    seams::ShowMessage(L"不可选择将来时！", L"错误", wxOK | wxICON_EXCLAMATION);
    return;
  }
  wxString channel = m_channelChoice->GetStringSelection();
  if (channel == L"不限") channel.clear();
  ResultStore::Instance().RequestPage(PayOverviewStore::kPreferenceType, query::kBasicQuery,
                                      m_customFrom, m_customTo, channel);
}
