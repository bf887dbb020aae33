#include "store/OnlineStore.h"

void OnlineStore::HandleReply(const CCmdOrvaneReply& /*reply*/) {}

void OnlineStore::RequestPage(int /*queryType*/, int /*pageOrMode*/, const wxString& /*text1*/,
                         const wxString& /*text2*/, const wxString& /*text3*/) {}
