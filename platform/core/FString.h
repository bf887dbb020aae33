#pragma once
// Karvel::FString: the core library's wide string.

#include <string>
#include <string_view>

namespace Karvel {

class FString {
 public:
  FString() = default;
  FString(const wchar_t* text) : m_text(text ? text : L"") {}  // NOLINT: implicit by design
  FString(std::wstring text) : m_text(std::move(text)) {}     // NOLINT

  FString& operator+=(const wchar_t* text) {
    m_text += text ? text : L"";
    return *this;
  }
  /// printf-style formatting into this string.
  FString& Format(const wchar_t* format, ...);
  const wchar_t* GetBuffer() const { return m_text.c_str(); }
  const std::wstring& str() const { return m_text; }
  bool operator==(const FString& other) const { return m_text == other.m_text; }

 private:
  std::wstring m_text;
};

/// The shared empty text used to initialise strings.
extern const FString GEmptyString;

}  // namespace Karvel
