#pragma once
// Helpers of the result-view tests: feeding a reply straight to the
// dispatcher, reading list cells and headings, turning pages by the real
// buttons and reading what an export handed to the CSV writer.

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/textfile.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ToolApp.h"
#include "platform/net/CCmdHead.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "support/ClientHarness.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"
#include "ui/views/ExportTable.h"
#include "ui/views/MyListCtrl.h"
#include "ui/views/TurningPagePanel.h"

namespace view_testing {

inline QueryFrame& Frame() { return *wxGetApp().GetQueryFrame(); }

/// Queues a reply as the connection would and lets the dispatcher handle it.
template <typename Reply>
void Deliver(int typeCode, const Reply& reply) {
  auto envelope = std::make_shared<CCmdOrvaneReply>();
  envelope->SetType(typeCode);
  envelope->Body().Write(reply);
  ResultStore::Instance().m_replyQueue.push_back(envelope);
  ResultStore::Instance().DispatchReply();
}

inline wxString Cell(const BasePanel* panel, int row, int column) {
  return panel->m_listCtrl->GetItemText(row, column);
}

/// The texts of one list row.
inline std::vector<wxString> Row(const BasePanel* panel, int row) {
  std::vector<wxString> cells;
  for (int column = 0; column < panel->m_listCtrl->GetColumnCount(); ++column) {
    cells.push_back(Cell(panel, row, column));
  }
  return cells;
}

/// Rows whose first cell is not empty.
inline int FilledRows(const BasePanel* panel) {
  int filled = 0;
  for (int row = 0; row < panel->m_listCtrl->GetItemCount(); ++row) {
    if (!Cell(panel, row, 0).empty()) ++filled;
  }
  return filled;
}

/// Rows with any cell filled.
inline int RowsWithText(const BasePanel* panel) {
  int filled = 0;
  for (int row = 0; row < panel->m_listCtrl->GetItemCount(); ++row) {
    for (const wxString& cell : Row(panel, row)) {
      if (!cell.empty()) {
        ++filled;
        break;
      }
    }
  }
  return filled;
}

inline wxString Heading(const BasePanel* panel, int column) {
  wxListItem item;
  item.SetMask(wxLIST_MASK_TEXT);
  panel->m_listCtrl->GetColumn(column, item);
  return item.GetText();
}

inline std::vector<wxString> Headings(const BasePanel* panel) {
  std::vector<wxString> headings;
  for (int column = 0; column < panel->m_listCtrl->GetColumnCount(); ++column) {
    headings.push_back(Heading(panel, column));
  }
  return headings;
}

/// The header image of a column: 0 descending arrow, 1 ascending, -1 none.
inline int HeaderImage(const BasePanel* panel, int column) {
  wxListItem item;
  item.SetMask(wxLIST_MASK_IMAGE);
  panel->m_listCtrl->GetColumn(column, item);
  return item.GetImage();
}

/// Presses a page button (TurningPagePanel::kFirstId ...) as the operator would.
inline void PressPageButton(int id) {
  wxCommandEvent press(wxEVT_BUTTON, id);
  Frame().GetPageTurner()->GetEventHandler()->ProcessEvent(press);
}

/// Presses the main window's export button.
inline void PressExport() {
  wxCommandEvent press(wxEVT_BUTTON, QueryFrame::kExportButtonId);
  Frame().GetEventHandler()->ProcessEvent(press);
}

/// What a panel's export handed to the CSV writer: headers, then rows.
struct Exported {
  std::vector<wxString> headers;
  std::vector<std::vector<wxString>> rows;
};

/// Reads a written CSV file back: comma after every field, CR LF lines.
inline Exported ReadCsv(const wxString& path) {
  Exported exported;
  wxTextFile file;
  if (!file.Open(path, wxConvLocal)) {
    ADD_FAILURE() << "no export file at " << path;
    return exported;
  }
  for (size_t line = 0; line < file.GetLineCount(); ++line) {
    std::vector<wxString> fields;
    wxString text = file.GetLine(line);
    while (!text.empty()) {
      fields.push_back(text.BeforeFirst(','));
      text = text.AfterFirst(',');
    }
    if (line == 0) {
      exported.headers = std::move(fields);
    } else {
      exported.rows.push_back(std::move(fields));
    }
  }
  return exported;
}

/// Runs the panel's export and reads what it handed to the CSV writer: the
/// table when the writer left it, else the file written at savePath.
inline Exported ExportOf(BasePanel* panel, const wxString& savePath) {
  testing_support::Seams().saveAnswer = savePath;
  panel->ExportToCsv();
  const ExportTable* table = panel->m_exportList.get();
  if (!table) return ReadCsv(savePath);
  Exported exported;
  for (std::size_t column = 0; column < table->ColumnCount(); ++column) {
    exported.headers.push_back(table->Header(column));
  }
  for (std::size_t row = 0; row < table->RowCount(); ++row) {
    std::vector<wxString> cells;
    for (std::size_t column = 0; column < table->ColumnCount(); ++column) {
      cells.push_back(table->Cell(row, column));
    }
    exported.rows.push_back(std::move(cells));
  }
  return exported;
}

}  // namespace view_testing
