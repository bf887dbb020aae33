#pragma once
// The operator's menu of queries: activating a node resets the conditions,
// switches to the product's server, announces the product and starts the
// node's query.

#include <wx/panel.h>
#include <wx/treectrl.h>

#include <vector>

/// The standard nodes of one product.
struct structItemId {
  wxTreeItemId m_payId;          // "支付"
  wxTreeItemId m_payRecordsId;   // "付费行为"
  wxTreeItemId m_reservedId;     // never set
  wxTreeItemId m_channelsId;     // "检索渠道"
  wxTreeItemId m_onlineId;       // "在线查询"

  /// Appends the standard nodes under parent and keeps their ids.
  void AddItem(wxTreeItemId parent, wxTreeCtrl* tree);
};

class TreeControlPanel : public wxPanel {
 public:
  static constexpr int kTreeId = 8019;

  TreeControlPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name);

  /// Builds the tree and the default dates.
  void CreateTree();

  void OnItemActivated(wxTreeEvent& event);
  void OnSize(wxSizeEvent& event);

  wxTreeCtrl* m_treeCtrl = nullptr;
  wxString m_defaultFrom;
  wxString m_defaultTo;

  wxTreeItemId m_rootId;
  wxTreeItemId m_pelmora5Id;
  structItemId m_pelItems;
  wxTreeItemId m_newAccountsId;
  wxTreeItemId m_giftCardsId;
  wxTreeItemId m_bindPhoneId;
  wxTreeItemId m_unbindPhoneId;
  wxTreeItemId m_cardQueryId;
  wxTreeItemId m_serverId;
  wxTreeItemId m_monitorId;

 private:
  /// What a node does after the range reset.
  enum class Step { kQuery, kShowPanel, kSelectChannel, kBindPhone, kCardQuery, kMonitor };
  struct NodeAction {
    wxTreeItemId item;
    Step step;
    int code;     // query type, or phone-binding mode
    int product;  // product to remember and announce; 0 for none
    bool switchServer;
  };

  void AddReachableItems();
  void AddAction(wxTreeItemId item, Step step, int code, int product, bool switchServer = true);
  void Announce(int product);
  void Run(const NodeAction& action);

  std::vector<NodeAction> m_actions;

  wxDECLARE_EVENT_TABLE();
};
