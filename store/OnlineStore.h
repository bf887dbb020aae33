#pragma once
// Online users per day and per hour (query types 5 and 6).

#include "store/FamilyStore.h"

class OnlineStore : public FamilyStore {
 public:
  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;
};
