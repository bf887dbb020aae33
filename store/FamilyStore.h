#pragma once
// What the result store asks of every family store.

#include <wx/string.h>

class CCmdOrvaneReply;

class FamilyStore {
 public:
  virtual ~FamilyStore() = default;
  /// Handles a reply of one of the family's type codes; ignores the others.
  virtual void HandleReply(const CCmdOrvaneReply& reply) = 0;
  /// A new query (page code kBasicQuery or kFullQuery) or a page turn.
  virtual void RequestPage(int queryType, int pageOrMode, const wxString& text1,
                           const wxString& text2, const wxString& text3) = 0;
};
