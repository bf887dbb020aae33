/*
 * Reads the frame rate out of a monitor's information text and judges the monitor by it.
 * JudgeMonitor splits the text into comma parts and splits each part at colons. It keeps the parts
 * whose key is FPS and parses their values with ReadCFloat. ReadCFloat behaves like strtof without
 * its locale: it skips C white space and one sign, strips a hex prefix and hands the rest to
 * std::from_chars.
 */
#include "ui/panels/MonitorStatus.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "app/WireText.h"

namespace {

constexpr float kHealthyFps = 100.0f;

/// Splits at every separator; an empty piece between two separators counts,
/// an empty last piece does not.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // Example: "a,,b," gives "a", "", "b". Split at ':', "fps:" gives only "fps", so such a part has
  // too few pieces to count.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      if (start < text.size()) pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

bool IsFpsKey(std::string_view key) {
  constexpr std::string_view kFps = "fps";
  if (key.size() != kFps.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    // The length check above already rejects keys with surrounding spaces such as " fps"; only
    // letter case is ignored here.
    if (std::tolower(static_cast<unsigned char>(key[i])) != kFps[i]) return false;
  }
  return true;
}

// These are the six characters std::isspace accepts in the C locale, listed here so the user's
// locale cannot change them.
bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool StartsHex(std::string_view text) {
  return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
         (std::isxdigit(static_cast<unsigned char>(text[2])) || text[2] == '.');
}

/// Whether an out-of-range number is too large (rather than too small):
/// its exponent, after the mantissa, has no minus sign.
bool OverflowsUp(std::string_view number, bool hex) {
  const std::size_t exponent = number.find_first_of(hex ? "pP" : "eE");
  return exponent == std::string_view::npos || exponent + 1 >= number.size() ||
         number[exponent + 1] != '-';
}

}  // namespace

float ReadCFloat(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsCSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  std::string_view number = text.substr(at);
  // A second sign is no number to the C library.
  if (!number.empty() && number[0] == '-') return 0.0f;
  const bool hex = StartsHex(number);
  // std::from_chars with chars_format::hex takes no "0x" prefix, so the prefix is removed here.
  if (hex) number.remove_prefix(2);
  float value = 0.0f;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value,
                      hex ? std::chars_format::hex : std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // On out-of-range the end pointer still covers the whole matched number, so its exponent
    // decides. "1e50" becomes infinity and "1e-50" becomes 0, and a leading minus then turns these
    // into -infinity or -0.
    value = OverflowsUp(std::string_view(number.data(), static_cast<std::size_t>(
                                                           end - number.data())),
                        hex)
                ? std::numeric_limits<float>::infinity()
                : 0.0f;
  } else if (error != std::errc()) {
    // "0x" without hex digits still reads its 0.
    value = 0.0f;
  }
  return negative ? -value : value;
}

MonitorStatus JudgeMonitor(std::string_view information, bool errorFlag) {
  if (errorFlag) return {L"不正常", wxString()};
  // The result starts healthy with the whole text, and each FPS part found overwrites both fields.
  // So "cpu:3,FPS:99.5,fps:120" ends healthy showing "fps:120", while "cpu:3,FPS:99.5" ends
  // unhealthy showing "FPS:99.5".
  MonitorStatus result{L"正常", FromWire(std::string(information))};
  for (std::string_view part : Split(information, ',')) {
    const std::vector<std::string_view> pieces = Split(part, ':');
    if (pieces.size() < 2 || !IsFpsKey(pieces[0])) continue;
    const float fps = ReadCFloat(pieces[1]);
    result.status = fps >= kHealthyFps ? L"正常" : L"不正常";
    result.information = FromWire(std::string(part));
  }
  return result;
}
