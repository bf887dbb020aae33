#pragma once
// Pay overview and pay preference (query types 16 and 18). The overview
// asks two product servers one after the other and combines their replies.

#include <wx/string.h>

#include <array>

#include "store/FamilyStore.h"

/// One figures block of the pay overview: today, yesterday, this month and
/// last month, then the custom range.
struct PayFigures {
  std::array<float, 4> amounts{};
  std::array<int, 4> payers{};
  std::array<float, 4> arppu{};
  /// Paying players ever.
  unsigned number = 0;
  wxString text;
  float customAmount = 0.0f;
  int customPayers = 0;
  float customArppu = 0.0f;

  /// amount / payers in floating point, 0 without payers.
  void ComputeArppu();
};

class PayOverviewStore : public FamilyStore {
 public:
  static constexpr int kOverviewType = 16;
  static constexpr int kPreferenceType = 18;
  static constexpr int kBlockCount = 4;
  static constexpr int kPreferenceGroups = 5;
  static constexpr int kPreferenceValues = 24;
  /// The sequence's stage while the second server's reply is awaited.
  static constexpr int kSecondServerStage = 2;

  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;

  /// Block 1 to 4.
  const PayFigures& Block(int block) const { return m_blocks[block - 1]; }

  // Default texts, computed on the first request.
  wxString m_todayText;
  wxString m_monthStartText;
  int m_monthDays = 0;

  std::array<PayFigures, kBlockCount> m_blocks;
  int m_overviewStage = 0;
  // Conditions of the running overview sequence.
  wxString m_overviewToday;
  wxString m_overviewMonthStart;
  int m_overviewMonthDays = 0;
  wxString m_overviewFrom;
  wxString m_overviewTo;

  /// Per group (today, yesterday, 7 days, 30 days, custom) twelve (count, revenue) pairs.
  std::array<std::array<int, kPreferenceValues>, kPreferenceGroups> m_preferenceFigures{};
  /// Per group the sum of the counts, then the sum of the revenues.
  std::array<int, 2 * kPreferenceGroups> m_preferenceTotals{};
  wxString m_preferenceFrom;
  wxString m_preferenceTo;
  wxString m_preferenceChannel;

 private:
  void ComputeDefaultTexts();
  void RequestOverview(const wxString& from, const wxString& to);
  bool SendOverview();
  void HandleOverviewReply(const CCmdOrvaneReply& envelope);
  void HandlePreferenceReply(const CCmdOrvaneReply& envelope);

  bool m_defaultsReady = false;
};
