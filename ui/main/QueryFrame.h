#pragma once
// The main window: fixed panes around one result panel per query type, the
// busy state while a request is outstanding, and the switch between panels.

#include <wx/aui/aui.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <vector>

#include "platform/core/TString.h"

class AccountAndPrivilegePanel;
class BasePanel;
class DateFromToPanel;
class TreeControlPanel;
class TurningPagePanel;

class QueryFrame : public wxFrame {
 public:
  static constexpr int kExportButtonId = 8016;

  QueryFrame(const wxString& title, const wxPoint& pos, const wxSize& size, long style);
  ~QueryFrame() override;

  /// Busy: the current panel shows its busy label and the frame, the tree,
  /// the condition strip and the page turner ignore their events.
  void SetBusy(bool busy);
  /// Switches to the panel of a query type and has it show a page.
  bool ShowQueryResult(int queryType, int page);
  /// Shows the condition strip and the page turner, or their fillers.
  void ApplyConditionLayout(int layout);
  /// Run by the idle loop while the window is shown.
  void OnIdleHook();

  /// Writes the current panel's export list to a CSV file the operator picks.
  void ExportListToCsv();

  BasePanel* GetCurrentPanel() const { return m_currentPanel; }
  BasePanel* GetPreviousPanel() const { return m_previousPanel; }
  BasePanel* GetDefaultPanel() const { return m_defaultPanel; }
  DateFromToPanel* GetConditionPanel() const { return m_conditionPanel; }
  TurningPagePanel* GetPageTurner() const { return m_pageTurner; }
  TreeControlPanel* GetTreePanel() const { return m_treePanel; }
  AccountAndPrivilegePanel* GetBannerPanel() const { return m_bannerPanel; }
  wxButton* GetExportButton() const { return m_exportButton; }
  wxAuiManager& GetAuiManager() { return m_auiManager; }
  const std::vector<BasePanel*>& GetResultPanels() const { return m_resultPanels; }
  /// The result panel that serves a query type (the funnel panel for a funnel code).
  BasePanel* PanelForQueryType(int queryType) const;
  /// The one result panel of that class.
  template <typename Panel>
  Panel* FindPanel() const {
    for (BasePanel* panel : m_resultPanels) {
      if (auto* match = dynamic_cast<Panel*>(panel)) return match;
    }
    return nullptr;
  }
  bool IsPaneShown(wxWindow* window);

  /// Texts of the base-information reply: the card batch numbers.
  std::vector<vexo::WString> m_baseInfoList;
  /// Product last chosen in the query tree, and its value at the previous switch.
  int m_product = -1;
  int m_lastProduct = -1;

 private:
  void BuildPanes();
  void OnClose(wxCloseEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnExportButton(wxCommandEvent& event);
  void OnMouseMove(wxMouseEvent& event);

  wxAuiManager m_auiManager;
  BasePanel* m_currentPanel = nullptr;
  BasePanel* m_previousPanel = nullptr;
  AccountAndPrivilegePanel* m_bannerPanel = nullptr;
  TreeControlPanel* m_treePanel = nullptr;
  wxPanel* m_exportBar = nullptr;
  wxButton* m_exportButton = nullptr;
  DateFromToPanel* m_conditionPanel = nullptr;
  wxPanel* m_topFiller = nullptr;
  TurningPagePanel* m_pageTurner = nullptr;
  wxPanel* m_bottomFiller = nullptr;
  BasePanel* m_defaultPanel = nullptr;
  std::vector<BasePanel*> m_resultPanels;  // in pane order; owned as child windows

  wxDECLARE_EVENT_TABLE();
};
