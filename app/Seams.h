#pragma once
// The few places where the program meets the operator or the clock outside
// its windows: message boxes, the save-file question, program exit and
// "now". Each goes through a replaceable hook so tests observe it instead
// of blocking or exiting.

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

namespace seams {

/// A modal message box without parent. Returns the button pressed (wxOK).
int ShowMessage(const wxString& text, const wxString& caption, long style);

/// The save dialog of the CSV export; returns the chosen path or an empty
/// text when the operator cancelled.
wxString AskSaveFile(wxWindow* parent, const wxString& message, const wxString& wildcard);

/// Ends the program's main loop.
void RequestExit();

/// The current local date and time.
wxDateTime Now();

struct Hooks {
  std::function<int(const wxString& text, const wxString& caption, long style)> showMessage;
  std::function<wxString(wxWindow* parent, const wxString& message, const wxString& wildcard)>
      askSaveFile;
  std::function<void()> requestExit;
  std::function<wxDateTime()> now;
};

/// Replaces the hooks (tests). Empty members keep the real behaviour.
void SetHooks(Hooks hooks);
void ResetHooks();

}  // namespace seams
