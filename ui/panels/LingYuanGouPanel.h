#pragma once
// The zero-price purchase funnel per user, with the totals of five events
// below the list and a detail box when the pointer rests on an event column.

#include "ui/views/BasePanel.h"

class LingYuanGouPanel : public BasePanel {
 public:
  explicit LingYuanGouPanel(wxWindow* parent) : BasePanel(parent, 3, -1) {}

  void CreateControls(int x, int y, int width, int height) override;
  void ShowResult(int queryType, int page) override;
  void OnListRowHover(wxMouseEvent& event, int row) override;
  bool ExportToCsv() override;

  int m_currentPage = 1;
  wxStaticText* m_clickUsersText = nullptr;
  wxStaticText* m_clickCountText = nullptr;
  wxStaticText* m_cancelUsersText = nullptr;
  wxStaticText* m_cancelCountText = nullptr;
  wxStaticText* m_orderUsersText = nullptr;
  wxStaticText* m_orderCountText = nullptr;
  wxStaticText* m_payFailUsersText = nullptr;
  wxStaticText* m_payFailCountText = nullptr;
  wxStaticText* m_doneUsersText = nullptr;
  wxStaticText* m_doneCountText = nullptr;

 private:
  /// The column strictly under x in the list, walking left from the row's
  /// right edge; -1 when none.
  int ColumnAt(int row, int x) const;
};
