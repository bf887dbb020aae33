#pragma once
// Conversions between the wide texts the program works with and the UTF-8
// texts of the wire and of files.

#include <string>
#include <string_view>

namespace vexo {

/// UTF-8 to wide text; invalid sequences become U+FFFD.
std::wstring FromUtf8(std::string_view utf8);
/// Wide text to UTF-8; lone surrogates become U+FFFD.
std::string ToUtf8(std::wstring_view wide);

}  // namespace vexo
