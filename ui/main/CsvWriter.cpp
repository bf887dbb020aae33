#include "ui/main/CsvWriter.h"

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <vector>

namespace csv {

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

/// An optional sign, digits, and at most one decimal point among them.
bool IsPlainNumber(const wxString& text) {
  std::size_t i = 0;
  if (i < text.length() && (text[i] == L'+' || text[i] == L'-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.length(); ++i) {
    const wchar_t c = text[i];
    if (IsDigit(c)) {
      digits = true;
    } else if (c == L'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

bool StartsLikeFormula(const wxString& text) {
  if (text.empty()) return false;
  switch (static_cast<wchar_t>(text[0])) {
    case L'=':
    case L'+':
    case L'-':
    case L'@':
    case L'\t':
    case L'\r':
      return true;
    default:
      return false;
  }
}

bool IsAsciiCodeset(const wxString& codeset) {
  const wxString upper = codeset.Upper();
  return upper.empty() || upper == "ANSI_X3.4-1968" || upper == "ASCII" || upper == "US-ASCII" ||
         upper == "646" || upper == "ANSI_X3.4-1986";
}

/// Appends text converted; false, with out unchanged, when the conversion refuses it.
bool AppendWhole(std::string& out, const wchar_t* text, std::size_t length,
                 const wxMBConv& conversion) {
  if (length == 0) return true;
  const std::size_t size = conversion.FromWChar(nullptr, 0, text, length);
  if (size == wxCONV_FAILED) return false;
  const std::size_t start = out.size();
  out.resize(start + size);
  if (conversion.FromWChar(out.data() + start, size, text, length) == wxCONV_FAILED) {
    out.resize(start);
    return false;
  }
  return true;
}

/// Appends text converted, with "?" for each character the conversion refuses.
void AppendConverted(std::string& out, const wxString& text, const wxMBConv& conversion) {
  if (AppendWhole(out, text.wc_str(), text.length(), conversion)) return;
  const wchar_t* chars = text.wc_str();
  for (std::size_t i = 0; i < text.length(); ++i) {
    if (!AppendWhole(out, chars + i, 1, conversion)) out += '?';
  }
}

/// Appends a data cell as DataCell writes it, copying only when it changes.
void AppendDataCell(wxString& line, const wxString& cell, Commas commas) {
  const bool comma = commas == Commas::kToAsterisk && cell.find(L',') != wxString::npos;
  if (comma || StartsLikeFormula(cell)) {
    line += DataCell(cell, commas);
  } else {
    line += cell;
  }
}

}  // namespace

std::unique_ptr<wxMBConv> ConversionForCodeset(const wxString& codeset) {
  // UTF-8 by the toolkit's own converter: the iconv one costs most of a large export.
  const wxString upper = codeset.Upper();
  if (!IsAsciiCodeset(codeset) && upper != "UTF-8" && upper != "UTF8") {
    auto conversion = std::make_unique<wxCSConv>(codeset);
    if (conversion->IsOk()) return conversion;
  }
  return std::make_unique<wxMBConvUTF8>();
}

std::unique_ptr<wxMBConv> LocaleConversion() {
  return ConversionForCodeset(wxLocale::GetSystemEncodingName());
}

wxString DataCell(const wxString& cell, Commas commas) {
  wxString text = cell;
  if (commas == Commas::kToAsterisk) text.Replace(",", "*");
  if (StartsLikeFormula(text) && !IsPlainNumber(text)) text.insert(0, "'");
  return text;
}

std::string Format(const ExportTable& table, Commas commas, const wxMBConv& conversion) {
  const std::size_t columns = table.ColumnCount();
  // Lines are gathered into blocks and converted a block at a time: one
  // conversion per line would cost more than the text itself. A block the
  // code page refuses is converted again line by line.
  constexpr std::size_t kLinesPerBlock = 512;
  std::string out;
  wxString block;
  std::vector<wxString> lines;
  lines.reserve(kLinesPerBlock);
  auto flush = [&] {
    for (const wxString& line : lines) block += line;
    if (!AppendWhole(out, block.wc_str(), block.length(), conversion)) {
      for (const wxString& line : lines) AppendConverted(out, line, conversion);
    }
    block.clear();
    lines.clear();
  };
  auto addLine = [&](auto appendCell) {
    wxString line;
    for (std::size_t column = 0; column < columns; ++column) {
      appendCell(line, column);
      line += L',';
    }
    line += L"\r\n";
    lines.push_back(std::move(line));
    if (lines.size() == kLinesPerBlock) flush();
  };

  addLine([&](wxString& line, std::size_t column) { line += table.Header(column); });
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    addLine([&](wxString& line, std::size_t column) {
      AppendDataCell(line, table.Cell(row, column), commas);
    });
  }
  flush();
  return out;
}

ExportTable TableFromList(const wxListCtrl& list) {
  const int columns = list.GetColumnCount();
  std::vector<wxString> headers;
  for (int column = 0; column < columns; ++column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    list.GetColumn(column, item);
    headers.push_back(item.GetText());
  }
  ExportTable table(std::move(headers));
  const int rows = list.GetItemCount();
  table.Reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    std::vector<wxString> cells;
    for (int column = 0; column < columns; ++column) cells.push_back(list.GetItemText(row, column));
    table.AddRow(std::move(cells));
  }
  return table;
}

bool WriteFile(const wxString& path, const std::string& bytes) {
  // The failure is reported to the operator by the caller, not by a log window.
  wxLogNull quiet;
  wxTempFile file(path);
  if (!file.IsOpened()) return false;
  if (!file.Write(bytes.data(), bytes.size())) {
    file.Discard();
    return false;
  }
  return file.Commit();
}

}  // namespace csv
