/*
 * Reads each of the three server addresses from servers.ini on first use and keeps it. Later edits
 * to the file are seen only after ReloadServerAddresses clears the cache.
 */
#include "app/ServerAddresses.h"

#include <array>
#include <optional>

#include "platform/system/ProgramEnvironment.h"

namespace {

constexpr wchar_t kSection[] = L"OrvaneServer";
constexpr wchar_t kDefaultAddress[] = L"127.0.0.1";
constexpr std::size_t kMaxHostChars = 511;

std::array<std::optional<vexo::WString>, 3> g_addresses;

const vexo::WString& Address(int index) {
  // index 0 to 2 selects the key ServerAddress1 to ServerAddress3, and a missing key gives
  // loopback. The returned reference stays valid until a reload resets its slot.
  auto& slot = g_addresses[static_cast<std::size_t>(index)];
  if (!slot) {
    const std::wstring key = L"ServerAddress" + std::to_wstring(index + 1);
    slot = vexo::WString(platform::ReadProfileString(ServerListFile(), kSection, key,
                                                     kDefaultAddress, kMaxHostChars));
  }
  return *slot;
}

}  // namespace

std::filesystem::path ServerListFile() {
  return platform::ProgramDirectory() / ".." / ".." / "servers.ini";
}

const vexo::WString& ServerAddress1() { return Address(0); }
const vexo::WString& ServerAddress2() { return Address(1); }
const vexo::WString& ServerAddress3() { return Address(2); }

void ReloadServerAddresses() {
  for (auto& slot : g_addresses) slot.reset();
}
