#pragma once
// The condition strip above the result panels: the conditions of the shown
// query type, the date range with its presets, and the search button.

#include <wx/panel.h>

class DateFromToPanel : public wxPanel {
 public:
  explicit DateFromToPanel(wxWindow* parent);

  /// Builds the controls in the place of the strip's filler.
  void CreateControls(const wxPoint& pos, const wxSize& size);
  /// Shows the conditions of a query type and fills its choices.
  void SetQueryType(int queryType);
  /// Sets the range from two date texts and resets the other conditions.
  void SetRangeFromTexts(const wxString& from, const wxString& to);
  /// Reloads the channel choice with "不限" and the Pel5 channels.
  void ReloadChannelChoice();
  /// Rewrites the range text when the range changed.
  void RefreshRangeText();
  /// Shows the card-query controls and fills batch and state choices.
  void ReloadCardConditions();

  int m_queryType = 0;
  int m_product = 0;
};
