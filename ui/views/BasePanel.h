#pragma once
// The base of every result panel: how the main window creates, places,
// shows, feeds and exports a panel, and how list events reach it.

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

#include "ui/views/ExportTable.h"

class MyListCtrl;
class wxImageList;

class BasePanel : public wxPanel {
 public:
  /// The window id of every visible result list; list events are routed only for it.
  static constexpr int kListId = 8017;
  /// Window id of busy and totals labels.
  static constexpr int kLabelId = 5105;
  /// Indices of the two sort arrows in a list's small-image list.
  static constexpr int kArrowDescending = 0;
  static constexpr int kArrowAscending = 1;

  BasePanel(wxWindow* parent, int conditionLayout, int queryType, wxWindowID id = wxID_ANY,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxTAB_TRAVERSAL | wxNO_BORDER, const wxString& name = "panel");

  /// Busy: hide the list and show "查询中，请稍候......"; not busy: the reverse.
  virtual void SetBusy(bool busy);
  /// Fills the panel from its store for a query type and a 1-based page.
  virtual void ShowResult(int queryType, int page);
  /// Re-places the controls after a size change; returns true.
  virtual bool RelayoutControls();
  virtual void OnListItemDeselected(wxListEvent& event);
  virtual void OnListContextMenu(wxContextMenuEvent& event);
  virtual void OnListLeftDown(wxMouseEvent& event);
  virtual void OnListItemSelected(wxListEvent& event);
  /// Called for mouse moves over the list of a funnel panel, row < 15.
  virtual void OnListRowHover(wxMouseEvent& event, int row);
  virtual void OnListItemActivated(wxListEvent& event);
  virtual void OnListColumnClick(wxListEvent& event);
  /// Fills the export table (CreateExportList, AddRow) with every stored
  /// record and hands it to the main window's CSV writer; the default
  /// exports nothing.
  virtual bool ExportToCsv();
  /// Places the panel and creates the list, the busy label and the arrows.
  virtual void CreateControls(int x, int y, int width, int height);

  /// Replaces m_listCtrl by a new list of that size and style and gives it
  /// the sort arrows (the panels that build their own list use this).
  MyListCtrl* ReplaceList(const wxSize& size, long style, wxWindowID id = kListId);
  /// Starts the export table with these column headers (replacing any
  /// earlier one); ExportListToCsv writes and discards it.
  ExportTable& CreateExportList(std::vector<wxString> headers);
  /// Shows arrow 0 (direction -1), arrow 1 (+1) or nothing on a column header.
  void SetColumnArrow(int column, int direction);
  /// Empties every cell of the first rows rows and removes their images.
  void ClearRows(int rows);

  MyListCtrl* m_listCtrl = nullptr;
  std::unique_ptr<ExportTable> m_exportList;
  int m_conditionLayout = 0;
  int m_queryType = 0;
  wxStaticText* m_busyText = nullptr;

 protected:
  wxImageList* m_arrowImages = nullptr;  // owned by the list it was given to
};

/// The list's style with grid lines.
inline constexpr long kListStyle = wxLC_REPORT | wxLC_EDIT_LABELS | wxLC_SINGLE_SEL | wxBORDER_SUNKEN;
inline constexpr long kGridListStyle = kListStyle | wxLC_HRULES | wxLC_VRULES;
