/*
 * Gives the program's directory, reads keys from INI-style profile files, and supplies a wrapping
 * millisecond clock. ProgramDirectory checks a mutex-guarded override first and otherwise falls
 * back to the executable's parent directory. FindProfileString decodes the whole file as UTF-8 and
 * scans it line by line, tracking whether the current section matches, and returns the first
 * matching key's trimmed value. ReadProfileString and ReadProfileInt are built on it, so each call
 * reads the file again.
 */
#include "platform/system/ProgramEnvironment.h"

#include <chrono>
#include <cwctype>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/WideText.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace platform {
namespace {

// Guards g_overrideDirectory, because OverrideProgramDirectory may set it from one thread while
// ProgramDirectory reads it from another.
std::mutex g_directoryMutex;
std::filesystem::path g_overrideDirectory;

std::filesystem::path ExecutablePath() {
#if defined(_WIN32)
  // 32768 wide characters is the longest extended-length path Windows accepts.
  wchar_t buffer[32768];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
  return std::filesystem::path(std::wstring(buffer, length));
#else
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  // When /proc/self/exe cannot be read, the fallback is a name in the current directory, so
  // ProgramDirectory then answers the working directory.
  if (error) return std::filesystem::current_path() / "kelvoro";
  return path;
#endif
}

// Strips leading and trailing characters that iswspace accepts; on an all-blank line the two
// indices meet and the result is empty.
std::wstring Trim(const std::wstring& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::iswspace(text[begin])) ++begin;
  while (end > begin && std::iswspace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Compares after towlower on each character, so names that differ only in case match; strings of
// different lengths never match.
bool SameNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path ProgramDirectory() {
  {
    std::lock_guard lock(g_directoryMutex);
    // The lock is released before ExecutablePath runs, so the path lookup does not hold up other
    // callers.
    if (!g_overrideDirectory.empty()) return g_overrideDirectory;
  }
  return ExecutablePath().parent_path();
}

void OverrideProgramDirectory(const std::filesystem::path& dir) {
  std::lock_guard lock(g_directoryMutex);
  g_overrideDirectory = dir;
}

std::optional<std::wstring> FindProfileString(const std::filesystem::path& file,
                                              const std::wstring& section,
                                              const std::wstring& key) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream content;
  content << in.rdbuf();
  std::string bytes = content.str();
  // Removes a UTF-8 byte order mark so it does not become part of the first line and hide a
  // section header there.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  std::wistringstream lines(vexo::FromUtf8(bytes));
  std::wstring line;
  bool inSection = false;
  while (std::getline(lines, line)) {
    line = Trim(line);
    // Only whole lines starting with ; or # are comments; text after a value on the same line
    // stays part of the value.
    if (line.empty() || line[0] == L';' || line[0] == L'#') continue;
    if (line.front() == L'[') {
      const auto close = line.find(L']');
      // A header with no closing bracket leaves the following keys outside any section until the
      // next valid header. For example, "[ Net ]" matches section "net" after trimming and case
      // folding.
      inSection =
          close != std::wstring::npos && SameNoCase(Trim(line.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    const auto equals = line.find(L'=');
    if (equals == std::wstring::npos) continue;
    // The first matching key in the section wins, because the function returns at once; later
    // duplicates of it are never reached.
    if (!SameNoCase(Trim(line.substr(0, equals)), key)) continue;
    std::wstring value = Trim(line.substr(equals + 1));
    // Strips one pair of matching quotes: "a b" becomes a b, while a value opening with " and
    // ending with ' keeps both marks.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  return std::nullopt;
}

std::wstring ReadProfileString(const std::filesystem::path& file, const std::wstring& section,
                               const std::wstring& key, const std::wstring& fallback,
                               std::size_t maxChars) {
  std::wstring value = FindProfileString(file, section, key).value_or(fallback);
  // Cuts the value to maxChars characters; maxChars 0 yields an empty string even for a key that
  // was found.
  if (value.size() > maxChars) value.resize(maxChars);
  return value;
}

int ReadProfileInt(const std::filesystem::path& file, const std::wstring& section,
                   const std::wstring& key, int fallback) {
  const auto value = FindProfileString(file, section, key);
  // GetPrivateProfileInt answers the default for an empty value too.
  if (!value || value->empty()) return fallback;
  long long number = 0;
  std::size_t i = 0;
  bool negative = false;
  if (i < value->size() && ((*value)[i] == L'-' || (*value)[i] == L'+')) {
    negative = (*value)[i] == L'-';
    ++i;
  }
  // Only leading digits count: "42abc" gives 42, while "abc" and a lone "-" both give 0.
  for (; i < value->size() && std::iswdigit((*value)[i]); ++i) {
    number = number * 10 + ((*value)[i] - L'0');
    // Stopping once the total passes 0xFFFFFFFF keeps number within long long for a digit string
    // of any length.
    if (number > 0xFFFFFFFFll) break;
  }
  return static_cast<int>(negative ? -number : number);
}

std::uint32_t MillisecondClock() {
  using namespace std::chrono;
  // Only the low 32 bits of the steady_clock count are kept, so the value wraps every 2^32 ms,
  // about 49.7 days; compare readings by unsigned difference.
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace platform
