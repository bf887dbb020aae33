#pragma once
// vexo::TString: a reference-counted text handle. Copies share the
// characters; the last release frees them. Reply texts and the lists the
// panels keep are held in it.

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/WideText.h"

namespace vexo {

template <typename Char>
class TString {
 public:
  TString() = default;
  TString(const Char* text) { assign(text); }  // NOLINT: implicit like the original
  TString(std::basic_string_view<Char> text) { assign(text); }
  TString(const std::basic_string<Char>& text) { assign(std::basic_string_view<Char>(text)); }

  TString& operator=(const Char* text) {
    assign(text);
    return *this;
  }

  /// 0 when equal, like wcscmp.
  int compare(const Char* other) const { return view().compare(other ? other : EmptyText()); }
  int compare(const TString& other) const { return view().compare(other.view()); }
  /// 0 when equal without regard to ASCII case.
  int compareNoCase(const Char* other) const {
    std::basic_string_view<Char> a = view(), b = other ? other : EmptyText();
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      const Char x = Lower(a[i]), y = Lower(b[i]);
      if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  }
  std::size_t getLength() const { return m_text ? m_text->size() : 0; }
  bool empty() const { return getLength() == 0; }
  const Char* c_str() const { return m_text ? m_text->c_str() : EmptyText(); }
  std::basic_string_view<Char> view() const {
    return m_text ? std::basic_string_view<Char>(*m_text) : std::basic_string_view<Char>();
  }
  /// Inserts text at position (clamped to the length); copies before writing.
  TString& insert(std::size_t position, const Char* text) {
    std::basic_string<Char> copy(view());
    copy.insert(std::min(position, copy.size()), text ? text : EmptyText());
    m_text = std::make_shared<const std::basic_string<Char>>(std::move(copy));
    return *this;
  }
  TString operator+(const Char* text) const {
    std::basic_string<Char> copy(view());
    copy += text ? text : EmptyText();
    return TString(copy);
  }
  bool operator==(const TString& other) const { return view() == other.view(); }

  /// Number of handles sharing these characters (0 for the empty handle).
  long useCount() const { return m_text.use_count(); }

 private:
  static const Char* EmptyText() {
    static const Char empty[1] = {0};
    return empty;
  }
  static Char Lower(Char c) { return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c + 32) : c; }
  void assign(std::basic_string_view<Char> text) {
    if (text.empty()) {
      m_text.reset();
    } else {
      m_text = std::make_shared<const std::basic_string<Char>>(text);
    }
  }
  void assign(const Char* text) { assign(std::basic_string_view<Char>(text ? text : EmptyText())); }

  std::shared_ptr<const std::basic_string<Char>> m_text;
};

using WString = TString<wchar_t>;

/// A wide TString from UTF-8 (the wire's texts).
inline WString WStringFromUtf8(std::string_view utf8) { return WString(FromUtf8(utf8)); }

}  // namespace vexo
