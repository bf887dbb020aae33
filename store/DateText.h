#pragma once
// The date texts of queries: year/month/day without leading zeros.

#include <wx/datetime.h>
#include <wx/string.h>

/// "%d/%d/%d" of year, month (1 to 12) and day.
wxString FormatDateText(const wxDateTime& date);
/// Reads a date text ("2014/3/5", or the start of a date-and-time text)
/// as the toolkit's free-form parser does; invalid when it is no date.
wxDateTime ParseDateText(const wxString& text);
