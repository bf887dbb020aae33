/*
 * Lists the channel names held in m_channels a page at a time, and lets the user rename, delete or
 * add a channel through a right-click menu and an edit form. Selection is kept as an index across
 * all pages, worked out from the current page and the clicked row. Menu items and form buttons
 * only send requests through the client; the panel never changes m_channels itself. The next
 * ShowResult redraws the list and hides the form. The edit form and the list share the same area,
 * and ShowEditForm shows exactly one of the two.
 */
#include "ui/panels/SelectChannelPanel.h"

#include "app/ToolApp.h"
#include "app/ToolClient.h"
#include "ui/panels/PanelRows.h"
#include "ui/views/MyListCtrl.h"

// Routes the popup menu's ids and the edit form's two button ids to this panel's handlers.
wxBEGIN_EVENT_TABLE(SelectChannelPanel, BasePanel)
  EVT_MENU(SelectChannelPanel::kRenameId, SelectChannelPanel::OnRename)
  EVT_MENU(SelectChannelPanel::kDeleteId, SelectChannelPanel::OnDelete)
  EVT_MENU(SelectChannelPanel::kAddId, SelectChannelPanel::OnAdd)
  EVT_BUTTON(SelectChannelPanel::kConfirmId, SelectChannelPanel::OnConfirm)
  EVT_BUTTON(SelectChannelPanel::kCancelId, SelectChannelPanel::OnCancel)
wxEND_EVENT_TABLE()

namespace {

constexpr panel_rows::Column kColumns[] = {{L"检索渠道一览", 150}};

wxSize ListSize(const wxSize& client) {
  // For example, an 800x600 client gives an 800x520 list.
  return wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 120);
}

}  // namespace

void SelectChannelPanel::CreateControls(int x, int y, int width, int height) {
  BasePanel::CreateControls(x, y, width, height);
  const wxSize client = GetClientSize();
  // The form panel covers the whole client area; it is hidden at the end until a rename or add
  // shows it.
  m_editPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, client,
                            wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  ReplaceList(ListSize(client), kGridListStyle);
  panel_rows::InsertColumns(m_listCtrl, kColumns);
  panel_rows::InsertEmptyRows(m_listCtrl, query::kRowsPerPage);

  const wxSize form = m_editPanel->GetClientSize();
  const wxSize buttonSize(80, 25);
  m_editLabel = new wxStaticText(m_editPanel, wxID_ANY, L"检索渠道名(例：marendi-mitv)",
                                 wxPoint(160, 67));
  m_editText = new wxTextCtrl(m_editPanel, kLabelId, wxEmptyString, wxPoint(160, 97),
                              wxSize(200, 22));
  // The two buttons sit 80 pixels apart, 150 above the form's bottom. For example, a form 800 wide
  // puts them at x 250 and 330.
  m_confirmButton = new wxButton(m_editPanel, kConfirmId, L"确认",
                                 wxPoint(form.GetWidth() / 2 - 150, form.GetHeight() - 150),
                                 buttonSize);
  m_cancelButton = new wxButton(m_editPanel, kCancelId, L"取消",
                                wxPoint(form.GetWidth() / 2 - 70, form.GetHeight() - 150),
                                buttonSize);
  m_editPanel->Hide();
}

bool SelectChannelPanel::RelayoutControls() {
  BasePanel::RelayoutControls();
  // This runs after the base call, so the list keeps this panel's own +120 height instead of the
  // base size.
  m_listCtrl->SetSize(ListSize(GetClientSize()));
  return true;
}

void SelectChannelPanel::ShowResult(int /*queryType*/, int page) {
  // Any result, whatever its query type, closes the edit form and shows the list again.
  ShowEditForm(false);
  // The page is remembered so that IndexOfRow can map a clicked row to a channel.
  m_curPage = page;
  ClearRows(query::kRowsPerPage);
  const int rows = panel_rows::RowsOnPage(page, m_channels.size());
  const std::size_t first = panel_rows::FirstIndex(page);
  for (int row = 0; row < rows; ++row) m_listCtrl->SetItem(row, 0, m_channels[first + row]);
}

int SelectChannelPanel::IndexOfRow(long row) const {
  // For example, with 20 rows per page, page 2 and row 3 give index 23.
  return (m_curPage - 1) * query::kRowsPerPage + static_cast<int>(row);
}

void SelectChannelPanel::OnListItemSelected(wxListEvent& event) {
  const long row = event.GetIndex();
  if (row < 0 || row >= m_listCtrl->GetItemCount()) return;
  // Blank rows past the last channel cannot be selected; the earlier selection is kept.
  if (m_listCtrl->GetItemText(row).empty()) return;
  const int index = IndexOfRow(row);
  if (index >= 0 && index < static_cast<int>(m_channels.size())) m_selected = index;
}

void SelectChannelPanel::OnListItemDeselected(wxListEvent& event) {
  // The selection is cleared only if the deselected row is the one remembered.
  if (m_selected == IndexOfRow(event.GetIndex())) m_selected = -1;
}

void SelectChannelPanel::OnListLeftDown(wxMouseEvent& event) { event.Skip(); }

bool SelectChannelPanel::OffersContextMenu() const {
  // A refreshed list may be shorter than the selection remembered.
  return m_selected >= 0 && m_selected < static_cast<int>(m_channels.size());
}

std::unique_ptr<wxMenu> SelectChannelPanel::BuildContextMenu() {
  auto menu = std::make_unique<wxMenu>();
  menu->AppendSeparator();
  menu->Append(kRenameId, L"&修改");
  menu->AppendSeparator();
  menu->Append(kDeleteId, L"&删除");
  menu->AppendSeparator();
  menu->Append(kAddId, L"&新增");
  menu->AppendSeparator();
  return menu;
}

void SelectChannelPanel::OnListContextMenu(wxContextMenuEvent& event) {
  wxPoint at = event.GetPosition();
  // A keyboard request carries no position: the menu opens in the middle.
  if (at == wxDefaultPosition) {
    // Half the panel's size.
    at = wxPoint(GetSize().GetWidth() / 2, GetSize().GetHeight() / 2);
  } else {
    at = ScreenToClient(at);
  }
  // The menu opens only while a channel is selected.
  if (!OffersContextMenu()) return;
  const std::unique_ptr<wxMenu> menu = BuildContextMenu();
  // PopupMenu returns once the menu is dismissed, so the menu can be freed when it goes out of
  // scope.
  m_listCtrl->PopupMenu(menu.get(), at);
}

void SelectChannelPanel::OnRename(wxCommandEvent& /*event*/) {
  if (!OffersContextMenu()) return;
  ShowEditForm(true);
  // The old name is kept for OnConfirm's rename request.
  m_oldName = m_channels[m_selected];
  m_editText->SetValue(m_oldName);
}

void SelectChannelPanel::OnDelete(wxCommandEvent& /*event*/) {
  if (!OffersContextMenu()) return;
  // Deletion is sent at once, with no form and an empty old name.
  wxGetApp().GetClient()->SendHandleSelectChannel(kDelete, m_channels[m_selected].wc_str(), L"");
}

void SelectChannelPanel::OnAdd(wxCommandEvent& /*event*/) {
  if (!OffersContextMenu()) return;
  // Setting -1 tells OnConfirm to send an add request instead of a rename.
  m_selected = -1;
  ShowEditForm(true);
  m_editText->Clear();
}

void SelectChannelPanel::OnConfirm(wxCommandEvent& /*event*/) {
  const wxString name = m_editText->GetValue();
  // The form stays until the refreshed list arrives and ShowResult hides it.
  if (m_selected == -1) {
    wxGetApp().GetClient()->SendHandleSelectChannel(kAdd, name.wc_str(), L"");
  } else {
    // A rename sends the new name together with the name it replaces.
    wxGetApp().GetClient()->SendHandleSelectChannel(kRename, name.wc_str(), m_oldName.wc_str());
  }
}

void SelectChannelPanel::OnCancel(wxCommandEvent& /*event*/) {
  ShowEditForm(false);
  // The selection is kept, so a later rename or delete still targets it.
  m_editText->Clear();
}

void SelectChannelPanel::ShowEditForm(bool show) {
  m_listCtrl->Show(!show);
  m_editPanel->Show(show);
}
