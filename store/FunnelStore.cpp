#include "store/FunnelStore.h"

void FunnelStore::HandleReply(const CCmdOrvaneReply& /*reply*/) {}

void FunnelStore::RequestPage(int /*queryType*/, int /*pageOrMode*/, const wxString& /*text1*/,
                         const wxString& /*text2*/, const wxString& /*text3*/) {}
