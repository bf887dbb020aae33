#pragma once
// How many records a page of the payment panels shows.

#include <algorithm>
#include <cstddef>

#include "store/QueryTypes.h"
#include "store/ResultStore.h"

namespace payment_pages {

/// A full page, or the last page's share from the paging counters, but
/// never more than the records that exist: the reply's row count may
/// promise more rows than it carries.
inline int RowsOnPage(int page, std::size_t recordCount) {
  if (page < 1) return 0;
  const ResultStore& store = ResultStore::Instance();
  const int promised = page >= store.m_pageCount ? store.m_lastPageRows : query::kRowsPerPage;
  const long long first = static_cast<long long>(page - 1) * query::kRowsPerPage;
  const long long existing = static_cast<long long>(recordCount) - first;
  return static_cast<int>(std::clamp<long long>(existing, 0, promised));
}

/// Index of row j of a page in the store's records.
inline std::size_t RecordIndex(int page, int row) {
  return static_cast<std::size_t>(page - 1) * query::kRowsPerPage + static_cast<std::size_t>(row);
}

}  // namespace payment_pages
