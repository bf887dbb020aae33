#pragma once
// The zero-price purchase funnel (the funnel codes).

#include "store/FamilyStore.h"

class FunnelStore : public FamilyStore {
 public:
  void HandleReply(const CCmdOrvaneReply& reply) override;
  void RequestPage(int queryType, int pageOrMode, const wxString& text1, const wxString& text2,
                   const wxString& text3) override;
};
