#include "store/CompetitionStore.h"

void CompetitionStore::HandleReply(const CCmdOrvaneReply& /*reply*/) {}

void CompetitionStore::RequestPage(int /*queryType*/, int /*pageOrMode*/, const wxString& /*text1*/,
                         const wxString& /*text2*/, const wxString& /*text3*/) {}
