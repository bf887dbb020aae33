/*
 * Lists the online count of each of the kHours slots of one day from the online store, but only
 * for query type 6. The page argument is ignored because the list has exactly kHours rows.
 */
#include "ui/panels/Hours24OnlinePanel.h"

#include <algorithm>
#include <array>

#include "store/OnlineStore.h"
#include "store/ResultStore.h"
#include "ui/panels/PanelRows.h"
#include "ui/views/MyListCtrl.h"

namespace {

constexpr int kQueryType = 6;

constexpr std::array<panel_rows::Column, 2> kColumns = {{
    {L"时间", 150},
    {L"在线人数", 100},
}};

}  // namespace

void Hours24OnlinePanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  ReplaceList(GetSize(), kListStyle);
  panel_rows::InsertColumns(m_listCtrl, kColumns);
  panel_rows::InsertEmptyRows(m_listCtrl, kHours);
}

void Hours24OnlinePanel::ShowResult(int queryType, int /*page*/) {
  ClearRows(kHours);
  if (queryType != kQueryType) return;
  const OnlineStore& store = ResultStore::Instance().Online();
  // The server sends 24 hours; a shorter reply shows what it has.
  const int rows = std::min<int>(kHours, static_cast<int>(store.m_slotTimes.size()));
  for (int row = 0; row < rows; ++row) {
    m_listCtrl->SetItem(row, 0, store.m_slotTimes[row]);
    // m_slotCounts is read at the same index as m_slotTimes.
    m_listCtrl->SetItem(row, 1, store.m_slotCounts[row]);
  }
}
