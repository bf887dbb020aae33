#include "ui/conditions/DateFromToPanel.h"

DateFromToPanel::DateFromToPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel") {}

void DateFromToPanel::CreateControls(const wxPoint& pos, const wxSize& size) {
  Move(pos);
  SetSize(size);
}

void DateFromToPanel::SetQueryType(int queryType) { m_queryType = queryType; }
void DateFromToPanel::SetRangeFromTexts(const wxString& /*from*/, const wxString& /*to*/) {}
void DateFromToPanel::ReloadChannelChoice() {}
void DateFromToPanel::RefreshRangeText() {}
void DateFromToPanel::ReloadCardConditions() {}
