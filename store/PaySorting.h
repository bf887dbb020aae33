#pragma once
// Orders pay records by a list column without touching the reply texts again.

#include <cstddef>
#include <vector>

struct PayRecord;

namespace pay_sorting {

/// Whether a column reorders the records (nickname, region and payment
/// method only move the arrows).
bool ReordersRows(int column);

/// Sorts by column: direction -1 greater keys first, 1 smaller keys first.
/// Texts compare by UTF-16 code units; amount and second number as integers.
void SortRecords(std::vector<PayRecord>& records, int column, int direction);

/// Whether a is before b in UTF-16 code-unit order.
bool Utf16Less(const wchar_t* a, std::size_t aLength, const wchar_t* b, std::size_t bLength);

}  // namespace pay_sorting
