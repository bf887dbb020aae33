/*
 * Converts between UTF-8 and wide text for both 2-byte and 4-byte wchar_t. With 2-byte wchar_t,
 * code points above U+FFFF become surrogate pairs. Bytes that cannot be decoded, and lone
 * surrogates, become U+FFFD.
 */
#include "platform/core/WideText.h"

#include <cstdint>

namespace vexo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Example: U+20AC is below 0x10000, so it becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendWide(std::wstring& out, char32_t c) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (c >= 0x10000) {
      c -= 0x10000;
      // Example: U+1F600 minus 0x10000 is 0xF600, which gives the pair D83D DE00.
      out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
      return;
    }
  }
  out.push_back(static_cast<wchar_t>(c));
}

}  // namespace

std::wstring FromUtf8(std::string_view utf8) {
  std::wstring out;
  // Each input byte yields at most one wide character, so this reservation is never outgrown.
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      ++p;
      continue;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
      // Reached for stray continuation bytes 0x80 to 0xBF and for bytes 0xF8 and up. Only that one
      // byte is consumed.
      AppendWide(out, kReplacement);
      ++p;
      continue;
    }
    int seen = 0;
    // Stops at the end of the input or at the first byte that is not a continuation.
    while (seen < extra && p + 1 + seen < end && (p[1 + seen] & 0xC0) == 0x80) {
      c = (c << 6) | (p[1 + seen] & 0x3F);
      ++seen;
    }
    if (seen < extra) {
      // A cut sequence: one replacement for it, and what follows is read
      // again on its own rather than lost.
      AppendWide(out, kReplacement);
      p += 1 + seen;
      continue;
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates. Example: C0 80 decodes to 0,
    // which is below 0x80. Only the lead byte is skipped, and then 80 gives a second U+FFFD.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      AppendWide(out, kReplacement);
      ++p;
      continue;
    }
    AppendWide(out, c);
    p += extra + 1;
  }
  return out;
}

std::string ToUtf8(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = static_cast<char32_t>(wide[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      // A high surrogate combines only with a low one that follows it. Otherwise it falls through
      // to the check below as a lone surrogate.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
        const char32_t low = static_cast<char32_t>(wide[i + 1]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    // Also catches 4-byte wchar_t values beyond U+10FFFF.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace vexo
