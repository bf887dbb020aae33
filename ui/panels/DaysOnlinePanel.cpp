/*
 * Shows online players per day from the online store in four columns and exports every day.
 * StoreColumns returns the store's four parallel arrays in list order, so display and export
 * follow the headings. Activating a row with a date requests the hours query (type 6) for that
 * day. It then sets the condition strip's range to that single day.
 */
#include "ui/panels/DaysOnlinePanel.h"

#include <array>

#include "app/ToolApp.h"
#include "store/DateText.h"
#include "store/OnlineStore.h"
#include "store/ResultStore.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/main/QueryFrame.h"
#include "ui/panels/PanelRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

constexpr int kQueryType = 5;
constexpr int kHoursQueryType = 6;

constexpr std::array<panel_rows::Column, 4> kColumns = {{
    {L"日期", 100},
    {L"平均在线人数", 100},
    {L"最高在线人数", 100},
    {L"在线平高比", 100},
}};

/// The store's columns in list order.
std::array<const wxArrayString*, 4> StoreColumns(const OnlineStore& store) {
  // Must keep the order of kColumns. Display and export index all four arrays by m_dayDates'
  // positions, so they are taken to be the same length.
  return {&store.m_dayDates, &store.m_dayAverages, &store.m_dayPeaks, &store.m_dayRatios};
}

/// The channel chosen in the strip, as the server takes it.
wxString ChosenChannel(const DateFromToPanel& strip) {
  const wxString channel = strip.m_channelChoice->GetStringSelection();
  // The 不限 choice is sent as an empty channel.
  return channel == L"不限" ? wxString() : channel;
}

}  // namespace

void DaysOnlinePanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  ReplaceList(GetSize(), kListStyle);
  panel_rows::InsertColumns(m_listCtrl, kColumns);
  panel_rows::InsertEmptyRows(m_listCtrl, query::kRowsPerPage);
}

void DaysOnlinePanel::ShowResult(int queryType, int page) {
  ClearRows(query::kRowsPerPage);
  if (queryType != kQueryType) return;
  const OnlineStore& store = ResultStore::Instance().Online();
  const auto columns = StoreColumns(store);
  // Rows are counted over the dates array only.
  const int rows = panel_rows::RowsOnPage(page, store.m_dayDates.size());
  const std::size_t first = panel_rows::FirstIndex(page);
  for (int row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
      m_listCtrl->SetItem(row, static_cast<int>(column), (*columns[column])[first + row]);
    }
  }
}

void DaysOnlinePanel::OnListItemActivated(wxListEvent& event) { OpenDay(event.GetIndex()); }

void DaysOnlinePanel::OpenDay(long row) {
  // Checks the index that came from the event before reading the list.
  if (row < 0 || row >= m_listCtrl->GetItemCount()) return;
  const wxString day = m_listCtrl->GetItemText(row, 0);
  // Blank rows past the result have no date and do nothing.
  if (day.empty()) return;
  DateFromToPanel& strip = *wxGetApp().GetQueryFrame()->GetConditionPanel();
  // The store keeps the channel of the last search; this one is not used.
  ResultStore::Instance().RequestPage(kHoursQueryType, 1, day, day, ChosenChannel(strip));
  // Only the range changes: the strip's other conditions stay as they are.
  strip.m_from = ParseDateText(day);
  strip.m_to = strip.m_from;
  // The range text is marked stale before RefreshRangeText so that the strip redraws it from the
  // new dates.
  strip.m_rangeTextStale = true;
  strip.RefreshRangeText();
}

bool DaysOnlinePanel::ExportToCsv() {
  const OnlineStore& store = ResultStore::Instance().Online();
  // The export reuses the list headings.
  ExportTable& table = CreateExportList({kColumns[0].header, kColumns[1].header,
                                         kColumns[2].header, kColumns[3].header});
  table.Reserve(store.m_dayDates.size());
  for (std::size_t i = 0; i < store.m_dayDates.size(); ++i) {
    table.AddRow({store.m_dayDates[i], store.m_dayAverages[i], store.m_dayPeaks[i],
                  store.m_dayRatios[i]});
  }
  wxGetApp().GetQueryFrame()->ExportListToCsv();
  return true;
}
