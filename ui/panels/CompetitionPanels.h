#pragma once
// The nine competition statistics panels: one table view driven by a table
// of columns per query type.

#include "ui/views/BasePanel.h"

/// A table of ready texts from the competition store, twenty rows a page,
/// exported whole.
class CompetitionPanel : public BasePanel {
 public:
  CompetitionPanel(wxWindow* parent, int conditionLayout, int queryType)
      : BasePanel(parent, conditionLayout, queryType) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool ExportToCsv() override;
};

class ZEFRA_PayPanel : public CompetitionPanel {
 public:
  explicit ZEFRA_PayPanel(wxWindow* parent) : CompetitionPanel(parent, 3, 7) {}
};

class ZEFRA_MatchCoinPanel : public CompetitionPanel {
 public:
  explicit ZEFRA_MatchCoinPanel(wxWindow* parent) : CompetitionPanel(parent, 3, 8) {}
};

class ZEFRA_EnterPanel : public CompetitionPanel {
 public:
  explicit ZEFRA_EnterPanel(wxWindow* parent) : CompetitionPanel(parent, 3, 9) {}
};

class ZEFRA_CumulateScorePanel : public CompetitionPanel {
 public:
  explicit ZEFRA_CumulateScorePanel(wxWindow* parent) : CompetitionPanel(parent, 3, 10) {}
};

class ZEFRA_GroupPanel : public CompetitionPanel {
 public:
  explicit ZEFRA_GroupPanel(wxWindow* parent) : CompetitionPanel(parent, 3, 11) {}
};

/// One row per week, not paged; the main window exports its visible list.
class ZEFRA_OverviewPanel : public CompetitionPanel {
 public:
  explicit ZEFRA_OverviewPanel(wxWindow* parent) : CompetitionPanel(parent, 0, 12) {}

  void ShowResult(int queryType, int page) override;
  bool ExportToCsv() override { return BasePanel::ExportToCsv(); }
};

class ZEFRA_StatisticalPanel : public CompetitionPanel {
 public:
  explicit ZEFRA_StatisticalPanel(wxWindow* parent) : CompetitionPanel(parent, 1, 13) {}
};

class ZEFRA_UserLossPanel : public CompetitionPanel {
 public:
  explicit ZEFRA_UserLossPanel(wxWindow* parent) : CompetitionPanel(parent, 3, 14) {}
};

class ZEFRA_ServerStressPanel : public CompetitionPanel {
 public:
  explicit ZEFRA_ServerStressPanel(wxWindow* parent) : CompetitionPanel(parent, 3, 15) {}
};
