/*
 * Routes each operator-facing or clock call through its member of g_hooks when that member is set,
 * and otherwise to the real wxWidgets message box, save dialog, application exit or clock.
 * SetHooks replaces all four members at once, and ResetHooks brings back the real behaviour.
 */
#include "app/Seams.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace seams {
namespace {
// Default-constructed, so every hook starts empty and the real calls are used until SetHooks.
Hooks g_hooks;
}

int ShowMessage(const wxString& text, const wxString& caption, long style) {
  if (g_hooks.showMessage) return g_hooks.showMessage(text, caption, style);
  return wxMessageBox(text, caption, style, nullptr);
}

wxString AskSaveFile(wxWindow* parent, const wxString& message, const wxString& wildcard) {
  if (g_hooks.askSaveFile) return g_hooks.askSaveFile(parent, message, wildcard);
  wxFileDialog dialog(parent, message, wxEmptyString, wxEmptyString, wildcard,
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                      "filedlg");
  // Cancel or closing the dialog returns an empty text, which callers treat as no file chosen.
  if (dialog.ShowModal() != wxID_OK) return wxString();
  return dialog.GetPath();
}

void RequestExit() {
  if (g_hooks.requestExit) return g_hooks.requestExit();
  // Without an application object there is nothing to end, so the call does nothing.
  if (wxTheApp) wxTheApp->Exit();
}

wxDateTime Now() {
  if (g_hooks.now) return g_hooks.now();
  return wxDateTime::Now();
}

void SetHooks(Hooks hooks) { g_hooks = std::move(hooks); }
void ResetHooks() { g_hooks = Hooks{}; }

}  // namespace seams
