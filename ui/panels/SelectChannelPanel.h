#pragma once
// The searchable channels: list, add, rename, delete.

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

#include "ui/views/BasePanel.h"

class SelectChannelPanel : public BasePanel {
 public:
  enum MenuId { kRenameId = 8031, kDeleteId = 8032, kAddId = 8033 };
  enum ButtonId { kConfirmId = 8034, kCancelId = 8035 };
  /// Actions of the channel change request.
  enum Action { kRename = 0, kDelete = 1, kAdd = 2 };

  explicit SelectChannelPanel(wxWindow* parent) : BasePanel(parent, 1, 20) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  bool RelayoutControls() override;
  void OnListItemDeselected(wxListEvent& event) override;
  void OnListContextMenu(wxContextMenuEvent& event) override;
  /// Lets the click go on to the list.
  void OnListLeftDown(wxMouseEvent& event) override;
  void OnListItemSelected(wxListEvent& event) override;

  /// Whether a right click offers the menu: only with a selected channel.
  bool OffersContextMenu() const;
  /// The popup menu: rename, delete and add between separators.
  static std::unique_ptr<wxMenu> BuildContextMenu();

  void OnRename(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnConfirm(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  wxPanel* m_editPanel = nullptr;
  wxStaticText* m_editLabel = nullptr;
  wxTextCtrl* m_editText = nullptr;
  wxButton* m_confirmButton = nullptr;
  wxButton* m_cancelButton = nullptr;
  int m_curPage = 1;
  /// Index in m_channels over all pages, -1 for none.
  int m_selected = -1;
  /// All channel names, in the order of the last reply.
  std::vector<wxString> m_channels;
  /// The name a rename changes.
  wxString m_oldName;

 private:
  /// Index in m_channels of a row of the page shown.
  int IndexOfRow(long row) const;
  /// Shows the edit form (true) or the list.
  void ShowEditForm(bool show);

  wxDECLARE_EVENT_TABLE();
};
