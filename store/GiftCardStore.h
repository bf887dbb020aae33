#pragma once
// Gift-card redemptions (query type 4).

#include "store/FamilyStore.h"

class GiftCardStore : public FamilyStore {
 public:
  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;
};
