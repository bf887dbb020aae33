#pragma once
// The nine competition statistics panels.

#include "ui/views/BasePanel.h"

class ZEFRA_PayPanel : public BasePanel {
 public:
  explicit ZEFRA_PayPanel(wxWindow* parent) : BasePanel(parent, 3, 7) {}
};

class ZEFRA_MatchCoinPanel : public BasePanel {
 public:
  explicit ZEFRA_MatchCoinPanel(wxWindow* parent) : BasePanel(parent, 3, 8) {}
};

class ZEFRA_EnterPanel : public BasePanel {
 public:
  explicit ZEFRA_EnterPanel(wxWindow* parent) : BasePanel(parent, 3, 9) {}
};

class ZEFRA_CumulateScorePanel : public BasePanel {
 public:
  explicit ZEFRA_CumulateScorePanel(wxWindow* parent) : BasePanel(parent, 3, 10) {}
};

class ZEFRA_GroupPanel : public BasePanel {
 public:
  explicit ZEFRA_GroupPanel(wxWindow* parent) : BasePanel(parent, 3, 11) {}
};

class ZEFRA_OverviewPanel : public BasePanel {
 public:
  explicit ZEFRA_OverviewPanel(wxWindow* parent) : BasePanel(parent, 0, 12) {}
};

class ZEFRA_StatisticalPanel : public BasePanel {
 public:
  explicit ZEFRA_StatisticalPanel(wxWindow* parent) : BasePanel(parent, 1, 13) {}
};

class ZEFRA_UserLossPanel : public BasePanel {
 public:
  explicit ZEFRA_UserLossPanel(wxWindow* parent) : BasePanel(parent, 3, 14) {}
};

class ZEFRA_ServerStressPanel : public BasePanel {
 public:
  explicit ZEFRA_ServerStressPanel(wxWindow* parent) : BasePanel(parent, 3, 15) {}
};

