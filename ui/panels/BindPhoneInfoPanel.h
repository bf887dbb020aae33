#pragma once
// Phone bindings or their removals; the panel keeps the result and pages locally.

#include <vector>

#include "platform/core/TString.h"
#include "ui/views/BasePanel.h"

class BindPhoneInfoPanel : public BasePanel {
 public:
  explicit BindPhoneInfoPanel(wxWindow* parent) : BasePanel(parent, 3, 22) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool RelayoutControls() override;
  /// Replaces the list by one whose headings match the bind mode.
  void RebuildList(int bindMode);

  /// 1 bindings, 2 removals, anything else neutral headings.
  int m_bindMode = 0;
  std::vector<vexo::WString> m_dates;
  std::vector<vexo::WString> m_userIds;
  std::vector<vexo::WString> m_channels;
  std::vector<vexo::WString> m_phones;
  std::vector<vexo::WString> m_descriptions;

 private:
  /// Creates the list with the headings of a mode and the given widths.
  void BuildList(int bindMode, const int (&widths)[5]);
};
