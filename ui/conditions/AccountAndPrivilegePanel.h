#pragma once
// Who is logged in and with which privilege.

#include <wx/panel.h>
#include <wx/stattext.h>

class AccountAndPrivilegePanel : public wxPanel {
 public:
  AccountAndPrivilegePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name);

  /// Builds the four labels with the current values.
  void BuildLabels();
  /// For query type 17, reads user and privilege from the application again.
  void UpdateAccountInfo(int queryType);

  wxStaticText* m_userCaption = nullptr;
  wxStaticText* m_userValue = nullptr;
  wxStaticText* m_privilegeCaption = nullptr;
  wxStaticText* m_privilegeValue = nullptr;
};
