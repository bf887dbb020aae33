#pragma once
// The two-month calendar behind the range preset "自选": a from date, a to
// date and an OK button.

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/dialog.h>

#include <functional>

class CalenderDialog : public wxDialog {
 public:
  CalenderDialog(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size);

  /// Shows the dialog modally and returns how it ended (wxID_OK or another id).
  int RunModal();

  wxDateTime GetFromDate() const { return m_fromCalendar->GetDate(); }
  wxDateTime GetToDate() const { return m_toCalendar->GetDate(); }

  /// Replaces the modal run (tests answer the dialog through it); empty
  /// runs the real dialog.
  static std::function<int(CalenderDialog& dialog)>& ModalHook();

  wxCalendarCtrl* m_fromCalendar = nullptr;
  wxCalendarCtrl* m_toCalendar = nullptr;
  wxButton* m_okButton = nullptr;
};
