#pragma once
// Texts cross the wire as UTF-8; the windows work with wxString.

#include <wx/string.h>

#include <string>

inline wxString FromWire(const std::string& utf8) {
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

inline std::string ToWire(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}
