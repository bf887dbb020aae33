#include "store/PaymentStore.h"

void PaymentStore::HandleReply(const CCmdOrvaneReply& /*reply*/) {}

void PaymentStore::RequestPage(int /*queryType*/, int /*pageOrMode*/, const wxString& /*text1*/,
                         const wxString& /*text2*/, const wxString& /*text3*/) {}
