#pragma once
// What a panel exports: column headers and every row of cell texts. A plain
// table rather than a hidden list, because filling a list control costs
// far more per row than the file does.

#include <wx/string.h>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

/// Headers and cells of one export, row after row; the main window's CSV
/// writer turns it into the file.
///
///   ExportTable& table = CreateExportList({L"日期", L"渠道"});  // wide literals
///   table.AddRow({date, channel});
///   wxGetApp().GetQueryFrame()->ExportListToCsv();
class ExportTable {
 public:
  explicit ExportTable(std::vector<wxString> headers) : m_headers(std::move(headers)) {}

  /// Appends one row; missing cells are empty, extra cells are dropped.
  void AddRow(std::initializer_list<wxString> cells) { AddCells(cells.begin(), cells.end()); }
  void AddRow(std::vector<wxString>&& cells) {
    AddCells(std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end()));
  }
  /// Room for that many rows, so a large export grows once.
  void Reserve(std::size_t rows) { m_cells.reserve(rows * m_headers.size()); }

  std::size_t ColumnCount() const { return m_headers.size(); }
  std::size_t RowCount() const { return m_rowCount; }
  const wxString& Header(std::size_t column) const { return m_headers[column]; }
  const wxString& Cell(std::size_t row, std::size_t column) const {
    return m_cells[row * m_headers.size() + column];
  }

 private:
  template <typename Iterator>
  void AddCells(Iterator cell, Iterator end) {
    for (std::size_t column = 0; column < m_headers.size(); ++column) {
      if (cell != end) {
        m_cells.push_back(*cell++);
      } else {
        m_cells.emplace_back();
      }
    }
    ++m_rowCount;
  }

  std::vector<wxString> m_headers;
  std::vector<wxString> m_cells;  // row-major
  std::size_t m_rowCount = 0;
};
