#include "ui/views/TreeControlPanel.h"

TreeControlPanel::TreeControlPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {}

void TreeControlPanel::CreateTree() {
  m_treeCtrl = new wxTreeCtrl(this, 8019, wxDefaultPosition, GetClientSize(),
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
}
