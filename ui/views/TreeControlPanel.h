#pragma once
// The operator's menu of queries.

#include <wx/panel.h>
#include <wx/treectrl.h>

class TreeControlPanel : public wxPanel {
 public:
  TreeControlPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name);

  /// Builds the tree and the default dates.
  void CreateTree();

  wxTreeCtrl* m_treeCtrl = nullptr;
  wxString m_defaultFrom;
  wxString m_defaultTo;
};
