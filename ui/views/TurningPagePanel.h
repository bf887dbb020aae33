/*
 * Declares the page-turning bar: the button ids bind the handlers, and m_curPage and m_pageCount
 * are the bounds those handlers check, kept in step by SetPage.
 */
#pragma once
// The page-turning bar under the result area: four buttons and "page/pages".

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>

class TurningPagePanel : public wxPanel {
 public:
  // Matched by the event table in TurningPagePanel.cpp; change both together.
  enum ButtonId { kFirstId = 8006, kPreviousId = 8007, kNextId = 8008, kLastId = 8009 };

  TurningPagePanel(wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL | wxNO_BORDER, const wxString& name = "panel");

  void CreateControls(int x, int y, int width, int height);
  /// Shows page of the result store's page count.
  void SetPage(int page);

  // 1-based; the first and previous buttons act only from page 2 on.
  int m_curPage = 1;
  int m_pageCount = 0;
  wxButton* m_firstButton = nullptr;
  wxButton* m_prevButton = nullptr;
  wxStaticText* m_pageText = nullptr;
  wxButton* m_nextButton = nullptr;
  wxButton* m_lastButton = nullptr;

 private:
  void OnFirst(wxCommandEvent& event);
  void OnPrevious(wxCommandEvent& event);
  void OnNext(wxCommandEvent& event);
  void OnLast(wxCommandEvent& event);
  void TurnTo(int target);

  wxDECLARE_EVENT_TABLE();
};
