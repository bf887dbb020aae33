/*
 * Starts the program with the login window shown and the main window created but hidden, and
 * drives the network from idle events. Each idle event polls the client and hands queued replies
 * to the result store. Once the login window is hidden, it also runs the main window's idle hook
 * and checks the connection. A lost connection runs the reconnect policy, whose attempt counter is
 * a function-local static reached through ReconnectAttempts. ProcessIdle throttles the toolkit's
 * walk over the windows, and ExitMainLoop stops further idle requests so the loop can end.
 */
#include "app/ToolApp.h"

#include <wx/image.h>
#include <wx/intl.h>

#include "app/Seams.h"
#include "app/ToolClient.h"
#include "store/ResultStore.h"
#include "ui/main/LoginFrame.h"
#include "ui/main/QueryFrame.h"

wxIMPLEMENT_APP_NO_MAIN(ToolApp);

wxBEGIN_EVENT_TABLE(ToolApp, wxApp)
  EVT_IDLE(ToolApp::OnIdle)
wxEND_EVENT_TABLE()

namespace {
constexpr int kFadeInMs = 800;
constexpr int kMaxReconnectAttempts = 2;
}  // namespace

int& ToolApp::ReconnectAttempts() {
  // A function-local static, so the count is not tied to any one ToolApp and is shared by every
  // caller of ReconnectAttempts.
  static int attempts = 0;
  return attempts;
}

ToolApp::ToolApp() = default;
ToolApp::~ToolApp() = default;

bool ToolApp::OnInit() {
  m_exiting = false;
  // Checks first, so a second OnInit does not register a second PNG handler.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  m_userName = wxEmptyString;
  m_privilege = "999";
  m_queryFrame = nullptr;
  m_loginFrame = nullptr;
  m_client = std::make_unique<ToolClient>();
  // Both windows are created here. The main window exists, hidden, from the start, so
  // GetQueryFrame is non-null after OnInit.
  ShowLoginFrame(true);
  ShowQueryFrame(false);
  return true;
}

int ToolApp::OnExit() {
  // Each pointer is cleared after Destroy, so later calls do not use a destroyed window.
  if (m_queryFrame) {
    m_queryFrame->Destroy();
    m_queryFrame = nullptr;
  }
  if (m_loginFrame) {
    m_loginFrame->Destroy();
    m_loginFrame = nullptr;
  }
  m_client.reset();
  return wxApp::OnExit();
}

void ToolApp::ShowLoginFrame(bool show) {
  if (!m_loginFrame) {
    m_loginFrame = new LoginFrame(wxGetTranslation(L"Kelvoro后台管理系统"), wxPoint(510, 220),
                                  wxSize(600, 400),
                                  wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX);
  }
  if (show) {
    m_loginFrame->ShowWithEffect(wxSHOW_EFFECT_BLEND, kFadeInMs);
    m_loginFrame->SetFocus();
  }
  // After ShowWithEffect has shown the window this repeats the show. When show is false it hides
  // the window.
  m_loginFrame->Show(show);
}

void ToolApp::ShowQueryFrame(bool show) {
  if (!m_queryFrame) {
    m_queryFrame = new QueryFrame(wxGetTranslation(L"Kelvoro后台管理系统"), wxPoint(230, 130),
                                  wxSize(1000, 650), wxDEFAULT_FRAME_STYLE);
  }
  if (show) {
    m_queryFrame->ShowWithEffect(wxSHOW_EFFECT_BLEND, kFadeInMs);
    m_queryFrame->SetFocus();
  }
  m_queryFrame->Show(show);
}

void ToolApp::ExitMainLoop() {
  m_exiting = true;
  wxApp::ExitMainLoop();
}

bool ToolApp::ProcessIdle() {
  constexpr int kWindowIdleIntervalMs = 25;
  const wxLongLong now = wxGetLocalTimeMillis();
  // Example: with the last walk at 1000 ms, an idle at 1010 ms gives 10 < 25 and runs only the
  // application-level idle. At 1030 ms the windows are walked and 1030 becomes the new mark. A
  // clock that went backwards, so that now is below the mark, also walks and resets the mark.
  if (now - m_lastWindowIdleMs < kWindowIdleIntervalMs && now >= m_lastWindowIdleMs) {
    return wxAppConsoleBase::ProcessIdle();  // OnIdle and pending deletions only
  }
  m_lastWindowIdleMs = now;
  return wxApp::ProcessIdle();
}

void ToolApp::OnIdle(wxIdleEvent& event) {
  // Poll comes first, so replies read on this pass reach DispatchReply in the same idle event.
  if (m_client) m_client->Poll();
  ResultStore::Instance().DispatchReply();
  // Idle events keep coming while there is nothing else to do; once the
  // program ends they must stop, or the toolkit never gets to leave its loop.
  if (!m_exiting) event.RequestMore();

  // While the operator logs in, a lost connection only shows as missing replies.
  if (m_loginFrame && m_loginFrame->IsShown()) return;
  // The idle hook runs only while the main window is shown, but the connection check below runs
  // whenever the login window is hidden.
  if (m_queryFrame && m_queryFrame->IsShown()) m_queryFrame->OnIdleHook();
  if (!m_client || !m_client->IsDisconnected()) return;
  ApplyReconnectPolicy();
}

void ToolApp::ApplyReconnectPolicy() {
  int& attempts = ReconnectAttempts();
  ++attempts;
  // Trace: the first idle that finds the connection down makes 1, warns and tries to connect. If
  // that fails, the next such idle makes 2 and tries without a message. A third makes 3, above the
  // limit of 2, so a timeout box is shown and exit is requested.
  if (attempts > kMaxReconnectAttempts) {
    seams::ShowMessage(L"连接超时，请检查服务器是否正常运行!", "Timeout",
                       wxOK | wxICON_EXCLAMATION);
    seams::RequestExit();
    return;
  }
  if (attempts == 1) {
    seams::ShowMessage(L"与服务器断开连接，请按OK键重新连接!", "Disconnect ",
                       wxOK | wxICON_EXCLAMATION);
  }
  if (m_client->Connect()) {
    // Only a successful reconnect resets the counter, and it also clears the main window's busy
    // state.
    attempts = 0;
    seams::ShowMessage(L"服务器连接成功！", "Connect Successful", wxOK | wxICON_MASK);
    if (m_queryFrame) m_queryFrame->SetBusy(false);
  }
}
