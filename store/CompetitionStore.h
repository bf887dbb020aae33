#pragma once
// The nine competition statistics (query types 7 to 15), kept as ready
// texts: one array per column, one entry per row.

#include <wx/arrstr.h>

#include <array>
#include <vector>

#include "store/FamilyStore.h"

/// The result of one competition query.
struct CompetitionPart {
  /// Column 0 first; every column has the same number of rows.
  std::vector<wxArrayString> columns;
  int page = 1;

  /// Rows of the result (0 before the first reply).
  int RowCount() const { return columns.empty() ? 0 : static_cast<int>(columns[0].size()); }
};

class CompetitionStore : public FamilyStore {
 public:
  static constexpr int kFirstType = 7;
  static constexpr int kLastType = 15;
  /// The week overview: one list, never paged.
  static constexpr int kOverviewType = 12;
  /// The per-player table, paged by its rows.
  static constexpr int kStatisticalType = 13;

  static bool IsCompetitionType(int queryType) {
    return queryType >= kFirstType && queryType <= kLastType;
  }

  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;

  /// The result of a query type 7 to 15.
  const CompetitionPart& Part(int queryType) const { return m_parts[queryType - kFirstType]; }

 private:
  CompetitionPart& MutablePart(int queryType) { return m_parts[queryType - kFirstType]; }
  void StartQuery(int queryType, const wxString& from, const wxString& to,
                  const wxString& channel);
  void TurnPage(int queryType, int page);

  std::array<CompetitionPart, kLastType - kFirstType + 1> m_parts;
};
