#include "store/DateText.h"

wxString FormatDateText(const wxDateTime& date) {
  return wxString::Format("%d/%d/%d", date.GetYear(), static_cast<int>(date.GetMonth()) + 1,
                          date.GetDay());
}

wxDateTime ParseDateText(const wxString& text) {
  wxDateTime date;
  wxString::const_iterator end;
  // Our own texts first: year/month/day, which the free-form parser may take
  // for month/day/year.
  if (date.ParseFormat(text, "%Y/%m/%d", &end) && date.IsValid()) return date;
  if (date.ParseFormat(text, "%Y-%m-%d", &end) && date.IsValid()) return date;
  if (date.ParseDate(text, &end) && date.IsValid()) return date;
  return wxDateTime();
}
