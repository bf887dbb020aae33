#pragma once
// New accounts per day with their total.

#include <wx/stattext.h>

#include "ui/views/BasePanel.h"

class NewAddAccountPanel : public BasePanel {
 public:
  explicit NewAddAccountPanel(wxWindow* parent) : BasePanel(parent, 3, 19) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool RelayoutControls() override;
  /// Every stored day, without the totals line.
  bool ExportToCsv() override;

  /// "合计：" and the reply's total.
  wxStaticText* m_totalText = nullptr;
};
