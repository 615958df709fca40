#include "platform/settings/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/settings/MoveAside.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStoreVersion = 1;
constexpr int kBusyTimeoutMs = 2000;  // two copies of the program may share one store

// The program's application id goes into the header with the table, so a database of another
// program that happens to lie in the store's place is recognised and moved aside instead of
// being written into.
std::string CreateSchema(uint32_t applicationId) {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS settings (\n"
         "  key TEXT PRIMARY KEY NOT NULL,\n"
         "  type TEXT NOT NULL,\n"  // 'int', 'float' or 'string'
         "  value\n"              // no declared type: SQLite keeps each value's own storage class
         ") WITHOUT ROWID;"
         "PRAGMA application_id = " + std::to_string(static_cast<int32_t>(applicationId)) + ";"
         "PRAGMA user_version = " + std::to_string(kStoreVersion) + ";"
         "COMMIT;";
}

constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kLoad = "SELECT key, type, value FROM settings";

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Two sentences for the user, either of which may be empty.
std::string Join(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first + second;
  return first + "; " + second;
}

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

// What opening the file gave: a database ready for the store, or a message; `invalid` when
// the file is not a valid store (and may be moved aside) rather than out of reach.
struct Opened {
  Db db;
  bool invalid = false;
  std::string message;
  SqliteSettingsStore::Cause cause = SqliteSettingsStore::Cause::Other;
};

Opened Failure(std::string message) { return Opened{nullptr, false, std::move(message)}; }
Opened Invalid(std::string reason) { return Opened{nullptr, true, std::move(reason)}; }

// Damaged or foreign bytes, as opposed to a locked file, a full disk or a missing permission.
bool IsFileFault(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SqliteSettingsStore::Cause CauseOf(sqlite3* db) {
  return SqliteSettingsStore::CauseOf(sqlite3_extended_errcode(db), sqlite3_system_errno(db));
}

// SQLite's own words, or plainer ones where its words mislead: on a full disk it often cannot
// size its shared-memory file and says only "disk I/O error".
std::string Reason(sqlite3* db) {
  std::string plain = SqliteSettingsStore::Explain(CauseOf(db));
  return plain.empty() ? std::string(sqlite3_errmsg(db)) : plain;
}

// Cannot `what` the file because of what the last call on `db` met.
Opened Failure(sqlite3* db, const std::string& what) {
  Opened opened = Failure(what + ": " + Reason(db));
  opened.cause = CauseOf(db);
  return opened;
}

std::string CheckFolder(const fs::path& folder) {
  if (folder.empty()) return "no folder was given for the settings store";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot create the settings folder " + Quoted(folder) + ": " + ec.message();
  if (!fs::is_directory(folder, ec)) return "the settings folder " + Quoted(folder) + " is not a folder";
  // Permissions alone do not tell (root ignores them, a read-only mount does not show in
  // them): writing a file does.
  std::string probe = (folder / ".write-test-XXXXXX").string();
  int fd = mkstemp(probe.data());
  if (fd < 0 && (errno == ENOSPC || errno == EDQUOT)) return "";  // the store is read into memory
  if (fd < 0) return "cannot write in the settings folder " + Quoted(folder) + ": " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}

// Looks at the first bytes before SQLite touches the file: SQLite may write into a file it
// takes for its own (rolling back a journal), and a file that is not one stays untouched.
std::optional<Opened> CheckHead(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);  // a store linked from elsewhere is still the store
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) return Failure("cannot look at the settings file " + Quoted(path) + ": " + ec.message());
  if (status.type() != fs::file_type::regular) return Invalid("it is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure("cannot read the settings file " + Quoted(path) + ": " + std::strerror(errno));
  std::array<char, 16> head{};
  in.read(head.data(), head.size());
  std::streamsize got = in.gcount();
  if (got == 0) return std::nullopt;  // an empty file holds nothing to lose: it becomes the store
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminator
  if (got < static_cast<std::streamsize>(head.size()) || std::memcmp(head.data(), kMagic, head.size()) != 0)
    return Invalid("it is not an SQLite database");
  return std::nullopt;
}

// Runs a query that yields one integer.
int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      out = sqlite3_column_int64(st, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return rc;
}

// Tells a fresh file, one of ours, and one that is not a valid store apart. `fresh` is set
// for an empty database.
std::optional<Opened> Inspect(sqlite3* db, const fs::path& path, uint32_t applicationId, bool& fresh) {
  int64_t appId = 0, version = 0, objects = 0;
  int rc = QueryInt(db, "PRAGMA application_id", appId);
  if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
  if (IsFileFault(rc)) return Invalid(sqlite3_errmsg(db));
  if (rc != SQLITE_OK) return Failure(db, "cannot read the settings file " + Quoted(path));
  fresh = appId == 0 && version == 0 && objects == 0;
  if (fresh) return std::nullopt;
  if (appId != static_cast<int32_t>(applicationId)) return Invalid("it is a database of another program");
  if (version != kStoreVersion)
    return Invalid("it holds store version " + std::to_string(version) + ", this program reads version " +
                   std::to_string(kStoreVersion));
  std::string check;
  rc = QueryText(db, "PRAGMA quick_check", check);
  if (IsFileFault(rc)) return Invalid(sqlite3_errmsg(db));
  if (rc != SQLITE_OK) return Failure(db, "cannot read the settings file " + Quoted(path));
  if (check != "ok") return Invalid("it is damaged (" + check + ")");
  // Our version number over a table of another shape: the statements the store keeps say so.
  for (const char* sql : {kLoad, kUpsert, kDelete}) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return Invalid(std::string("its table of settings has another shape: ") + sqlite3_errmsg(db));
  }
  return std::nullopt;
}

Opened OpenDatabase(const fs::path& path, uint32_t applicationId) {
  if (auto bad = CheckHead(path)) return std::move(*bad);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK && raw) return Failure(raw, "cannot open the settings file " + Quoted(path));
  if (rc != SQLITE_OK) return Failure("cannot open the settings file " + Quoted(path) + ": " + sqlite3_errstr(rc));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  bool fresh = false;
  if (auto bad = Inspect(raw, path, applicationId, fresh)) return std::move(*bad);

  // Only now that the file is known to be ours (or empty) may its header change.
  std::string mode;
  rc = QueryText(raw, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return Failure(raw, "cannot write the settings file " + Quoted(path));
  if (mode != "wal") Log::Warning("settings: " + path.string() + " cannot use write-ahead logging; it uses " + mode);
  sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (fresh && sqlite3_exec(raw, CreateSchema(applicationId).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    Opened failed = Failure(raw, "cannot create the settings store " + Quoted(path));
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed;
  }
  return Opened{std::move(db), false, ""};
}

// A path as an SQLite URI path: '?', '#' and '%' would end or escape it.
std::string UriPath(const fs::path& path) {
  std::string out;
  for (char c : path.string()) {
    if (c == '?' || c == '#' || c == '%') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

// The file as it lies, read without writing a byte beside it: no lock, no shared memory, no
// log. Sets in a log left by a crash are not replayed, so those few are missing from it.
// `fresh` is set for an empty database, which holds nothing to read.
Opened OpenSnapshot(const fs::path& path, uint32_t applicationId, bool& fresh) {
  if (auto bad = CheckHead(path)) return std::move(*bad);
  sqlite3* raw = nullptr;
  std::string uri = "file:" + UriPath(path) + "?immutable=1";
  int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK && raw) return Failure(raw, "cannot open the settings file " + Quoted(path));
  if (rc != SQLITE_OK) return Failure("cannot open the settings file " + Quoted(path) + ": " + sqlite3_errstr(rc));
  sqlite3_extended_result_codes(raw, 1);
  if (auto bad = Inspect(raw, path, applicationId, fresh)) return std::move(*bad);
  return Opened{std::move(db), false, ""};
}

}  // namespace

SqliteSettingsStore::Cause SqliteSettingsStore::CauseOf(int extendedResultCode, int systemError) {
  int primary = extendedResultCode & 0xff;
  if (primary == SQLITE_FULL) return Cause::DiskFull;
  if (primary == SQLITE_READONLY) return Cause::ReadOnly;
  // A failed system call says more than SQLite's "disk I/O error" or "unable to open".
  if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
    if (systemError == ENOSPC || systemError == EDQUOT) return Cause::DiskFull;
    if (systemError == EROFS) return Cause::ReadOnly;
  }
  return Cause::Other;
}

std::string SqliteSettingsStore::Explain(Cause cause) {
  switch (cause) {
    case Cause::DiskFull: return "the disk is full";
    case Cause::ReadOnly: return "the file is read-only";
    case Cause::Other: break;
  }
  return "";
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const fs::path& folder, uint32_t applicationId) {
  OpenResult result;
  if (std::string error = CheckFolder(folder); !error.empty()) {
    result.error = error;
    return result;
  }
  const fs::path path = folder / kFileName;
  // A second try follows a move; a third one a move by another copy of the game.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Opened opened = OpenDatabase(path, applicationId);
    if (opened.db) {
      // SQLite opens a file it may not write for reading, and says so only at the first set.
      bool readOnly = sqlite3_db_readonly(opened.db.get(), "main") == 1;
      std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, opened.db.release()));
      opened.message = store->Start(opened.invalid);
      if (opened.message.empty()) {
        if (readOnly) {
          store->StopWriting();
          result.notice = Join(result.notice, "the settings file " + Quoted(path) +
                                                  " is read-only: the stored settings were read, and changes hold "
                                                  "only until the game closes");
        }
        result.store = std::move(store);
        return result;
      }
      opened.cause = ::CauseOf(store->db_);
    }
    if (!opened.invalid && opened.cause != Cause::Other)
      return ReadIntoMemory(path, applicationId, opened.cause, std::move(result));
    if (!opened.invalid || !result.movedTo.empty()) {
      result.error = opened.invalid ? "the fresh settings file " + Quoted(path) + " is not usable: " + opened.message
                                    : opened.message;
      return result;
    }
    Moved moved = MoveAside(path);
    if (moved.gone) continue;
    if (!moved.error.empty()) {
      result.error = "the settings file " + Quoted(path) + " is not a valid store (" + opened.message + ") and " +
                     (moved.to.empty() ? "could not be moved aside: " : "was moved to " + Quoted(moved.to) + ", but ") +
                     moved.error;
      return result;
    }
    result.movedTo = moved.to;
    result.notice = "the settings file " + Quoted(path) + " was not a valid store (" + opened.message +
                    "); it was moved to " + Quoted(moved.to) + " and a fresh store was started";
  }
  result.error = "the settings file " + Quoted(path) + " keeps changing under this program";
  return result;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::ReadIntoMemory(const fs::path& path, uint32_t applicationId,
                                                                    Cause cause, OpenResult result) {
  const std::string problem = cause == Cause::DiskFull
                                  ? "the disk holding the settings file " + Quoted(path) + " is full"
                                  : "the settings file " + Quoted(path) + " cannot be written (" + Explain(cause) + ")";
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, nullptr));
  bool fresh = true;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    Opened opened = OpenSnapshot(path, applicationId, fresh);
    if (!opened.db) {
      result.error = problem + ", and the stored settings cannot be read: " + opened.message;
      return result;
    }
    store->db_ = opened.db.release();
    bool invalid = false;
    std::string error = fresh ? "" : store->LoadAll(invalid);
    store->StopWriting();
    if (!error.empty()) {
      result.error = problem + ", and the stored settings cannot be read: " + error;
      return result;
    }
  }
  result.notice = Join(result.notice, problem + (fresh ? ": the game starts with no stored settings"
                                                      : ": the stored settings were read") +
                                          ", and changes hold only until the game closes");
  result.store = std::move(store);
  return result;
}

SqliteSettingsStore::SqliteSettingsStore(fs::path path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  sqlite3_close_v2(db_);
}

std::string SqliteSettingsStore::Start(bool& invalid) {
  const std::array<std::pair<const char*, sqlite3_stmt**>, 3> kept = {
      {{kUpsert, &upsert_}, {kDelete, &delete_}, {kDeleteAll, &deleteAll_}}};
  for (auto [sql, statement] : kept) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) {
      invalid = IsFileFault(rc);
      return invalid ? std::string(sqlite3_errmsg(db_)) : "cannot use the settings file " + Quoted(path_) + ": " + Reason(db_);
    }
  }
  return LoadAll(invalid);
}

std::string SqliteSettingsStore::LoadAll(bool& invalid) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, kLoad, -1, &st, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) break;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    std::string type(reinterpret_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
    int storage = sqlite3_column_type(st, 2);
    if (type == "int" && storage == SQLITE_INTEGER && sqlite3_column_int64(st, 2) >= INT_MIN &&
        sqlite3_column_int64(st, 2) <= INT_MAX) {
      Load(std::move(key), Value(static_cast<int>(sqlite3_column_int64(st, 2))));
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      Load(std::move(key), Value(static_cast<float>(sqlite3_column_double(st, 2))));
    } else if (type == "float" && storage == SQLITE_NULL) {
      Load(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));  // SQLite keeps NaN as NULL
    } else if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      const void* bytes = sqlite3_column_blob(st, 2);
      Load(std::move(key), Value(std::string(static_cast<const char*>(bytes), sqlite3_column_bytes(st, 2))));
    } else {
      // Left in the file untouched: a later set of the key replaces it.
      Log::Warning("settings: " + path_.string() + ": key '" + key + "' has type '" + type +
                   "' with a value that does not fit it (expected an int, a float or a string); it reads as unset");
    }
  }
  sqlite3_finalize(st);
  if (rc == SQLITE_DONE) return "";
  invalid = IsFileFault(rc);
  return invalid ? std::string(sqlite3_errmsg(db_)) : "cannot read the settings file " + Quoted(path_) + ": " + Reason(db_);
}

void SqliteSettingsStore::StopWriting() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteSettingsStore::Persist(std::string_view key, const Value& value) {
  if (!db_) return;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(upsert_, 3, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  if (std::string error = Run(upsert_); !error.empty()) Failed("save '" + std::string(key) + "'", error);
}

void SqliteSettingsStore::PersistDelete(std::string_view key) {
  if (!db_) return;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (std::string error = Run(delete_); !error.empty()) Failed("delete '" + std::string(key) + "'", error);
}

void SqliteSettingsStore::PersistDeleteAll() {
  if (!db_) return;
  if (std::string error = Run(deleteAll_); !error.empty()) Failed("delete every setting", error);
}

std::string SqliteSettingsStore::Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  std::string error = rc == SQLITE_DONE ? "" : Reason(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return error;
}

void SqliteSettingsStore::Failed(std::string_view what, std::string_view error) {
  ++failedWrites_;
  Log::Error("settings: could not " + std::string(what) + " in " + path_.string() + " (" + std::string(error) +
             "); the change holds only until the game closes");
}
