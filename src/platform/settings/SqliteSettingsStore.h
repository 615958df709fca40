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
    // When the file in the store's place was not a valid store: where it was moved.
    std::filesystem::path movedTo;
    // A sentence for the user about what the store found, said once at start: the file was
    // moved aside, or the store cannot be written and works in memory. Empty otherwise.
    std::string notice;
  };

  // Why a store cannot be written, as far as the store acts on it.
  enum class Cause { Other, DiskFull, ReadOnly };
  // From SQLite's extended result code and the system's error of the call that failed.
  static Cause CauseOf(int extendedResultCode, int systemError);
  // The cause in the user's words ("the disk is full"); empty for Other.
  static std::string Explain(Cause cause);

  // Opens (creating when needed) `folder`/settings.db. A file there that is not a valid store
  // is never overwritten or deleted: it is moved aside to a unique name beside it and a fresh
  // store starts. A store that cannot be written (a full disk, a read-only file) is read
  // into memory when it can be, and works there: the notice says so. `applicationId` marks
  // the file as the program's own in SQLite's header; a database with another is not a store.
  static OpenResult Open(const std::filesystem::path& folder, uint32_t applicationId);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // False when the store works in memory only, as the notice at its opening said.
  bool writesThrough() const { return db_ != nullptr; }
  // Changes that could not be written (the disk filled up, the file went): logged with their
  // key, and kept in memory only, so the game goes on.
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
  // Closes the file: from now on changes are kept in memory only.
  void StopWriting();
  // The store read from the file as it lies, into memory, for a file that cannot be written.
  static OpenResult ReadIntoMemory(const std::filesystem::path& path, uint32_t applicationId, Cause cause,
                                   OpenResult result);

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
