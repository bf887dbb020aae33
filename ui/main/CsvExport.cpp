// The export button and the CSV writer of the main window.

#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"

void QueryFrame::OnExportButton(wxCommandEvent& /*event*/) {
  if (m_currentPanel) m_currentPanel->ExportToCsv();
}

void QueryFrame::ExportListToCsv() {}
