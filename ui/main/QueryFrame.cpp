/*
 * Lays out the main window with wxAui and switches the central area between result panels.
 * BuildPanes adds the fixed panes and one hidden centre pane per result panel, then locks docking
 * and runs Update. Only after that does it create each panel's controls from the rectangles the
 * layout produced. ShowQueryResult routes a query type to its panel, hides the panel shown before
 * and records it as the previous one, applies that panel's condition layout, then asks the panel
 * to show a page. SetBusy turns off event handling on the frame and its side panes while a request
 * is outstanding.
 */
#include "ui/main/QueryFrame.h"

#include "app/Seams.h"
#include "ui/main/AppIcon.h"
#include "store/QueryTypes.h"
#include "ui/conditions/AccountAndPrivilegePanel.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/panels/BindPhoneInfoPanel.h"
#include "ui/panels/CardQueryPanel.h"
#include "ui/panels/CompetitionPanels.h"
#include "ui/panels/ConsumptionPanel.h"
#include "ui/panels/DaysOnlinePanel.h"
#include "ui/panels/GiftCardPanel.h"
#include "ui/panels/Hours24OnlinePanel.h"
#include "ui/panels/LingYuanGouPanel.h"
#include "ui/panels/NewAddAccountPanel.h"
#include "ui/panels/OverviewPayPanel.h"
#include "ui/panels/OverviewPayPreferencePanel.h"
#include "ui/panels/PayPanel.h"
#include "ui/panels/Pel2Pel3PayPanel.h"
#include "ui/panels/SelectChannelPanel.h"
#include "ui/panels/ServerSystemInfoPanel.h"
#include "ui/views/BasePanel.h"
#include "ui/views/MyListCtrl.h"
#include "ui/views/TreeControlPanel.h"
#include "ui/views/TurningPagePanel.h"

wxBEGIN_EVENT_TABLE(QueryFrame, wxFrame)
  EVT_CLOSE(QueryFrame::OnClose)
  EVT_SIZE(QueryFrame::OnSize)
  EVT_BUTTON(QueryFrame::kExportButtonId, QueryFrame::OnExportButton)
  EVT_MOTION(QueryFrame::OnMouseMove)
wxEND_EVENT_TABLE()

namespace {

constexpr long kPlainPanelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
// Duration in milliseconds of the blend used when the window closes.
constexpr int kFadeOutMs = 400;
// This type updates the banner panel; no result panel serves it.
constexpr int kBannerQueryType = 17;

// Every pane is unnamed, has no caption and no close button. Callers add the side, position and
// sizes.
wxAuiPaneInfo FixedPane() { return wxAuiPaneInfo().Name(wxEmptyString).Caption(wxEmptyString).CloseButton(false); }

}  // namespace

QueryFrame::QueryFrame(const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, style, "frame") {
  SetIcon(wxIcon(icon_xpm));
  // Both start equal, so the first switch does not count as a product change by itself.
  m_product = -1;
  m_lastProduct = -1;
  BuildPanes();
}

// Detaches the manager from the frame before the frame's child windows go away.
QueryFrame::~QueryFrame() { m_auiManager.UnInit(); }

// All sizes come from the client size at construction. For a 1400×900 client, the strips are
// 1200×90, the result area is at least 1200×692 (900*10/13 rounded down), the tree's best size is
// 200×720 and the banner is at most 200×90.
void QueryFrame::BuildPanes() {
  m_auiManager.SetManagedWindow(this);
  const wxSize client = GetClientSize();
  const int w = client.GetWidth();
  const int h = client.GetHeight();
  const wxSize stripSize(w * 6 / 7, h / 10);
  const wxSize resultSize(w * 6 / 7, h * 10 / 13);

  m_bannerPanel = new AccountAndPrivilegePanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                               kPlainPanelStyle, "LoginNumPanel");
  m_auiManager.AddPane(m_bannerPanel,
                       FixedPane().Top().Position(0).MaxSize(wxSize(w / 7, h / 10)));
  // The filler holds the top strip slot whenever the condition strip is hidden. Both are added at
  // Top position 1, and ApplyConditionLayout shows exactly one of them.
  m_topFiller = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPlainPanelStyle,
                            "panel");
  m_auiManager.AddPane(m_topFiller, FixedPane().Top().Position(1).MinSize(stripSize));
  m_treePanel = new TreeControlPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     kPlainPanelStyle, "TreeControlPanel");
  m_auiManager.AddPane(m_treePanel, FixedPane().Left().Position(0).BestSize(
                                        wxSize(w / 7, h * 8 / 10)));
  m_exportBar = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPlainPanelStyle,
                            "panel");
  m_exportButton = new wxButton(m_exportBar, kExportButtonId, L"导出", wxPoint(12, 10));
  m_auiManager.AddPane(m_exportBar,
                       FixedPane().Bottom().Position(0).MaxSize(wxSize(w / 7, h / 10)));
  // This is the centre panel visible at start. It stays visible until the first query of a type
  // other than the banner type hides it.
  m_defaultPanel = new BasePanel(this, 0, 0);
  m_auiManager.AddPane(m_defaultPanel, FixedPane().CenterPane().MinSize(resultSize));
  m_bottomFiller = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPlainPanelStyle,
                               "panel");
  m_auiManager.AddPane(m_bottomFiller, FixedPane().Bottom().Position(1).MinSize(stripSize));
  m_conditionPanel = new DateFromToPanel(this);
  m_auiManager.AddPane(m_conditionPanel, FixedPane().Top().Position(1).MinSize(stripSize));
  m_pageTurner = new TurningPagePanel(this);
  m_auiManager.AddPane(m_pageTurner, FixedPane().Bottom().Position(1).MinSize(stripSize));

  // Pane order. PanelForQueryType returns the first panel whose m_queryType matches, so if two
  // panels share a type the earlier one wins. FindPanel likewise returns the first panel of the
  // requested class.
  m_resultPanels = {
      new PayPanel(this),
      new ConsumptionPanel(this),
      new Pel2Pel3PayPanel(this),
      new GiftCardPanel(this),
      new DaysOnlinePanel(this),
      new Hours24OnlinePanel(this),
      new OverviewPayPanel(this),
      new OverviewPayPreferencePanel(this),
      new ZEFRA_PayPanel(this),
      new ZEFRA_MatchCoinPanel(this),
      new ZEFRA_CumulateScorePanel(this),
      new ZEFRA_EnterPanel(this),
      new ZEFRA_GroupPanel(this),
      new ZEFRA_OverviewPanel(this),
      new ZEFRA_StatisticalPanel(this),
      new LingYuanGouPanel(this),
      new NewAddAccountPanel(this),
      new SelectChannelPanel(this),
      new CardQueryPanel(this),
      new BindPhoneInfoPanel(this),
      new ZEFRA_UserLossPanel(this),
      new ZEFRA_ServerStressPanel(this),
      new ServerSystemInfoPanel(this),
  };
  // Each result panel starts hidden, so the default panel is the only centre pane shown.
  for (BasePanel* panel : m_resultPanels) {
    m_auiManager.AddPane(panel, FixedPane().CenterPane().Hide().MinSize(resultSize));
  }

  // The layout is fixed: nothing docks elsewhere or floats.
  wxAuiPaneInfoArray& panes = m_auiManager.GetAllPanes();
  // Turns off docking on every side and floating, for every pane added above.
  for (std::size_t i = 0; i < panes.GetCount(); ++i) {
    panes[i].TopDockable(false).BottomDockable(false).LeftDockable(false).RightDockable(false).Floatable(false);
  }
  // Update must come before the CreateControls calls below, because they read the positions and
  // sizes that this layout gives the fillers and the default panel.
  m_auiManager.Update();

  m_defaultPanel->CreateControls(-1, -1, -1, -1);
  m_treePanel->CreateTree();
  m_conditionPanel->CreateControls(m_topFiller->GetPosition(), m_topFiller->GetSize());
  m_bannerPanel->BuildLabels();
  const wxPoint bottomAt = m_bottomFiller->GetPosition();
  const wxSize bottomSize = m_bottomFiller->GetSize();
  // The page turner takes the bottom filler's rectangle, because the two share the same bottom
  // slot.
  m_pageTurner->CreateControls(bottomAt.x, bottomAt.y, bottomSize.GetWidth(), bottomSize.GetHeight());
  const wxPoint resultAt = m_defaultPanel->GetPosition();
  const wxSize resultArea = m_defaultPanel->GetSize();
  for (BasePanel* panel : m_resultPanels) {
    panel->CreateControls(resultAt.x, resultAt.y, resultArea.GetWidth(), resultArea.GetHeight());
  }
  // Layout 0 shows both fillers and hides the condition strip and the page turner.
  ApplyConditionLayout(0);
  m_currentPanel = m_defaultPanel;
  m_previousPanel = m_defaultPanel;
}

bool QueryFrame::IsPaneShown(wxWindow* window) { return m_auiManager.GetPane(window).IsShown(); }

void QueryFrame::SetBusy(bool busy) {
  if (m_currentPanel) m_currentPanel->SetBusy(busy);
  SetEvtHandlerEnabled(!busy);
  m_treePanel->SetEvtHandlerEnabled(!busy);
  m_conditionPanel->SetEvtHandlerEnabled(!busy);
  m_pageTurner->SetEvtHandlerEnabled(!busy);
}

// Layout 0 shows neither the strip nor the turner, 1 the turner only, 2 the strip only and 3 both.
// Any other value leaves the panes as they are. The changes appear only at the next Update.
void QueryFrame::ApplyConditionLayout(int layout) {
  if (layout < 0 || layout > 3) return;
  const bool strip = layout >= 2;
  const bool turner = layout == 1 || layout == 3;
  m_auiManager.GetPane(m_conditionPanel).Show(strip);
  m_auiManager.GetPane(m_topFiller).Show(!strip);
  m_auiManager.GetPane(m_pageTurner).Show(turner);
  m_auiManager.GetPane(m_bottomFiller).Show(!turner);
}

// Funnel codes are tested first, so they reach the funnel panel before the range test. Zero,
// negative values, the banner type and unmatched types give nullptr.
BasePanel* QueryFrame::PanelForQueryType(int queryType) const {
  if (query::IsFunnelCode(queryType)) return FindPanel<LingYuanGouPanel>();
  if (queryType <= 0 || queryType == kBannerQueryType) return nullptr;
  for (BasePanel* panel : m_resultPanels) {
    if (panel->m_queryType == queryType) return panel;
  }
  return nullptr;
}

// With the banner type, the default panel is not hidden and target stays null. The current panel
// therefore remains in place and is still the one asked to ShowResult for that type.
bool QueryFrame::ShowQueryResult(int queryType, int page) {
  if (queryType != kBannerQueryType) m_auiManager.GetPane(m_defaultPanel).Hide();
  m_conditionPanel->m_queryType = queryType;
  BasePanel* target = nullptr;
  if (query::IsFunnelCode(queryType)) {
    target = FindPanel<LingYuanGouPanel>();
    target->m_queryType = queryType;
  } else if (queryType == kBannerQueryType) {
    m_bannerPanel->UpdateAccountInfo(queryType);
  } else {
    target = PanelForQueryType(queryType);
  }

  bool changed = false;
  // A switch happens only when the target is not already shown. Repeating a query on the shown
  // panel leaves m_previousPanel untouched.
  if (target && !IsPaneShown(target)) {
    m_auiManager.GetPane(target).Show();
    if (m_currentPanel) {
      m_previousPanel = m_currentPanel;
      m_auiManager.GetPane(m_currentPanel).Hide();
    }
    m_currentPanel = target;
    changed = true;
  }
  // m_currentPanel is set in BuildPanes, so it is non-null here after construction.
  ApplyConditionLayout(m_currentPanel->m_conditionLayout);
  // A product change also counts as a change, so the condition strip is reset even when the panel
  // stays the same.
  if (m_product != m_lastProduct) changed = true;
  m_lastProduct = m_product;
  // The condition strip gets the new type only when the layout just applied left it visible.
  if (changed && IsPaneShown(m_conditionPanel)) m_conditionPanel->SetQueryType(queryType);
  m_currentPanel->ShowResult(queryType, page);
  m_auiManager.Update();
  // The return value is the current panel's relayout result.
  return m_currentPanel->RelayoutControls();
}

void QueryFrame::OnIdleHook() {
  // The range text is refreshed only while the condition strip is visible.
  if (IsPaneShown(m_conditionPanel)) m_conditionPanel->RefreshRangeText();
}

void QueryFrame::OnClose(wxCloseEvent& /*event*/) {
  HideWithEffect(wxSHOW_EFFECT_BLEND, kFadeOutMs);
  seams::RequestExit();
}

void QueryFrame::OnSize(wxSizeEvent& event) {
  // Skip keeps the default size handling. Update re-lays the panes before the panel relayout reads
  // its new size.
  event.Skip();
  m_auiManager.Update();
  if (m_currentPanel) m_currentPanel->RelayoutControls();
}

void QueryFrame::OnMouseMove(wxMouseEvent& event) {
  event.Skip();
  // Any mouse motion over the frame itself hides the hover text of the current panel's list.
  if (m_currentPanel && m_currentPanel->m_listCtrl) m_currentPanel->m_listCtrl->m_hoverText->Hide();
}
