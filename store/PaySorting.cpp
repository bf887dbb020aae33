/*
 * Sorts pay records by one list column, either by a text field compared in UTF-16 code-unit order
 * or by an integer field. kColumnKeys maps each column to a member pointer. Columns with neither
 * pointer leave the records unchanged, which ReordersRows reports to callers.
 */
#include "store/PaySorting.h"

#include <algorithm>
#include <cstdint>

#include "store/PaymentStore.h"

namespace pay_sorting {

namespace {

// In UTF-16 the surrogates of U+10000 and above sort below U+E000..U+FFFF;
// wchar_t holds whole code points here, so those are moved above them.
inline std::uint32_t Utf16Rank(wchar_t c) {
  const auto code = static_cast<std::uint32_t>(c);
  // Example: U+E000 ranks 0x11E000, above U+10000 at 0x10000, just as its single code unit sorts
  // above the surrogate pair.
  return code >= 0xE000 && code <= 0xFFFF ? code + 0x110000 : code;
}

/// The key of each list column: a text, a number, or none.
struct ColumnKey {
  wxString PayRecord::*text = nullptr;
  int PayRecord::*number = nullptr;
};

// Columns 2, 7 and 8 have no key.
const ColumnKey kColumnKeys[PaymentStore::kPayColumns] = {
    {&PayRecord::date, nullptr},     {&PayRecord::userId, nullptr}, {},
    {&PayRecord::channel, nullptr},  {&PayRecord::item, nullptr},   {nullptr, &PayRecord::amount},
    {nullptr, &PayRecord::secondNumber}, {},                        {}};

template <typename Less>
void SortBy(std::vector<PayRecord>& records, int direction, Less less) {
  // Descending swaps the arguments, and any other direction sorts ascending; std::sort gives equal
  // keys no fixed order.
  if (direction == -1) {
    std::sort(records.begin(), records.end(),
              [&less](const PayRecord& a, const PayRecord& b) { return less(b, a); });
  } else {
    std::sort(records.begin(), records.end(), less);
  }
}

}  // namespace

bool Utf16Less(const wchar_t* a, std::size_t aLength, const wchar_t* b, std::size_t bLength) {
  const std::size_t common = std::min(aLength, bLength);
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return Utf16Rank(a[i]) < Utf16Rank(b[i]);
  }
  // On an equal common prefix the shorter text comes first, so "ab" precedes "abc".
  return aLength < bLength;
}

bool ReordersRows(int column) {
  // Out-of-range columns count as non-reordering, which also guards the table index in
  // SortRecords.
  if (column < 0 || column >= PaymentStore::kPayColumns) return false;
  const ColumnKey& key = kColumnKeys[column];
  return key.text != nullptr || key.number != nullptr;
}

void SortRecords(std::vector<PayRecord>& records, int column, int direction) {
  if (!ReordersRows(column)) return;
  const ColumnKey& key = kColumnKeys[column];
  if (key.text) {
    const auto text = key.text;
    SortBy(records, direction, [text](const PayRecord& a, const PayRecord& b) {
      const wxString& left = a.*text;
      const wxString& right = b.*text;
      return Utf16Less(left.wx_str(), left.length(), right.wx_str(), right.length());
    });
  } else {
    const auto number = key.number;
    SortBy(records, direction,
           [number](const PayRecord& a, const PayRecord& b) { return a.*number < b.*number; });
  }
}

}  // namespace pay_sorting
