/*
 * Holds one card-query result as nine parallel vectors of texts, one per list column, which the
 * panel's column table reads by member pointer. The constructor hands 3 and 21 to BasePanel, and
 * 21 is the query type that ShowResult accepts.
 */
#pragma once
// Generated card numbers; the panel keeps the result and pages locally.

#include <vector>

#include "platform/core/TString.h"
#include "ui/views/BasePanel.h"

class CardQueryPanel : public BasePanel {
 public:
  explicit CardQueryPanel(wxWindow* parent) : BasePanel(parent, 3, 21) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool RelayoutControls() override;

  // ShowResult starts its row limit from this vector before taking the minimum over all nine.
  std::vector<vexo::WString> m_batchNumbers;
  std::vector<vexo::WString> m_useStates;
  std::vector<vexo::WString> m_activateUserIds;
  std::vector<vexo::WString> m_serialNumbers;
  std::vector<vexo::WString> m_cardNumbers;
  std::vector<vexo::WString> m_cardTypes;
  std::vector<vexo::WString> m_activateTimes;
  std::vector<vexo::WString> m_createTimes;
  std::vector<vexo::WString> m_creators;
};
