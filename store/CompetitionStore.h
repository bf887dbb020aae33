#pragma once
// The nine competition statistics (query types 7 to 15).

#include "store/FamilyStore.h"

class CompetitionStore : public FamilyStore {
 public:
  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;
};
