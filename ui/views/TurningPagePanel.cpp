/*
 * Handles the four page buttons: each one checks the current page against the page count last read
 * by SetPage and, if a move is possible, passes the target page to TurnTo. TurnTo either redraws
 * one of the results kept by its panel at once, or asks the result store for the page and leaves
 * the label for the next SetPage.
 */
#include "ui/views/TurningPagePanel.h"

#include "app/ToolApp.h"
#include "store/ResultStore.h"
#include "ui/main/QueryFrame.h"
#include "ui/views/BasePanel.h"

wxBEGIN_EVENT_TABLE(TurningPagePanel, wxPanel)
  EVT_BUTTON(TurningPagePanel::kFirstId, TurningPagePanel::OnFirst)
  EVT_BUTTON(TurningPagePanel::kPreviousId, TurningPagePanel::OnPrevious)
  EVT_BUTTON(TurningPagePanel::kNextId, TurningPagePanel::OnNext)
  EVT_BUTTON(TurningPagePanel::kLastId, TurningPagePanel::OnLast)
wxEND_EVENT_TABLE()

TurningPagePanel::TurningPagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {}

// Must run before SetPage can show anything, as m_pageText is null until then; the label starts as
// just 1, with no count.
void TurningPagePanel::CreateControls(int x, int y, int width, int height) {
  Move(x, y);
  SetSize(width, height);
  m_curPage = 1;
  const wxSize buttonSize(80, 26);
  // Every button is 80 wide at y 17, so at x 150, 240, 370 and 460 they leave the label at 322
  // between previous and next.
  auto button = [&](int id, const wchar_t* label, int left) {
    return new wxButton(this, id, label, wxPoint(left, 17), buttonSize, 0, wxDefaultValidator,
                        "button");
  };
  m_firstButton = button(kFirstId, L"首页", 150);
  m_prevButton = button(kPreviousId, L"上一页", 240);
  m_pageText = new wxStaticText(this, BasePanel::kLabelId, wxString::Format("%d", m_curPage),
                                wxPoint(322, 22), buttonSize, 0, "staticText");
  m_nextButton = button(kNextId, L"下一页", 370);
  m_lastButton = button(kLastId, L"尾页", 460);
}

void TurningPagePanel::SetPage(int page) {
  m_curPage = page;
  // Re-read on each call, so the next and last bounds follow the latest result.
  m_pageCount = ResultStore::Instance().m_pageCount;
  if (m_pageText) m_pageText->SetLabel(wxString::Format("%d/%d", m_curPage, m_pageCount));
}

void TurningPagePanel::OnFirst(wxCommandEvent&) {
  if (m_curPage >= 2) TurnTo(1);
}

void TurningPagePanel::OnPrevious(wxCommandEvent&) {
  if (m_curPage >= 2) TurnTo(m_curPage - 1);
}

void TurningPagePanel::OnNext(wxCommandEvent&) {
  // While m_pageCount is 0, as before any SetPage, next and last do nothing.
  if (m_curPage < m_pageCount) TurnTo(m_curPage + 1);
}

void TurningPagePanel::OnLast(wxCommandEvent&) {
  if (m_curPage < m_pageCount) TurnTo(m_pageCount);
}

void TurningPagePanel::TurnTo(int target) {
  QueryFrame* frame = wxGetApp().GetQueryFrame();
  const int queryType = frame->GetCurrentPanel()->m_queryType;
  // Channels, card numbers, phone binding and monitors are kept by their panels.
  if (queryType == 20 || queryType == 21 || queryType == 22 || queryType == 23) {
    frame->ShowQueryResult(queryType, target);
    SetPage(target);
    m_curPage = target;
    return;
  }
  ResultStore::Instance().RequestPage(queryType, target);
}
