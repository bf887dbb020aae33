// The platform seam: profile reading with the rules of the Windows profile
// calls, the program directory and the millisecond clock.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/system/ProgramEnvironment.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own scratch directory under the system temp path, named after the test,
// emptied before use and removed afterwards.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("kelvoro_ini_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears leftovers from an earlier run that did not reach TearDown.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // Writes the bytes in binary mode, so CR LF, marks and stray bytes reach the reader unchanged,
  // and returns the file's path.
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = m_dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path m_dir;
};

// Reads the IP key with an empty default and a limit of 511 characters.
std::wstring ReadIp(const fs::path& file) {
  return platform::ReadProfileString(file, L"OrvaneServer", L"IP", L"", 511);
}
// Reads the PORT key with 0 as the default.
int ReadPort(const fs::path& file) {
  return platform::ReadProfileInt(file, L"OrvaneServer", L"PORT", 0);
}

}  // namespace

TEST_F(ProfileTest, ServerAddressAndPort) {
  struct Case {
    const char* name;
    std::string content;
    std::wstring ip;
    int port;
  } cases[] = {
      {"plain", "[OrvaneServer]\nIP=127.0.0.1\nPORT=8001\n", L"127.0.0.1", 8001},
      {"CR LF and blanks", "[OrvaneServer]\r\n  IP = 10.0.0.5 \r\nPORT = 9000\r\n", L"10.0.0.5",
       9000},
      {"names ignore case", "[orvaneserver]\nip=::1\nport=7\n", L"::1", 7},
      {"UTF-8 mark", "\xEF\xBB\xBF[OrvaneServer]\nIP=localhost\nPORT=1\n", L"localhost", 1},
      {"quoted value", "[OrvaneServer]\nIP=\"stats.example\"\n", L"stats.example", 0},
      {"PORT missing", "[OrvaneServer]\nIP=127.0.0.1\n", L"127.0.0.1", 0},
      {"IP missing", "[OrvaneServer]\nPORT=8001\n", L"", 8001},
      {"section missing", "[Other]\nIP=127.0.0.1\nPORT=8001\n", L"", 0},
      {"keys outside the section", "IP=1.2.3.4\n[OrvaneServer]\n[Next]\nPORT=5\n", L"", 0},
      {"comments", "; IP=1.1.1.1\n[OrvaneServer]\n# PORT=3\nIP=2.2.2.2\n", L"2.2.2.2", 0},
      {"first of two keys wins", "[OrvaneServer]\nIP=first\nIP=second\n", L"first", 0},
      {"empty file", "", L"", 0},
      {"not text", std::string("\0\xff\xfe[", 4), L"", 0},
      {"Chinese host", "[OrvaneServer]\nIP=统计服务器\n", L"统计服务器", 0},
  };
  // Every case rewrites the same file, so no case sees another's content.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Write("servers.ini", c.content);
    EXPECT_EQ(ReadIp(file), c.ip);
    EXPECT_EQ(ReadPort(file), c.port);
  }
}

// A missing file, or a directory in its place, gives the caller's default for text and integers
// alike, and FindProfileString reports the key as absent.
TEST_F(ProfileTest, MissingFileGivesTheDefaults) {
  const fs::path missing = m_dir / "servers.ini";
  EXPECT_EQ(ReadIp(missing), L"");
  EXPECT_EQ(ReadPort(missing), 0);
  EXPECT_EQ(platform::ReadProfileString(missing, L"OrvaneServer", L"IP", L"fallback", 511),
            L"fallback");
  EXPECT_EQ(platform::ReadProfileInt(missing, L"OrvaneServer", L"PORT", 42), 42);
  EXPECT_FALSE(platform::FindProfileString(missing, L"OrvaneServer", L"IP"));
  EXPECT_EQ(ReadIp(m_dir), L"");  // a directory is no file either
}

// The last argument caps the returned text: 600 characters of host come back as 511 under the
// usual limit and whole under a limit of 600.
TEST_F(ProfileTest, TextIsCutAtTheLimit) {
  const std::string longHost(600, 'h');
  const fs::path file = Write("servers.ini", "[OrvaneServer]\nIP=" + longHost + "\n");
  EXPECT_EQ(ReadIp(file), std::wstring(511, L'h'));
  EXPECT_EQ(platform::ReadProfileString(file, L"OrvaneServer", L"IP", L"", 600).size(), 600u);
  // The cap applies to the default too: a 20-character default comes back as 5 characters when the
  // key is missing.
  EXPECT_EQ(
      platform::ReadProfileString(file, L"OrvaneServer", L"missing", std::wstring(20, L'd'), 5),
      L"ddddd");
  // A value of exactly 511 characters is kept whole, so the cap is inclusive.
  const fs::path exact = Write("exact.ini", "[OrvaneServer]\nIP=" + std::string(511, 'x') + "\n");
  EXPECT_EQ(ReadIp(exact).size(), 511u);
}

// A sign and the leading digits are read and trailing text is dropped, so "12abc" gives 12. A
// value with no digits gives 0, while an empty or blank value gives the default of 99.
TEST_F(ProfileTest, IntegerValues) {
  struct Case {
    const char* value;
    int expected;
  } cases[] = {
      {"8001", 8001}, {"+12", 12},      {"-5", -5},
      {"12abc", 12},  {"abc", 0},       {"", 99},
      {"0", 0},       {"65535", 65535}, {"2147483647", 2147483647},
      {" 42 ", 42},   {"   ", 99},
  };
  for (const auto& c : cases) {
    const fs::path file =
        Write("servers.ini", std::string("[OrvaneServer]\nPORT=") + c.value + "\n");
    EXPECT_EQ(platform::ReadProfileInt(file, L"OrvaneServer", L"PORT", 99), c.expected)
        << '"' << c.value << '"';
  }
}

// ProgramDirectory normally names the directory of the running test executable; an override
// replaces it until an empty path restores the real one.
TEST(ProgramEnvironment, ProgramDirectoryIsTheExecutablesAndCanBeOverridden) {
  const fs::path real = platform::ProgramDirectory();
  // The test binary is expected to be named platform_tests, so its own directory must contain it.
  EXPECT_TRUE(fs::exists(real / "platform_tests")) << real;

  platform::OverrideProgramDirectory("/tmp/kelvoro-elsewhere/bin");
  // Two levels up from the overridden /tmp/kelvoro-elsewhere/bin is /tmp, so the check below
  // expects /tmp/servers.ini.
  EXPECT_EQ(platform::ProgramDirectory(), fs::path("/tmp/kelvoro-elsewhere/bin"));
  // servers.ini is looked up two levels above the program.
  EXPECT_EQ((platform::ProgramDirectory() / ".." / ".." / "servers.ini").lexically_normal(),
            fs::path("/tmp/servers.ini"));
  // An empty path drops the override, so later tests see the real directory again.
  platform::OverrideProgramDirectory({});
  EXPECT_EQ(platform::ProgramDirectory(), real);
}

TEST(ProgramEnvironment, MillisecondClockAdvancesWithTime) {
  const std::uint32_t start = platform::MillisecondClock();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Unsigned difference, so a wrap at 2^32 between the two reads is harmless.
  const std::uint32_t elapsed = platform::MillisecondClock() - start;
  // The lower bound sits one millisecond under the sleep to allow for readings in whole
  // milliseconds; the upper bound leaves room for a slow machine but still catches a clock that
  // jumps.
  EXPECT_GE(elapsed, 29u);
  EXPECT_LT(elapsed, 2000u);
}
