#include "store/NewAccountStore.h"

void NewAccountStore::HandleReply(const CCmdOrvaneReply& /*reply*/) {}

void NewAccountStore::RequestPage(int /*queryType*/, int /*pageOrMode*/, const wxString& /*text1*/,
                         const wxString& /*text2*/, const wxString& /*text3*/) {}
