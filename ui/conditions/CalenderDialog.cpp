/*
 * Holds a from calendar, a to calendar beside it, and an OK button. RunModal shows the dialog
 * modally unless the static hook is set; when it is, the hook's return value replaces the dialog's
 * result.
 */
#include "ui/conditions/CalenderDialog.h"

#include <wx/button.h>

namespace {

// Both calendars share this style: weeks start on Monday, holidays are marked, and the border is
// raised.
constexpr long kCalendarStyle = wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS | wxBORDER_RAISED;

}  // namespace

CalenderDialog::CalenderDialog(wxWindow* parent, const wxString& title, const wxPoint& pos,
                               const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE) {
  m_fromCalendar = new wxCalendarCtrl(this, wxID_ANY, wxDefaultDateTime, wxPoint(10, 10),
                                      wxDefaultSize, kCalendarStyle);
  m_toCalendar = new wxCalendarCtrl(this, wxID_ANY, wxDefaultDateTime, wxPoint(260, 10),
                                    wxDefaultSize, kCalendarStyle);
  const wxSize client = GetClientSize();
  // The button is placed from the client size at construction: a 500 by 240 client area puts it at
  // (210, 200), near the middle and 40 pixels above the bottom.
  m_okButton = new wxButton(this, wxID_OK, wxEmptyString,
                            wxPoint(client.GetWidth() / 2 - 40, client.GetHeight() - 40));
}

int CalenderDialog::RunModal() {
  if (ModalHook()) return ModalHook()(*this);
  return ShowModal();
}

std::function<int(CalenderDialog& dialog)>& CalenderDialog::ModalHook() {
  // A single hook, function-local static, is shared by every instance, so setting it affects each
  // later RunModal.
  static std::function<int(CalenderDialog&)> hook;
  return hook;
}
