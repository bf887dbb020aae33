#pragma once
// Online users per day and per hour (query types 5 and 6). The rows are
// kept as ready-formatted texts, one array per list column.

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/FamilyStore.h"

class OnlineStore : public FamilyStore {
 public:
  /// Type 5: a mode starts a query over the range (paging from its day
  /// count), a page number shows that page. Type 6: every call asks the
  /// server for the 24 hours of the from day.
  void RequestPage(int queryType, int pageOrMode, const wxString& from, const wxString& to,
                   const wxString& channel) override;
  void HandleReply(const CCmdOrvaneReply& reply) override;

  // Days online: one entry per day, all four of equal length.
  wxArrayString m_dayDates;
  wxArrayString m_dayAverages;
  wxArrayString m_dayPeaks;
  wxArrayString m_dayRatios;
  int m_daysPage = 1;

  // 24 hours of one day.
  wxArrayString m_slotTimes;
  wxArrayString m_slotCounts;
  /// Channel of the last days-online query or 24-hour search from the
  /// condition strip; a drill-down from a day keeps using it.
  wxString m_hoursChannel;
  int m_hoursPage = 1;

 private:
  void RequestDays(int pageOrMode, const wxString& from, const wxString& to,
                   const wxString& channel);
  void RequestHours(int pageOrMode, const wxString& from, const wxString& to,
                    const wxString& channel);
  void HandleDaysReply(const CCmdOrvaneReply& envelope);
  void HandleHoursReply(const CCmdOrvaneReply& envelope);
};
