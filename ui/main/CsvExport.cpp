// The export button and the CSV writer of the main window.

#include <wx/strconv.h>

#include <memory>

#include "app/Seams.h"
#include "ui/main/CsvWriter.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"
#include "ui/views/MyListCtrl.h"

namespace {

/// Query types whose visible list is written as it is, commas and all.
constexpr int kDirectExportTypes[] = {6, 12};
/// The pay overview: nothing to export.
constexpr int kNoExportType = 16;

/// Asks for the file and writes the table into it; a cancel writes nothing.
void SaveCsv(wxWindow* parent, const ExportTable& table, csv::Commas commas) {
  const wxString path = seams::AskSaveFile(parent, "save csv file", "csv files(*.csv)|*.csv");
  if (path.empty()) return;
  const std::unique_ptr<wxMBConv> conversion = csv::LocaleConversion();
  if (csv::WriteFile(path, csv::Format(table, commas, *conversion))) {
    seams::ShowMessage(L"导出成功！", L"成功", wxOK | wxICON_EXCLAMATION);
  } else {
    seams::ShowMessage(L"导出失败！", L"错误", wxOK | wxICON_EXCLAMATION);
  }
}

}  // namespace

void QueryFrame::OnExportButton(wxCommandEvent& /*event*/) {
  if (!m_currentPanel) return;
  const int queryType = m_currentPanel->m_queryType;
  if (queryType == kNoExportType) return;
  for (int direct : kDirectExportTypes) {
    if (queryType != direct) continue;
    if (m_currentPanel->m_listCtrl) {
      SaveCsv(this, csv::TableFromList(*m_currentPanel->m_listCtrl), csv::Commas::kKeep);
    }
    return;
  }
  m_currentPanel->ExportToCsv();
}

void QueryFrame::ExportListToCsv() {
  if (!m_currentPanel || !m_currentPanel->m_exportList) return;
  // Taken from the panel first: saved or cancelled, the table is gone afterwards.
  const std::unique_ptr<ExportTable> table = std::move(m_currentPanel->m_exportList);
  SaveCsv(this, *table, csv::Commas::kToAsterisk);
}
