#pragma once
// The report list of every result panel. Its events go to the main
// window's current panel, not to the list's own parent.

#include <wx/listctrl.h>
#include <wx/textctrl.h>

class MyListCtrl : public wxListCtrl {
 public:
  /// Header height and row height used to find the row under the mouse.
  static constexpr int kHeaderHeight = 24;
  static constexpr int kRowHeight = 21;
  /// Rows below this one get no hover call.
  static constexpr int kHoverRows = 15;

  MyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

  /// The row that a mouse y (list client coordinates) falls on, -1 above it.
  static int RowAt(int y) { return (y - kHeaderHeight) / kRowHeight; }

  /// Detail box that panels fill with the row under the mouse.
  wxTextCtrl* m_hoverText = nullptr;

 private:
  void OnItemActivated(wxListEvent& event);
  void OnColumnClick(wxListEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnItemDeselected(wxListEvent& event);
  void OnItemSelected(wxListEvent& event);

  wxDECLARE_EVENT_TABLE();
};
