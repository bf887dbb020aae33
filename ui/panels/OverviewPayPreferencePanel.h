#pragma once
// What the players of title 5 buy, per period: count and revenue of each
// purchasable item, with its own range box, channel choice and "查询".

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/views/BasePanel.h"

/// The preference panel's custom-range box: a click opens the calendar.
class DateTextCtrl : public wxTextCtrl {
 public:
  DateTextCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

 private:
  void OnLeftDown(wxMouseEvent& event);

  wxDECLARE_EVENT_TABLE();
};

class OverviewPayPreferencePanel : public BasePanel {
 public:
  static constexpr int kRangeBoxId = 8029;
  static constexpr int kQueryButtonId = 8030;
  /// Columns 9 and 10: the custom range's count and revenue.
  static constexpr int kCustomCountColumn = 9;
  static constexpr int kCustomRevenueColumn = 10;

  explicit OverviewPayPreferencePanel(wxWindow* parent) : BasePanel(parent, 0, 18) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool RelayoutControls() override;
  void SetBusy(bool busy) override;

  /// Keeps the range the calendar gave; checked and sent only by "查询".
  void SetCustomRange(const wxDateTime& from, const wxDateTime& to);
  void OnQueryButton(wxCommandEvent& event);

  wxGrid* m_grid = nullptr;
  wxStaticText* m_customLabel = nullptr;
  DateTextCtrl* m_customRangeCtrl = nullptr;
  wxStaticText* m_channelLabel = nullptr;
  wxChoice* m_channelChoice = nullptr;
  wxButton* m_queryButton = nullptr;
  wxString m_customFrom;
  wxString m_customTo;
  wxString m_customRangeText;

 private:
  void FillTable();
  /// Appends the title-5 channels of QueryCondition.xml, once.
  void LoadChannels();
  void PlaceControlsBelowGrid(int height);

  bool m_channelsLoaded = false;

  wxDECLARE_EVENT_TABLE();
};
