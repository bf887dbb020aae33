#pragma once
// SQLite engine of the storage interface: a pool of connections to one file,
// each with its own cache of prepared statements.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "server/storage/Database.h"

namespace orvane::server {

class SqliteDatabase : public Database {
 public:
  enum class OpenMode { kExisting, kCreate };

  /// Opens (or creates) the file and brings its schema to the current
  /// version. Throws DatabaseError with a one-line reason on failure.
  static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, OpenMode mode);

  SqliteDatabase(std::filesystem::path file, OpenMode mode);
  Lease Acquire() override;

 protected:
  void Release(std::unique_ptr<SqlConnection> connection) override;

 private:
  std::unique_ptr<SqlConnection> Connect() const;

  std::filesystem::path m_file;
  OpenMode m_mode;
  std::mutex m_mutex;
  std::vector<std::unique_ptr<SqlConnection>> m_idle;
};

}  // namespace orvane::server
