#pragma once
// New accounts per day (query type 19).

#include "store/FamilyStore.h"

class NewAccountStore : public FamilyStore {
 public:
  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;
};
