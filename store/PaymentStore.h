#pragma once
// Pay records, consumption records and the title-2/3 pay records (query types 1 to 3).

#include "store/FamilyStore.h"

class PaymentStore : public FamilyStore {
 public:
  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;
};
