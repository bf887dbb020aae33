#pragma once
// What the program takes from the operating system: its own directory,
// profile (INI) files, a millisecond clock. One small module so the rest of
// the program stays portable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// Directory of the running executable.
std::filesystem::path ProgramDirectory();
/// Makes ProgramDirectory() answer dir (tests); an empty path restores it.
void OverrideProgramDirectory(const std::filesystem::path& dir);

/// Reads key in [section] of an INI file, like GetPrivateProfileString:
/// the default when the file, the section or the key is missing; at most
/// maxChars characters. Section and key names ignore ASCII case.
std::wstring ReadProfileString(const std::filesystem::path& file, const std::wstring& section,
                               const std::wstring& key, const std::wstring& fallback,
                               std::size_t maxChars);
/// Whether the key exists at all.
std::optional<std::wstring> FindProfileString(const std::filesystem::path& file,
                                              const std::wstring& section,
                                              const std::wstring& key);
/// Reads an integer like GetPrivateProfileInt: leading digits of the value
/// (an optional sign first), the default when the key is missing or its
/// value empty, 0 when the value does not start with a number.
int ReadProfileInt(const std::filesystem::path& file, const std::wstring& section,
                   const std::wstring& key, int fallback);

/// Milliseconds since an arbitrary start, wrapping at 2^32 like timeGetTime.
std::uint32_t MillisecondClock();

}  // namespace platform
