#include "store/PaymentStore.h"

void PaymentStore::HandleReply(const CCmdOrvaneReply& /*reply*/) {}

void PaymentStore::RequestPage(int /*queryType*/, int /*pageOrMode*/, const wxString& /*text1*/,
                         const wxString& /*text2*/, const wxString& /*text3*/) {}

void PaymentStore::QueryPay(const wxString&, const wxString&, const wxString&, const wxString&,
                            const wxString&, const wxString&) {}
void PaymentStore::QueryConsumption(const wxString&, const wxString&, const wxString&) {}
void PaymentStore::QueryPel2Pel3Pay(const wxString&, const wxString&, const wxString&,
                                    const wxString&, const wxString&) {}
void PaymentStore::SortPay(int) {}
