#pragma once
// Online players per day; a day opens its 24 hours.

#include "ui/views/BasePanel.h"

class DaysOnlinePanel : public BasePanel {
 public:
  explicit DaysOnlinePanel(wxWindow* parent) : BasePanel(parent, 3, 5) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  /// Opens the activated day's 24 hours.
  void OnListItemActivated(wxListEvent& event) override;
  bool ExportToCsv() override;

  /// The drill-down of one list row: its day's 24 hours with the channel of
  /// the last search; a row without a date does nothing.
  void OpenDay(long row);
};
