#pragma once
// The bytes of a CSV export and the file they go to: a comma after every
// field, CR LF after every line, the header line first, the text in the
// locale's code page.

#include <wx/string.h>

#include <memory>
#include <string>

#include "ui/views/ExportTable.h"

class wxListCtrl;
class wxMBConv;

namespace csv {

/// What happens to a comma inside a data cell: panel exports write "*" so
/// the columns stay put; the direct list export keeps it.
enum class Commas { kKeep, kToAsterisk };

/// The conversion for a locale code set: that code page, or UTF-8 when the
/// code set is plain ASCII (the "C" locale) or unknown, since ASCII cannot
/// carry the Chinese texts.
std::unique_ptr<wxMBConv> ConversionForCodeset(const wxString& codeset);
/// The conversion of the operator's locale.
std::unique_ptr<wxMBConv> LocaleConversion();

/// A data cell as written: commas by the rule, and a leading apostrophe on a
/// text a spreadsheet would run as a formula (plain numbers stay as they are).
wxString DataCell(const wxString& cell, Commas commas);

/// The whole file. A character the conversion cannot represent becomes "?".
std::string Format(const ExportTable& table, Commas commas, const wxMBConv& conversion);

/// Headers and cells of a report list, as shown.
ExportTable TableFromList(const wxListCtrl& list);

/// Replaces the file at path with bytes (through a temporary file); false on failure.
bool WriteFile(const wxString& path, const std::string& bytes);

}  // namespace csv
