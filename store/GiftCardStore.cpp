#include "store/GiftCardStore.h"

void GiftCardStore::HandleReply(const CCmdOrvaneReply& /*reply*/) {}

void GiftCardStore::RequestPage(int /*queryType*/, int /*pageOrMode*/, const wxString& /*text1*/,
                         const wxString& /*text2*/, const wxString& /*text3*/) {}

void GiftCardStore::QueryGiftCard(const wxString&, const wxString&, const wxString&,
                                  const wxString&, const wxString&, const wxString&) {}
void GiftCardStore::SortGiftCards(int) {}
