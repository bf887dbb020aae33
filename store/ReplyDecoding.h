#pragma once
// Decoding a reply envelope's body into its reply object. A body that does
// not decode leaves whatever decoded: the handlers judge the result text.

#include "platform/net/CCmdHead.h"

template <typename Reply>
Reply DecodeReply(const CCmdOrvaneReply& envelope) {
  Reply reply;
  envelope.Body().Read(reply);
  return reply;
}

/// Entry i of a list, or an empty value when the list is shorter: rows stop
/// at the first list, absent entries read as empty.
template <typename List>
auto EntryOrEmpty(const List& list, int index) -> std::decay_t<decltype(list.Get(0))> {
  if (index < 0 || index >= list.size()) return {};
  return list.Get(index);
}
