/*
 * A list control that forwards its selection, activation, column-click, mouse and context-menu
 * events to the panel the query frame currently shows, through BasePanel's virtual hooks. The
 * list-specific events are bound only for id kListId, while motion, left-down and the context menu
 * come from any list. Each list also owns a read-only hover text box, created hidden.
 */
#include "ui/views/MyListCtrl.h"

#include "app/ToolApp.h"
#include "store/QueryTypes.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"

wxBEGIN_EVENT_TABLE(MyListCtrl, wxListCtrl)
  EVT_LIST_ITEM_ACTIVATED(BasePanel::kListId, MyListCtrl::OnItemActivated)
  EVT_LIST_COL_CLICK(BasePanel::kListId, MyListCtrl::OnColumnClick)
  EVT_MOTION(MyListCtrl::OnMotion)
  EVT_LEFT_DOWN(MyListCtrl::OnLeftDown)
  EVT_CONTEXT_MENU(MyListCtrl::OnContextMenu)
  EVT_LIST_ITEM_DESELECTED(BasePanel::kListId, MyListCtrl::OnItemDeselected)
  EVT_LIST_ITEM_SELECTED(BasePanel::kListId, MyListCtrl::OnItemSelected)
wxEND_EVENT_TABLE()

namespace {

BasePanel* CurrentPanel() {
  QueryFrame* frame = wxGetApp().GetQueryFrame();
  // Returns null when there is no frame; each handler then drops the event.
  return frame ? frame->GetCurrentPanel() : nullptr;
}

}  // namespace

MyListCtrl::MyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : wxListCtrl(parent, id, pos, size, style, wxDefaultValidator, "listCtrl") {
  // A read-only multiline child of the list, created hidden.
  m_hoverText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(140, 100),
                               wxTE_READONLY | wxTE_MULTILINE, wxDefaultValidator, "text");
  m_hoverText->Hide();
}

void MyListCtrl::OnItemActivated(wxListEvent& event) {
  if (BasePanel* panel = CurrentPanel()) panel->OnListItemActivated(event);
}

void MyListCtrl::OnColumnClick(wxListEvent& event) {
  if (BasePanel* panel = CurrentPanel()) panel->OnListColumnClick(event);
}

void MyListCtrl::OnMotion(wxMouseEvent& event) {
  // Skip comes first, so the list still processes the motion.
  event.Skip();
  BasePanel* panel = CurrentPanel();
  // Only funnel query types get row hover calls.
  if (!panel || !query::IsFunnelCode(panel->m_queryType)) return;
  const int row = RowAt(event.GetY());
  // Rows at or beyond kHoverRows get no hover call.
  if (row < kHoverRows) panel->OnListRowHover(event, row);
}

void MyListCtrl::OnLeftDown(wxMouseEvent& event) {
  if (BasePanel* panel = CurrentPanel()) panel->OnListLeftDown(event);
  event.Skip();  // the list still handles the click
}

void MyListCtrl::OnContextMenu(wxContextMenuEvent& event) {
  // No Skip is called, so the context menu event stops here.
  if (BasePanel* panel = CurrentPanel()) panel->OnListContextMenu(event);
}

void MyListCtrl::OnItemDeselected(wxListEvent& event) {
  if (BasePanel* panel = CurrentPanel()) panel->OnListItemDeselected(event);
}

void MyListCtrl::OnItemSelected(wxListEvent& event) {
  if (BasePanel* panel = CurrentPanel()) panel->OnListItemSelected(event);
}
