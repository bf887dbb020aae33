/*
 * Shows the pay overview as a grid of 21 rows by four title columns and lets the user pick a
 * custom range for it. The kRows table drives both CreateControls, which sets labels, heights and
 * colours, and ShowResult, which fills each non-separator row through CellText from the store
 * block of its column. A click on the range box opens the calendar, and SetCustomRange turns the
 * chosen range into a new overview request. The grid takes the list's place: the list is hidden at
 * creation and by the shared busy helper.
 */
#include "ui/panels/OverviewPayPanel.h"

#include <array>

#include "app/Seams.h"
#include "app/ToolApp.h"
#include "store/DateText.h"
#include "store/PayOverviewStore.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "ui/conditions/CalenderDialog.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/MyListCtrl.h"

namespace {

enum class Figure { kSeparator, kAmount, kPayers, kArppu, kNumber, kCustomAmount, kCustomPayers,
                    kCustomArppu };

// One grid row: which figure it shows and, for per-period figures, the index into the amounts,
// payers and arppu arrays. Other rows leave period at 0, unused.
struct GridRow {
  const wchar_t* label;
  Figure figure;
  int period;  ///< today, yesterday, this month, last month
};

constexpr std::array<GridRow, 21> kRows = {{
    {L"今日付费金额", Figure::kAmount, 0},
    {L"今日付费人数", Figure::kPayers, 0},
    {L"今日ARPPU", Figure::kArppu, 0},
    {L"", Figure::kSeparator, 0},
    {L"昨日付费金额", Figure::kAmount, 1},
    {L"昨日付费人数", Figure::kPayers, 1},
    {L"昨日ARPPU", Figure::kArppu, 1},
    {L"", Figure::kSeparator, 0},
    {L"本月付费金额", Figure::kAmount, 2},
    {L"本月付费人数", Figure::kPayers, 2},
    {L"本月ARPPU", Figure::kArppu, 2},
    {L"", Figure::kSeparator, 0},
    {L"上月付费金额", Figure::kAmount, 3},
    {L"上月付费人数", Figure::kPayers, 3},
    {L"上月ARPPU", Figure::kArppu, 3},
    {L"", Figure::kSeparator, 0},
    {L"累计支付人数", Figure::kNumber, 0},
    {L"", Figure::kSeparator, 0},
    {L"自定义付费金额", Figure::kCustomAmount, 0},
    {L"自定义付费人数", Figure::kCustomPayers, 0},
    {L"自定义ARPPU", Figure::kCustomArppu, 0},
}};

constexpr std::array<const wchar_t*, PayOverviewStore::kBlockCount> kTitles = {L"Pel2", L"Pel3",
                                                                               L"Pel4", L"Pel5"};
/// Pel2 and Pel3 have no custom-range figures.
constexpr int kTitlesWithCustomRange = 2;
constexpr int kColumnWidth = 100;
constexpr int kRowLabelWidth = 120;
constexpr int kSeparatorHeight = 15;
constexpr int kRowHeight = 19;
constexpr int kBelowGrid = 30;

bool IsCustom(Figure figure) {
  return figure == Figure::kCustomAmount || figure == Figure::kCustomPayers ||
         figure == Figure::kCustomArppu;
}

// Separator rows yield an empty string. Payer counts print with %d and the cumulative number with
// %u; money and ARPPU print with two decimals.
wxString CellText(const PayFigures& figures, const GridRow& row) {
  switch (row.figure) {
    case Figure::kAmount:
      return wxString::Format("%.2f", figures.amounts[row.period]);
    case Figure::kPayers:
      return wxString::Format("%d", figures.payers[row.period]);
    case Figure::kArppu:
      return wxString::Format("%.2f", figures.arppu[row.period]);
    case Figure::kNumber:
      return wxString::Format("%u", figures.number);
    case Figure::kCustomAmount:
      return wxString::Format("%.2f", figures.customAmount);
    case Figure::kCustomPayers:
      return wxString::Format("%d", figures.customPayers);
    case Figure::kCustomArppu:
      return wxString::Format("%.2f", figures.customArppu);
    case Figure::kSeparator:
      break;
  }
  return wxString();
}

}  // namespace

wxBEGIN_EVENT_TABLE(DateTextOverviewPayCtrl, wxTextCtrl)
  EVT_LEFT_DOWN(DateTextOverviewPayCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

DateTextOverviewPayCtrl::DateTextOverviewPayCtrl(wxWindow* parent, wxWindowID id,
                                                 const wxPoint& pos, const wxSize& size)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, 0, wxDefaultValidator, "text") {}

// The event is not skipped, so the text control's own click handling does not run. Cancelling the
// calendar changes nothing.
void DateTextOverviewPayCtrl::OnLeftDown(wxMouseEvent& /*event*/) {
  // The click only opens the calendar; the box is not edited by hand.
  CalenderDialog dialog(this, wxEmptyString, wxPoint(450, 260), wxSize(510, 280));
  if (dialog.RunModal() != wxID_OK) return;
  wxGetApp().GetQueryFrame()->FindPanel<OverviewPayPanel>()->SetCustomRange(
      dialog.GetFromDate(), dialog.GetToDate());
}

// BasePanel::SetBusy is called by qualified name so that the virtual override, which calls this
// helper, is not re-entered. The grid is hidden while busy and shown again afterwards; the list
// stays hidden in both states.
void SetOverviewGridBusy(BasePanel& panel, wxGrid* grid, bool busy) {
  panel.BasePanel::SetBusy(busy);
  if (grid) grid->Show(!busy);
  if (panel.m_listCtrl) panel.m_listCtrl->Hide();
}

bool IsFutureRange(const wxDateTime& from, const wxDateTime& to) {
  // now carries a time of day while the dates are taken at midnight, so a date counts as future
  // only from the next day on. A from of tomorrow 00:00 is later than now, while today 00:00 never
  // is.
  const wxDateTime now = seams::Now();
  return now.IsEarlierThan(from.GetDateOnly()) || now.IsEarlierThan(to.GetDateOnly());
}

void OverviewPayPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  m_listCtrl->Hide();
  const wxSize client = GetClientSize();
  // The grid leaves 30 pixels below it for the label and range box, which sit 25 pixels above the
  // bottom.
  m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition,
                      wxSize(client.GetWidth(), client.GetHeight() - kBelowGrid),
                      kOverviewGridStyle, "grid");
  m_grid->CreateGrid(static_cast<int>(kRows.size()), static_cast<int>(kTitles.size()),
                     wxGrid::wxGridSelectCells);
  for (int row = 0; row < static_cast<int>(kRows.size()); ++row) {
    const bool separator = kRows[row].figure == Figure::kSeparator;
    m_grid->SetRowSize(row, separator ? kSeparatorHeight : kRowHeight);
    m_grid->SetRowLabelValue(row, kRows[row].label);
    for (int column = 0; column < static_cast<int>(kTitles.size()); ++column) {
      m_grid->SetCellTextColour(row, column, wxColour(255, 0, 0));
      if (separator) m_grid->SetCellBackgroundColour(row, column, wxColour("LIGHT GREY"));
      m_grid->SetCellAlignment(row, column, wxALIGN_CENTRE, wxALIGN_CENTRE);
    }
  }
  for (int column = 0; column < static_cast<int>(kTitles.size()); ++column) {
    m_grid->SetColSize(column, kColumnWidth);
    m_grid->SetColLabelValue(column, kTitles[column]);
  }
  m_grid->SetRowLabelSize(kRowLabelWidth);

  m_customLabel = new wxStaticText(this, kLabelId, L"请选择自定义时间：",
                                   wxPoint(20, client.GetHeight() - 25));
  m_customRangeCtrl = new DateTextOverviewPayCtrl(this, kRangeBoxId,
                                                  wxPoint(140, client.GetHeight() - 25),
                                                  wxSize(140, 20));
}

void OverviewPayPanel::ShowResult(int queryType, int /*page*/) {
  if (queryType != PayOverviewStore::kOverviewType) return;
  const PayOverviewStore& store = ResultStore::Instance().PayOverview();
  for (int row = 0; row < static_cast<int>(kRows.size()); ++row) {
    if (kRows[row].figure == Figure::kSeparator) continue;
    // Block k feeds title column k - 1.
    for (int column = 0; column < static_cast<int>(kTitles.size()); ++column) {
      // Pel2 and Pel3, in columns 0 and 1, show "/" in the three custom rows. Column 2 (Pel4), for
      // example, reads Block(3) for every row.
      const bool noCustom = column < kTitlesWithCustomRange && IsCustom(kRows[row].figure);
      m_grid->SetCellValue(row, column,
                           noCustom ? wxString("/") : CellText(store.Block(column + 1), kRows[row]));
    }
  }
}

bool OverviewPayPanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  const wxSize client = GetClientSize();
  // Only the grid follows the new size; the label and range box keep the positions set in
  // CreateControls.
  if (m_grid) m_grid->SetSize(wxSize(client.GetWidth(), client.GetHeight() - kBelowGrid));
  return true;
}

void OverviewPayPanel::SetBusy(bool busy) { SetOverviewGridBusy(*this, m_grid, busy); }

void OverviewPayPanel::SetCustomRange(const wxDateTime& from, const wxDateTime& to) {
  m_customFrom = FormatDateText(from);
  m_customTo = FormatDateText(to);
  if (IsFutureRange(from, to)) {
    seams::ShowMessage(L"不可选择将来时！", L"错误", wxOK | wxICON_EXCLAMATION);
    return;
  }
  m_customRangeText = m_customFrom + " - " + m_customTo;
  // ChangeValue sets the text without sending a text-change event. The request is the overview
  // type's basic query with no channel.
  m_customRangeCtrl->ChangeValue(m_customRangeText);
  ResultStore::Instance().RequestPage(PayOverviewStore::kOverviewType, query::kBasicQuery,
                                      m_customFrom, m_customTo, wxEmptyString);
}
