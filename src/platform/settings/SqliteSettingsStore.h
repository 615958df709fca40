#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/settings/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The settings store kept between launches: one SQLite file in a folder. Every value is loaded
// into memory when the store opens, so reads never touch the disk; every change is written
// through at once as its own committed transaction, so a killed process loses nothing that was
// set. WAL with synchronous=NORMAL keeps a set cheap; only a power cut can undo the last sets.
class SqliteSettingsStore final : public SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.db";

  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;  // empty when the store could not be opened
    std::string error;                           // why not, when `store` is empty
    // When the file in the store's place was not a valid store: where it was moved, and a
    // sentence for the user saying so. Both empty otherwise.
    std::filesystem::path movedTo;
    std::string notice;
  };

  // Opens (creating when needed) `folder`/settings.db. A file there that is not a valid store
  // is never overwritten or deleted: it is moved aside to a unique name beside it and a fresh
  // store starts.
  static OpenResult Open(const std::filesystem::path& folder);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Changes that could not be written (disk full, file gone): logged with their key, and kept
  // in memory only, so the game goes on.
  uint64_t failedWrites() const { return failedWrites_; }

 protected:
  void Persist(std::string_view key, const Value& value) override;
  void PersistDelete(std::string_view key) override;
  void PersistDeleteAll() override;

 private:
  SqliteSettingsStore(std::filesystem::path path, sqlite3* db);

  // Prepares the statements kept for writing and loads every value. Returns an error, or ""
  // on success; `invalid` tells whether the file itself is at fault (a table of another shape,
  // damaged pages) rather than the system.
  std::string Start(bool& invalid);
  std::string LoadAll(bool& invalid);

  // Runs a kept statement once and readies it for the next time; returns SQLite's error, or "".
  std::string Run(sqlite3_stmt* statement);
  void Failed(std::string_view what, std::string_view error);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  uint64_t failedWrites_ = 0;
};
