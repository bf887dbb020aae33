/*
 * The common base of the result panels. It holds a list, a busy label, the sort-arrow images and a
 * pending export table. CreateControls places the panel and builds a default list; subclasses may
 * swap that list for another through ReplaceList. The virtual list hooks do nothing here:
 * MyListCtrl calls them on whichever panel is current. The arrow images are loaded from two PNG
 * files in the program directory, and each list owns its image list.
 */
#include "ui/views/BasePanel.h"

#include <wx/imaglist.h>
#include <wx/log.h>

#include "platform/system/ProgramEnvironment.h"
#include "ui/views/MyListCtrl.h"

namespace {

wxImageList* LoadSortArrows() {
  const auto dir = platform::ProgramDirectory();
  wxLogNull quiet;  // a missing image must not pop up the toolkit's error log
  // The down arrow is loaded first so that it lands at index 0, matching kArrowDescending, and the
  // up arrow at index 1.
  wxBitmap down((dir / "dropDown.png").string(), wxBITMAP_TYPE_PNG);
  wxBitmap up((dir / "dropUp.png").string(), wxBITMAP_TYPE_PNG);
  // A missing image only costs the arrows.
  const wxSize size = down.IsOk() ? down.GetSize() : wxSize(16, 16);
  auto* images = new wxImageList(size.GetWidth(), size.GetHeight(), true, 1);
  if (down.IsOk()) images->Add(down);
  if (up.IsOk()) images->Add(up);
  return images;
}

}  // namespace

BasePanel::BasePanel(wxWindow* parent, int conditionLayout, int queryType, wxWindowID id,
                     const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name),
      m_conditionLayout(conditionLayout),
      m_queryType(queryType) {}

void BasePanel::SetBusy(bool busy) {
  // Busy and idle swap the list and the label; the null checks allow calls before CreateControls.
  if (m_listCtrl) m_listCtrl->Show(!busy);
  if (m_busyText) m_busyText->Show(busy);
}

void BasePanel::ShowResult(int /*queryType*/, int /*page*/) {}

bool BasePanel::RelayoutControls() {
  const wxSize client = GetClientSize();
  // For example, an 800x600 client gives an 800x500 list, with the busy label at (350, 250).
  if (m_listCtrl) m_listCtrl->SetSize(wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 100));
  if (m_busyText) m_busyText->Move(client.GetWidth() / 2 - 50, client.GetHeight() / 2 - 50);
  return true;
}

void BasePanel::OnListItemDeselected(wxListEvent& /*event*/) {}
void BasePanel::OnListContextMenu(wxContextMenuEvent& /*event*/) {}
void BasePanel::OnListLeftDown(wxMouseEvent& /*event*/) {}
void BasePanel::OnListItemSelected(wxListEvent& /*event*/) {}
void BasePanel::OnListRowHover(wxMouseEvent& /*event*/, int /*row*/) {}
void BasePanel::OnListItemActivated(wxListEvent& /*event*/) {}
void BasePanel::OnListColumnClick(wxListEvent& /*event*/) {}
bool BasePanel::ExportToCsv() { return true; }

void BasePanel::CreateControls(int x, int y, int width, int height) {
  Move(x, y);
  SetSize(width, height);
  // Any export table left from an earlier run is discarded.
  m_exportList.reset();
  const wxSize client = GetClientSize();
  // The default list has no grid lines and has the id kListId, the only id whose list events
  // MyListCtrl routes.
  m_listCtrl = new MyListCtrl(this, kListId, wxDefaultPosition,
                              wxSize(client.GetWidth(), client.GetHeight() * 2 / 3 + 100),
                              kListStyle);
  m_busyText = new wxStaticText(this, kLabelId, L"查询中，请稍候......",
                                wxPoint(client.GetWidth() / 2 - 50, client.GetHeight() / 2 - 50),
                                wxSize(200, 100), 0, "staticText");
  m_busyText->Hide();
  // Each list needs its own image list, because AssignImageList hands ownership to the list.
  m_arrowImages = LoadSortArrows();
  m_listCtrl->AssignImageList(m_arrowImages, wxIMAGE_LIST_SMALL);
}

MyListCtrl* BasePanel::ReplaceList(const wxSize& size, long style, wxWindowID id) {
  // Destroying the old list also frees the image list it owns.
  if (m_listCtrl) m_listCtrl->Destroy();
  m_listCtrl = new MyListCtrl(this, id, wxDefaultPosition, size, style);
  m_arrowImages = LoadSortArrows();
  m_listCtrl->AssignImageList(m_arrowImages, wxIMAGE_LIST_SMALL);
  return m_listCtrl;
}

ExportTable& BasePanel::CreateExportList(std::vector<wxString> headers) {
  m_exportList = std::make_unique<ExportTable>(std::move(headers));
  return *m_exportList;
}

void BasePanel::SetColumnArrow(int column, int direction) {
  wxListItem item;
  item.SetMask(wxLIST_MASK_IMAGE);
  // Direction -1 maps to 0, +1 maps to 1, and any other value maps to -1, which means no image.
  int image = direction == -1 ? kArrowDescending : direction == 1 ? kArrowAscending : -1;
  // Without the arrow images (missing files) the column shows none.
  const wxImageList* images = m_listCtrl->GetImageList(wxIMAGE_LIST_SMALL);
  // For example, if only one image loaded, the ascending index 1 is not below the count of 1, so
  // the column shows none.
  if (image >= 0 && (!images || image >= images->GetImageCount())) image = -1;
  item.SetImage(image);
  m_listCtrl->SetColumn(column, item);
}

void BasePanel::ClearRows(int rows) {
  const int columns = m_listCtrl->GetColumnCount();
  // The loop is bounded by both the request and the rows that exist.
  for (int row = 0; row < rows && row < m_listCtrl->GetItemCount(); ++row) {
    for (int column = 0; column < columns; ++column) m_listCtrl->SetItem(row, column, wxString());
    // An image index of -1 removes the row's image.
    m_listCtrl->SetItemImage(row, -1);
  }
}
