/*
 * Formats wide text into an FString through a scratch buffer that grows until the whole output
 * fits. It also defines the shared empty string.
 */
#include "platform/core/FString.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

namespace Karvel {

const FString GEmptyString;

FString& FString::Format(const wchar_t* format, ...) {
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list args;
    // The list is started again on every pass because vswprintf uses it up.
    va_start(args, format);
    const int written = std::vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    // vswprintf returns a negative value when the output does not fit, so a negative result means
    // the buffer is too small.
    if (written >= 0 && static_cast<std::size_t>(written) < buffer.size()) {
      m_text.assign(buffer.data(), static_cast<std::size_t>(written));
      return *this;
    }
    // Sizes go 256, 1,024 and so on up to 4,194,304 wide characters. When even that fails, the
    // text is left empty.
    if (buffer.size() > (1u << 20)) {  // a format that never fits: keep what we have
      m_text.clear();
      return *this;
    }
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace Karvel
