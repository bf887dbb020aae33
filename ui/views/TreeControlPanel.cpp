/*
 * Builds the query tree and a table that ties each actionable node to one step, a code and a
 * product. Activating a node resets the store and the condition strip to the default date range,
 * looks the node up in that table and runs it. CreateTree must run first: it creates the control,
 * appends the standard nodes and their actions, then the extra nodes, and fixes the default dates.
 * Run may reconnect to the first server address, then announces the product to the frame, the
 * strip and the client, then sends one request or shows one panel.
 */
#include "ui/views/TreeControlPanel.h"

#include "app/Seams.h"
#include "app/ServerAddresses.h"
#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "store/DateText.h"
#include "store/QueryTypes.h"
#include "store/ResultStore.h"
#include "ui/conditions/DateFromToPanel.h"
#include "ui/main/QueryFrame.h"

wxBEGIN_EVENT_TABLE(TreeControlPanel, wxPanel)
  EVT_TREE_ITEM_ACTIVATED(TreeControlPanel::kTreeId, TreeControlPanel::OnItemActivated)
  EVT_SIZE(TreeControlPanel::OnSize)
wxEND_EVENT_TABLE()

namespace {

// The root is hidden, so Pelmora5, the server node and the Pel2/Pel3 group show as top-level rows
// with expand buttons.
constexpr long kTreeStyle = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HAS_VARIABLE_ROW_HEIGHT |
                            wxTR_ROW_LINES | wxTR_HIDE_ROOT | wxBORDER_SIMPLE;

// Products as the main window and the condition strip remember them.
constexpr int kPel5 = 2;
// kPel2 and kPel3 are remembered by the frame and the strip but never sent to the server; see
// Announce.
constexpr int kPel2 = 3;
constexpr int kPel3 = 4;

struct QueryItem {
  const wchar_t* text;
  int queryType;
};

// Label and query type for each leaf under the competition group; the array order is the order the
// leaves appear in.
constexpr QueryItem kCompetitionItems[] = {
    {L"比赛付费", 7},   {L"比赛币", 8},     {L"比赛参与", 9},   {L"累计积分", 10},
    {L"段位分组", 11},  {L"比赛周概况", 12}, {L"比赛排行", 13}, {L"用户流失", 14},
    {L"比赛服压力", 15},
};

}  // namespace

// Appends 支付 with its two children, then 在线查询 as a sibling of 支付; m_reservedId is left unset, and
// actions are attached separately by CreateTree.
void structItemId::AddItem(wxTreeItemId parent, wxTreeCtrl* tree) {
  m_payId = tree->AppendItem(parent, L"支付");
  m_payRecordsId = tree->AppendItem(m_payId, L"付费行为");
  m_channelsId = tree->AppendItem(m_payId, L"检索渠道");
  m_onlineId = tree->AppendItem(parent, L"在线查询");
}

TreeControlPanel::TreeControlPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {}

void TreeControlPanel::CreateTree() {
  // Sized to the panel's client area at creation; OnSize keeps it matched afterwards.
  m_treeCtrl = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, GetClientSize(), kTreeStyle,
                              wxDefaultValidator, "treeCtrl");
  m_treeCtrl->SetBackgroundColour(wxColour(237, 237, 237));
  m_rootId = m_treeCtrl->AddRoot("RootId");

  m_pelmora5Id = m_treeCtrl->AppendItem(m_rootId, "Pelmora5");
  m_pelItems.AddItem(m_pelmora5Id, m_treeCtrl);
  m_newAccountsId = m_treeCtrl->AppendItem(m_pelmora5Id, L"新增用户");
  m_giftCardsId = m_treeCtrl->AppendItem(m_pelmora5Id, L"礼品卡使用");
  m_bindPhoneId = m_treeCtrl->AppendItem(m_pelmora5Id, L"手机绑定");
  m_unbindPhoneId = m_treeCtrl->AppendItem(m_pelmora5Id, L"手机解绑");
  m_cardQueryId = m_treeCtrl->AppendItem(m_pelmora5Id, L"卡号查询");
  m_serverId = m_treeCtrl->AppendItem(m_rootId, L"服务器");
  m_monitorId = m_treeCtrl->AppendItem(m_serverId, L"监控");

  // Codes are query types for kQuery and the binding mode, 1 or 2, for kBindPhone. Nodes with no
  // entry, such as 支付 or 服务器, only reset the dates when activated.
  AddAction(m_pelItems.m_payRecordsId, Step::kQuery, 1, kPel5);
  AddAction(m_pelItems.m_channelsId, Step::kSelectChannel, 0, 0);
  AddAction(m_pelItems.m_onlineId, Step::kQuery, 5, kPel5);
  AddAction(m_newAccountsId, Step::kQuery, 19, kPel5);
  AddAction(m_giftCardsId, Step::kQuery, 4, kPel5);
  AddAction(m_bindPhoneId, Step::kBindPhone, 1, kPel5);
  AddAction(m_unbindPhoneId, Step::kBindPhone, 2, kPel5);
  AddAction(m_cardQueryId, Step::kCardQuery, 0, kPel5);
  AddAction(m_monitorId, Step::kMonitor, 0, 0);
  AddReachableItems();

  const wxDateTime now = seams::Now();
  // Subtracts the time of day to reach today's midnight, e.g. 14:30:05.250 minus 14h 30m 5s 250ms
  // gives 00:00:00.000.
  const wxDateTime today =
      now - wxTimeSpan(now.GetHour(), now.GetMinute(), now.GetSecond(), now.GetMillisecond());
  m_defaultTo = FormatDateText(today);
  // 144 hours is six days, so the default range runs from the midnight six days back to today's
  // midnight, seven calendar days counting today.
  m_defaultFrom = FormatDateText(today - wxTimeSpan::Hours(144));
}

void TreeControlPanel::AddReachableItems() {
  // Queries whose panels would otherwise have no way in; they follow the
  // standard nodes so those keep their places.
  const wxTreeItemId pay = m_pelItems.m_payId;
  AddAction(m_treeCtrl->AppendItem(pay, L"消费记录"), Step::kQuery, 2, kPel5);
  // The overview panels bring their own conditions: show them, send nothing.
  AddAction(m_treeCtrl->AppendItem(pay, L"付费总览"), Step::kShowPanel, 16, 0, false);
  AddAction(m_treeCtrl->AppendItem(pay, L"付费偏好"), Step::kShowPanel, 18, 0, false);

  const wxTreeItemId competition = m_treeCtrl->AppendItem(m_pelmora5Id, L"比赛统计");
  for (const QueryItem& item : kCompetitionItems) {
    AddAction(m_treeCtrl->AppendItem(competition, item.text), Step::kQuery, item.queryType, kPel5);
  }
  const wxTreeItemId funnel = m_treeCtrl->AppendItem(m_pelmora5Id, L"零元购");
  // One leaf per funnel code, labelled with the code in decimal, in the order query::kFunnelCodes
  // lists them.
  for (int code : query::kFunnelCodes) {
    AddAction(m_treeCtrl->AppendItem(funnel, wxString::Format("%d", code)), Step::kQuery, code,
              kPel5);
  }

  const wxTreeItemId titles = m_treeCtrl->AppendItem(m_rootId, L"Pel2/Pel3付费");
  // Both nodes run query type 3; only the remembered product differs.
  AddAction(m_treeCtrl->AppendItem(titles, L"Pel2付费"), Step::kQuery, 3, kPel2);
  AddAction(m_treeCtrl->AppendItem(titles, L"Pel3付费"), Step::kQuery, 3, kPel3);
}

void TreeControlPanel::AddAction(wxTreeItemId item, Step step, int code, int product,
                                 bool switchServer) {
  // No duplicate check: OnItemActivated runs the first entry for a node, so a later entry for the
  // same item never runs.
  m_actions.push_back({item, step, code, product, switchServer});
}

void TreeControlPanel::OnItemActivated(wxTreeEvent& event) {
  // Done for every activated node, group nodes included, and before the lookup, so each query that
  // follows uses the default range.
  ResultStore::Instance().SetDayRange(m_defaultFrom, m_defaultTo);
  QueryFrame* frame = wxGetApp().GetQueryFrame();
  if (frame) {
    DateFromToPanel* strip = frame->GetConditionPanel();
    strip->SetRangeFromTexts(m_defaultFrom, m_defaultTo);
    strip->ReloadChannelChoice();
  }
  const wxTreeItemId item = event.GetItem();
  // Linear scan; if no entry matches, nothing more happens after the reset.
  for (const NodeAction& action : m_actions) {
    if (action.item == item) return Run(action);
  }
}

void TreeControlPanel::Announce(int product) {
  QueryFrame* frame = wxGetApp().GetQueryFrame();
  frame->m_product = product;
  frame->GetConditionPanel()->m_product = product;
  // The server knows products 1 and 2 only; the Pel2 and Pel3 payments are
  // told apart by their conditions.
  if (product == 1 || product == kPel5) wxGetApp().GetClient()->SendProductType(product);
}

void TreeControlPanel::Run(const NodeAction& action) {
  ToolClient& client = *wxGetApp().GetClient();
  // A failed reconnect stops here, before any product is remembered or any request is made.
  if (action.switchServer && !client.ChangeConnect(ServerAddress1())) return;
  if (action.product != 0) Announce(action.product);
  switch (action.step) {
    case Step::kQuery:
      ResultStore::Instance().RequestPage(action.code, query::kBasicQuery, m_defaultFrom,
                                          m_defaultTo, wxEmptyString);
      break;
    case Step::kShowPanel:
      wxGetApp().GetQueryFrame()->ShowQueryResult(action.code, 1);
      break;
    case Step::kSelectChannel:
      client.SendSelectChannel();
      break;
    case Step::kBindPhone:
      // code is the binding mode; the last two text conditions are left empty.
      client.SendBindPhoneInfo(action.code, m_defaultFrom.wc_str(), m_defaultTo.wc_str(), L"",
                               L"");
      break;
    case Step::kCardQuery:
      client.SendCardQuery(L"", L"", L"", L"", L"");
      break;
    case Step::kMonitor:
      client.SendServerSystemInfo();
      break;
  }
}

void TreeControlPanel::OnSize(wxSizeEvent& event) {
  // Skip keeps the base size handling; the null check covers resizes that arrive before
  // CreateTree.
  event.Skip();
  if (m_treeCtrl) m_treeCtrl->SetSize(GetClientSize());
}
