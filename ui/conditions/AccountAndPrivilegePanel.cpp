/*
 * Shows the logged-in user and privilege as four fixed-position labels. BuildLabels creates them
 * from the application's current values. UpdateAccountInfo rewrites only the two value labels from
 * the application, and only for query type 17; every other type is ignored.
 */
#include "ui/conditions/AccountAndPrivilegePanel.h"

#include "app/ToolApp.h"

namespace {
constexpr int kLabelId = 5105;
constexpr int kBannerQueryType = 17;
}  // namespace

AccountAndPrivilegePanel::AccountAndPrivilegePanel(wxWindow* parent, wxWindowID id,
                                                   const wxPoint& pos, const wxSize& size,
                                                   long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {}

void AccountAndPrivilegePanel::BuildLabels() {
  const ToolApp& app = wxGetApp();
  // Captions sit at x 14 and values at x 74, on rows y 8 and y 33; all four labels share one id.
  m_userCaption = new wxStaticText(this, kLabelId, L"用户:", wxPoint(14, 8));
  m_userValue = new wxStaticText(this, kLabelId, app.GetUserName(), wxPoint(74, 8));
  m_privilegeCaption = new wxStaticText(this, kLabelId, L"权限:", wxPoint(14, 33));
  m_privilegeValue = new wxStaticText(this, kLabelId, app.GetPrivilege(), wxPoint(74, 33));
}

void AccountAndPrivilegePanel::UpdateAccountInfo(int queryType) {
  if (queryType != kBannerQueryType) return;
  m_userValue->SetLabel(wxGetApp().GetUserName());
  m_privilegeValue->SetLabel(wxGetApp().GetPrivilege());
}
