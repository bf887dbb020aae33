#pragma once
// The pay overview grid of the four product titles, and the range box that
// starts the overview for a custom range.

#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/views/BasePanel.h"

/// The custom-range box under the overview grid: a click opens the calendar.
class DateTextOverviewPayCtrl : public wxTextCtrl {
 public:
  DateTextOverviewPayCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

 private:
  void OnLeftDown(wxMouseEvent& event);

  wxDECLARE_EVENT_TABLE();
};

class OverviewPayPanel : public BasePanel {
 public:
  static constexpr int kRangeBoxId = 8029;

  explicit OverviewPayPanel(wxWindow* parent) : BasePanel(parent, 0, 16) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool RelayoutControls() override;
  void SetBusy(bool busy) override;

  /// Takes the range the calendar gave and, unless it reaches into the
  /// future, starts the overview for it.
  void SetCustomRange(const wxDateTime& from, const wxDateTime& to);

  wxGrid* m_grid = nullptr;
  wxStaticText* m_customLabel = nullptr;
  DateTextOverviewPayCtrl* m_customRangeCtrl = nullptr;
  wxString m_customFrom;
  wxString m_customTo;
  wxString m_customRangeText;
};

/// The busy state of the two overview panels: their grid stands in for the list.
void SetOverviewGridBusy(BasePanel& panel, wxGrid* grid, bool busy);

/// True when either date lies after now (dates carry no time of day).
bool IsFutureRange(const wxDateTime& from, const wxDateTime& to);

/// The grid style of both overview panels: keyboard input to the grid.
inline constexpr long kOverviewGridStyle = 0x20040000;
