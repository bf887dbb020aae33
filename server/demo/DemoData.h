#pragma once
// A demo database with realistic, deterministic data for the last 90 days.

#include <cstdint>
#include <filesystem>
#include <string>

namespace orvane::server {

struct DemoOptions {
  /// Multiplies the number of players and rows; 1 gives 100,000 completed
  /// payments of real players in the last 90 days.
  int scale = 1;
  std::uint64_t seed = 20140305;
  /// An account to add with the data; none when empty. The command line adds
  /// accounts with `orvane-server account`, which reads the password from stdin.
  std::string accountName;
  std::string accountPassword;
  /// Last day of the data, as a day number; 0 means today.
  std::int64_t lastDay = 0;
};

struct DemoSummary {
  std::int64_t users = 0;
  std::int64_t payments = 0;
  std::int64_t rows = 0;
};

/// Creates the file, which must not exist yet. Throws on failure.
DemoSummary CreateDemoDatabase(const std::filesystem::path& file, const DemoOptions& options);

}  // namespace orvane::server
