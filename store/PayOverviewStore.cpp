#include "store/PayOverviewStore.h"

void PayOverviewStore::HandleReply(const CCmdOrvaneReply& /*reply*/) {}

void PayOverviewStore::RequestPage(int /*queryType*/, int /*pageOrMode*/, const wxString& /*text1*/,
                         const wxString& /*text2*/, const wxString& /*text3*/) {}
