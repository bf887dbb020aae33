#pragma once
// Phone bindings or their removals; the panel keeps the result and pages locally.

#include <vector>

#include "platform/core/TString.h"
#include "ui/views/BasePanel.h"

class BindPhoneInfoPanel : public BasePanel {
 public:
  explicit BindPhoneInfoPanel(wxWindow* parent) : BasePanel(parent, 3, 22) {}

  /// 1 bindings, 2 removals, anything else neutral headings.
  int m_bindMode = 0;
  std::vector<vexo::WString> m_dates;
  std::vector<vexo::WString> m_userIds;
  std::vector<vexo::WString> m_channels;
  std::vector<vexo::WString> m_phones;
  std::vector<vexo::WString> m_descriptions;
};
