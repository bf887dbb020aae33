#pragma once
// Pay overview and pay preference (query types 16 and 18).

#include "store/FamilyStore.h"

class PayOverviewStore : public FamilyStore {
 public:
  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;
};
