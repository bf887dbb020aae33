#pragma once
// What the result panels share about their lists: columns from a table,
// empty rows, and which entries a 20-row page shows.

#include <wx/listctrl.h>

#include <algorithm>
#include <cstddef>
#include <span>

#include "store/QueryTypes.h"
#include "store/ResultStore.h"

namespace panel_rows {

/// One list column: heading (spaces included) and width.
struct Column {
  const wchar_t* header;
  int width;
};

/// Inserts the columns, all centred.
inline void InsertColumns(wxListCtrl* list, std::span<const Column> columns) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    list->InsertColumn(static_cast<long>(i), columns[i].header, wxLIST_FORMAT_CENTRE,
                       columns[i].width);
  }
}

/// Appends rows rows with every cell empty.
inline void InsertEmptyRows(wxListCtrl* list, int rows) {
  for (int row = 0; row < rows; ++row) list->InsertItem(list->GetItemCount(), wxString());
}

/// Index of the first entry of a page (1-based).
inline std::size_t FirstIndex(int page) {
  return page < 1 ? 0 : static_cast<std::size_t>(page - 1) * query::kRowsPerPage;
}

/// Rows a page shows by the result store's paging counters (20 before the
/// last page, the last page's rows from it on), never more than the entries
/// that exist from the page's first index: the server may send fewer rows
/// than the paging promises.
inline int RowsOnPage(int page, std::size_t available) {
  const ResultStore& results = ResultStore::Instance();
  const int promised = page < results.m_pageCount ? query::kRowsPerPage : results.m_lastPageRows;
  const std::size_t first = FirstIndex(page);
  const std::size_t present = available > first ? available - first : 0;
  return std::clamp(static_cast<int>(std::min<std::size_t>(present, query::kRowsPerPage)), 0,
                    std::max(promised, 0));
}

}  // namespace panel_rows
