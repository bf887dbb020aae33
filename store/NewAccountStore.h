#pragma once
// New accounts per day (query type 19): two text columns and the reply's total.

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/FamilyStore.h"

class NewAccountStore : public FamilyStore {
 public:
  /// A mode starts a query over from..to for a channel (paging from the day
  /// count of the range); a page number shows that page.
  void RequestPage(int queryType, int pageOrMode, const wxString& from, const wxString& to,
                   const wxString& channel) override;
  void HandleReply(const CCmdOrvaneReply& reply) override;

  wxArrayString m_newAccountDates;
  /// New accounts of each day, "%d".
  wxArrayString m_newAccountCounts;
  /// The reply's total, not a sum over a page.
  int m_newAccountTotal = 0;
  int m_newAccountPage = 1;
};
