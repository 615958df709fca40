/*
 * Checks that settings keep their values and types across launches, kills, foreign or damaged
 * files, and disks that refuse writes, and that each problem is reported in words. The usual path
 * is to open a store in a temporary folder, write, drop the store so that the file closes, and
 * open it again to read what a later launch would see. Raw bytes and direct SQL prepare the files
 * a store did not write itself. Tests that need mounts of their own run in a forked child, which
 * sends its findings through a pipe, since assertions failing in a child would not reach the
 * parent's test result.
 */
#include "platform/settings/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {

// The mark the tests' stores carry in their header.
constexpr uint32_t kMark = 0x54455354;  // "TEST"

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  // mkdtemp writes the chosen name over the X's, so it needs the string's own mutable buffer. An
  // unset or empty TMPDIR falls back to /tmp.
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/skyfray-settings-XXXXXX";
    path_ = mkdtemp(pattern.data());
  }
  // Entries cannot be deleted from a folder without write permission, so the owner's rights come
  // back first. The error_code overloads keep the destructor from throwing.
  ~TempFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Collects log lines while alive.
class LogCapture {
 public:
  // The sink holds this object's address, so it must be taken out again before the object dies;
  // the destructor does so by putting back the sink that SetSink returned.
  LogCapture() {
    previous_ = Log::SetSink([this](Log::Level, std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  std::string All() const {
    std::string all;
    for (const auto& line : lines_) all += line + "\n";
    return all;
  }

 private:
  Log::Sink previous_;
  std::vector<std::string> lines_;
};

// A missing file gives an empty string, just as an empty file does. TryStore relies on that where
// no store exists yet.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a database file directly, as another program (or an older file) would have.
void RunSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which is how the foreign databases below come into being.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // SQLite allocates the message and the caller frees it; freeing null does nothing.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Also fails the test when the file was moved aside, so a reopen cannot pass with a fresh store in
// place of the old one. After a failed open the result is null, which the caller's ASSERT_TRUE
// turns into an end of the test.
std::unique_ptr<SqliteSettingsStore> OpenOrFail(const fs::path& folder) {
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder, kMark);
  EXPECT_TRUE(opened.store) << opened.error;
  EXPECT_TRUE(opened.movedTo.empty()) << opened.notice;
  return std::move(opened.store);
}

// The store's meaning, checked on the in-memory store and on the SQLite one; for the latter
// every check is repeated after closing and reopening the file.
enum class Kind { Memory, Sqlite };

class StoreSemantics : public testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    if (GetParam() == Kind::Memory)
      store_ = std::make_unique<SettingsStore>();
    else
      store_ = OpenOrFail(folder_.path());
    ASSERT_TRUE(store_);
  }
  SettingsStore& store() { return *store_; }
  // Checks now and, for the file, once more as a later launch sees it.
  template <class Check>
  void CheckNowAndAfterReopen(Check check) {
    {
      SCOPED_TRACE("in memory");
      check(store());
    }
    if (GetParam() == Kind::Memory) return;
    // Closes the file before it is opened again, so the second check reads what was stored and not
    // the old object's memory. References taken from store() earlier are dangling from here on.
    store_.reset();
    store_ = OpenOrFail(folder_.path());
    ASSERT_TRUE(store_);
    SCOPED_TRACE("after reopening");
    check(store());
  }

 private:
  TempFolder folder_;
  std::unique_ptr<SettingsStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Stores, StoreSemantics, testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Sqlite"; });

TEST_P(StoreSemantics, ValuesKeepTheirTypeAndAnotherTypeReadsAsTheDefault) {
  // The length is given because a string built from the literal alone would stop at the zero byte.
  const std::string nul("a\0b", 3);
  // Longer than SQLite's largest page of 65,536 bytes, so the value must spread over several
  // pages.
  const std::string longText(100000, 'x');
  SettingsStore& s = store();
  s.SetInt("Coins", 500);
  s.SetInt("min", std::numeric_limits<int>::min());
  s.SetInt("max", std::numeric_limits<int>::max());
  s.SetFloat("Music", 0.1f);
  s.SetFloat("whole", 3.0f);  // must stay a float, not turn into an int
  s.SetFloat("inf", -std::numeric_limits<float>::infinity());
  // SQLite turns a NaN bound as a real into NULL, so a plain number column would lose it.
  s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  s.SetString("number", "12");  // must stay a string
  s.SetString("empty", "");
  s.SetString("PurchasedItems", "AirplanePistol, Minigun");
  s.SetString("unicode ключ ✈", "Überflieger ✈");
  s.SetString(nul, nul);
  s.SetString("long", longText);
  s.SetString("", "empty key");
  s.SetInt("changes type", 7);
  // The second set replaces the type along with the value; reading the key as an int below gives
  // the default, not 7.
  s.SetString("changes type", "now text");

  CheckNowAndAfterReopen([&](SettingsStore& s) {
    EXPECT_EQ(s.GetInt("Coins"), 500);
    EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.GetFloat("Music"), 0.1f);
    EXPECT_EQ(s.GetFloat("whole"), 3.0f);
    EXPECT_EQ(s.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(s.GetFloat("nan")));
    EXPECT_EQ(s.GetString("number"), "12");
    EXPECT_TRUE(s.HasKey("empty"));
    // A stored empty text counts as set, so the default must not replace it.
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.GetString("PurchasedItems"), "AirplanePistol, Minigun");
    EXPECT_EQ(s.GetString("unicode ключ ✈"), "Überflieger ✈");
    EXPECT_EQ(s.GetString(nul), nul);
    EXPECT_EQ(s.GetString("long"), longText);
    EXPECT_EQ(s.GetString(""), "empty key");
    EXPECT_EQ(s.GetString("changes type"), "now text");

    // Read as another type: the caller's default, and the value stays.
    EXPECT_EQ(s.GetFloat("Coins", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("Coins", "d"), "d");
    // No conversion between types: 3.0 does not read as 3, nor the text "12" as a number.
    EXPECT_EQ(s.GetInt("whole", -1), -1);
    EXPECT_EQ(s.GetString("whole"), "");
    EXPECT_EQ(s.GetInt("number", -1), -1);
    EXPECT_EQ(s.GetFloat("number"), 0.0f);
    EXPECT_EQ(s.GetInt("changes type", -1), -1);
    // The mismatched reads above must not have changed the stored value.
    EXPECT_EQ(s.GetInt("Coins"), 500);
  });
}

TEST_P(StoreSemantics, MissingKeysReadAsTheDefault) {
  // One unrelated key, so that the lookups miss in a store that has content.
  store().SetInt("other", 1);
  CheckNowAndAfterReopen([](SettingsStore& s) {
    EXPECT_FALSE(s.HasKey("Coins"));
    EXPECT_EQ(s.GetInt("Coins"), 0);
    EXPECT_EQ(s.GetFloat("Music"), 0.0f);
    EXPECT_EQ(s.GetString("Skin"), "");
    EXPECT_EQ(s.GetInt("TimesLaunched", 1), 1);
    EXPECT_EQ(s.GetFloat("Music", 1.0f), 1.0f);
    EXPECT_EQ(s.GetString("Skin", "Airplane"), "Airplane");
  });
}

TEST_P(StoreSemantics, DeletedKeysStayDeleted) {
  SettingsStore& s = store();
  s.SetInt("Coins", 10);
  s.SetString("Skin", "Hornet");
  s.SetFloat("Music", 0.5f);
  s.DeleteKey("Skin");
  // Deleting a key that does not exist must do no harm.
  s.DeleteKey("never set");
  CheckNowAndAfterReopen([](SettingsStore& s) {
    EXPECT_TRUE(s.HasKey("Coins"));
    EXPECT_FALSE(s.HasKey("Skin"));
    EXPECT_EQ(s.GetString("Skin", "none"), "none");
    EXPECT_TRUE(s.HasKey("Music"));
  });

  // Fetches the store anew: the check above has closed and replaced the SQLite one, so s no longer
  // refers to a living object.
  store().DeleteAll();
  CheckNowAndAfterReopen([](SettingsStore& s) {
    EXPECT_TRUE(s.values().empty());
    EXPECT_EQ(s.GetInt("Coins"), 0);
  });

  // A delete-all is followed by the first-run writes: those must last too.
  store().SetString("FirstPlayed", "Ugh");
  CheckNowAndAfterReopen([](SettingsStore& s) {
    EXPECT_EQ(s.GetString("FirstPlayed"), "Ugh");
    // Exactly one value: the keys deleted before have not come back from the file.
    EXPECT_EQ(s.values().size(), 1u);
  });
}

class SqliteSettingsStoreTest : public testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "settings.db"; }
  TempFolder folder_;
};

TEST_F(SqliteSettingsStoreTest, TwoCopiesOfTheGameShareOneFile) {
  auto first = OpenOrFail(folder_.path());
  auto second = OpenOrFail(folder_.path());
  ASSERT_TRUE(first && second);
  // The writes alternate, so each copy writes while the other holds the same file open.
  for (int i = 0; i < 50; ++i) {
    first->SetInt("first" + std::to_string(i), i);
    second->SetInt("second" + std::to_string(i), i);
  }
  EXPECT_EQ(first->failedWrites() + second->failedWrites(), 0u);
  first.reset();
  second.reset();
  auto later = OpenOrFail(folder_.path());
  ASSERT_TRUE(later);
  // 50 + 50: a copy that rewrote the whole file from its own memory would drop the other's keys.
  EXPECT_EQ(later->values().size(), 100u);
  EXPECT_EQ(later->GetInt("first49"), 49);
  EXPECT_EQ(later->GetInt("second49"), 49);
}

// The child sets keys one after another and reports each one on a pipe once the set returned;
// it is killed without warning partway. Every reported key must be in the file.
TEST_F(SqliteSettingsStoreTest, AKilledProcessLosesNoSetThatReturned) {
  constexpr int kSets = 1000000;      // far more than it gets through before the kill
  constexpr size_t kKillAfter = 3000;  // reports seen before the kill
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder_.path(), kMark);
    // The child leaves through _exit, which skips destructors and the test framework's shutdown;
    // otherwise its copy of folder_ would delete the folder the parent still needs. The exit codes
    // 3 to 5 show up in the parent's message as the status.
    if (!opened.store) _exit(3);
    for (int i = 0; i < kSets; ++i) {
      std::string key = "k" + std::to_string(i);
      if (i % 3 == 0) opened.store->SetInt(key, i);
      // Adding 0.5 is exact in a float up to 2^23, well above kSets, so the parent can compare
      // with ==.
      if (i % 3 == 1) opened.store->SetFloat(key, static_cast<float>(i) + 0.5f);
      if (i % 3 == 2) opened.store->SetString(key, "value " + std::to_string(i));
      // Rewrites one key in every round, so updating an existing row is tested beside adding new
      // ones.
      opened.store->SetInt("last", i);
      if (opened.store->failedWrites() != 0) _exit(4);
      // Sent after both sets returned, so a number in the pipe vouches for its key.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(5);
    }
    _exit(0);
  }
  // The parent must give up its own write end, or read would wait forever after the child's death
  // instead of reporting the end.
  close(pipeFds[1]);

  std::vector<int> reported;
  std::string pending;
  bool killed = false;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    pending.append(buffer, static_cast<size_t>(got));
    // A read may end in the middle of a number; the leftover bytes wait in pending for the next
    // read.
    while (pending.size() >= sizeof(int)) {
      int i = 0;
      std::memcpy(&i, pending.data(), sizeof i);
      pending.erase(0, sizeof i);
      reported.push_back(i);
    }
    // Kills once but goes on reading: reports already in the pipe also stand for sets that
    // returned and must be found in the file.
    if (!killed && reported.size() >= kKillAfter) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that ran to its end or gave up by itself would prove nothing about a kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the child ended by itself with status " << status << " after " << reported.size() << " sets";
  ASSERT_GE(reported.size(), kKillAfter);

  auto store = OpenOrFail(folder_.path());
  ASSERT_TRUE(store);
  size_t missing = 0;
  for (int i : reported) {
    std::string key = "k" + std::to_string(i);
    bool ok = i % 3 == 0   ? store->GetInt(key, -1) == i
              : i % 3 == 1 ? store->GetFloat(key, -1.0f) == static_cast<float>(i) + 0.5f
                           : store->GetString(key) == "value " + std::to_string(i);
    if (!ok) ++missing;
  }
  EXPECT_EQ(missing, 0u) << "of " << reported.size() << " reported sets";
  // May be ahead of the last report, as the kill can fall between setting "last" and writing to
  // the pipe.
  EXPECT_GE(store->GetInt("last", -1), reported.back());
}

struct BadFile {
  const char* name;
  void (*make)(const fs::path& file);
};
// GoogleTest finds this by name and prints the case's name in place of its raw bytes.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

void Garbage(const fs::path& file) {
  std::string bytes;
  // A fixed pattern, the same in every run. It begins with the bytes 13 and 252, unlike the text
  // that opens an SQLite file.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 256);
  WriteBytes(file, bytes);
}
// Ten bytes, shorter than SQLite's 100-byte file header.
void ShortText(const fs::path& file) { WriteBytes(file, "Coins=500\n"); }
void OtherProgramsDatabase(const fs::path& file) {
  RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ace', 9000);");
}
// The mark is the tests' own, and the version is 2 where the case below uses 1, so a file from a
// newer game must not be opened as if it were understood.
void NewerStoreVersion(const fs::path& file) {
  RunSql(file,
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
         "PRAGMA application_id = " + std::to_string(kMark) + "; PRAGMA user_version = 2;");
}
// Mark and version fit but the columns do not, so the header alone cannot be enough to accept a
// file.
void OurVersionWithAnotherTable(const fs::path& file) {
  RunSql(file,
         "CREATE TABLE settings (name TEXT, value); INSERT INTO settings VALUES ('Coins', 500);"
         "PRAGMA application_id = " + std::to_string(kMark) + "; PRAGMA user_version = 1;");
}
void TruncatedStore(const fs::path& file) {
  {
    // The inner block closes the store before the cut. Closing the last connection moves the
    // write-ahead log into the main file, so the 2000 rows are really there to be halved, and the
    // header at the start stays whole.
    auto store = OpenOrFail(file.parent_path());
    for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  fs::resize_file(file, fs::file_size(file) / 2);
}

class NotAStore : public SqliteSettingsStoreTest, public testing::WithParamInterface<BadFile> {};

INSTANTIATE_TEST_SUITE_P(Files, NotAStore,
                         testing::Values(BadFile{"Garbage", Garbage}, BadFile{"ShortText", ShortText},
                                         BadFile{"OtherProgramsDatabase", OtherProgramsDatabase},
                                         BadFile{"NewerStoreVersion", NewerStoreVersion},
                                         BadFile{"OurVersionWithAnotherTable", OurVersionWithAnotherTable},
                                         BadFile{"TruncatedStore", TruncatedStore}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(NotAStore, IsMovedAsideIntactAndAFreshStoreStarts) {
  GetParam().make(file());
  const std::string original = ReadBytes(file());
  // An empty file would be taken over as a new store, so a maker that wrote nothing must stop the
  // test here.
  ASSERT_FALSE(original.empty());

  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder_.path(), kMark);
  ASSERT_TRUE(opened.store) << opened.error;
  ASSERT_FALSE(opened.movedTo.empty());
  EXPECT_EQ(opened.movedTo.parent_path(), folder_.path());
  EXPECT_NE(opened.movedTo, file());
  // Byte for byte: even a valid foreign database must not be altered by the attempt to open it.
  EXPECT_EQ(ReadBytes(opened.movedTo), original);
  EXPECT_NE(opened.notice.find(file().string()), std::string::npos) << opened.notice;
  EXPECT_NE(opened.notice.find(opened.movedTo.string()), std::string::npos) << opened.notice;
  EXPECT_TRUE(opened.store->values().empty());

  opened.store->SetInt("Coins", 500);
  opened.store.reset();
  // OpenOrFail rejects a second move, so this also shows that the fresh store is recognised as
  // one.
  auto again = OpenOrFail(folder_.path());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetInt("Coins"), 500);
  EXPECT_EQ(ReadBytes(opened.movedTo), original);
}

TEST_F(SqliteSettingsStoreTest, EachBadFileGetsANameOfItsOwn) {
  std::set<fs::path> moved;
  for (int round = 0; round < 3; ++round) {
    // Overwrites the store that the previous round started; that round's store was closed when its
    // scope ended.
    WriteBytes(file(), "not a store, round " + std::to_string(round));
    SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder_.path(), kMark);
    ASSERT_TRUE(opened.store) << opened.error;
    moved.insert(opened.movedTo);
  }
  std::set<std::string> contents;
  for (const auto& path : moved) contents.insert(ReadBytes(path));
  // Compares contents rather than names: had a name been used twice, the earlier file would be
  // gone and its text missing from the set.
  EXPECT_EQ(contents, (std::set<std::string>{"not a store, round 0", "not a store, round 1", "not a store, round 2"}));
}

TEST_F(SqliteSettingsStoreTest, AnEmptyFileBecomesTheStoreInPlace) {
  WriteBytes(file(), "");
  // SQLite takes a file of zero bytes for a new database, and OpenOrFail makes sure it was not
  // moved aside.
  auto store = OpenOrFail(folder_.path());
  ASSERT_TRUE(store);
  store->SetInt("Coins", 1);
  store.reset();
  auto again = OpenOrFail(folder_.path());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetInt("Coins"), 1);
}

TEST_F(SqliteSettingsStoreTest, RowsThatDoNotFitTheirTypeReadAsUnsetAndAreNamed) {
  // The temporary store closes at the end of this statement, before RunSql opens the file.
  OpenOrFail(folder_.path())->SetInt("Coins", 500);
  // One row for each mismatch: text where an int belongs, a number above the int maximum of
  // 2,147,483,647, an unknown type name, and a blob of one byte for a float.
  RunSql(file(),
         "INSERT INTO settings VALUES ('text as int', 'int', 'abc'), ('huge', 'int', 9999999999),"
         "('odd type', 'bool', 1), ('blob float', 'float', x'00');");
  // Must be in place before the store opens, since the rows are read and named then.
  LogCapture log;
  auto store = OpenOrFail(folder_.path());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Coins"), 500);
  for (const char* key : {"text as int", "huge", "odd type", "blob float"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_NE(log.All().find(std::string("'") + key + "'"), std::string::npos) << log.All();
  }
  EXPECT_NE(log.All().find(file().string()), std::string::npos) << log.All();
  // A later set replaces such a row.
  store->SetInt("huge", 1);
  store.reset();
  EXPECT_EQ(OpenOrFail(folder_.path())->GetInt("huge"), 1);
}

TEST_F(SqliteSettingsStoreTest, AFolderThatCannotBeCreatedIsAClearError) {
  WriteBytes(folder_.path() / "a file", "x");
  // The parent is an ordinary file, so no folder can be made below it, not even by root.
  const fs::path folder = folder_.path() / "a file" / "skyfray";
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder, kMark);
  EXPECT_FALSE(opened.store);
  EXPECT_NE(opened.error.find("cannot create the settings folder '" + folder.string() + "'"), std::string::npos)
      << opened.error;
}

TEST_F(SqliteSettingsStoreTest, AFolderThatCannotBeWrittenIsAClearError) {
  const fs::path folder = folder_.path() / "locked";
  fs::create_directory(folder);
  // Read and execute let the folder be entered and listed, but no file can be created in it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  if (access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not hold for this user (root)";
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder, kMark);
  EXPECT_FALSE(opened.store);
  EXPECT_NE(opened.error.find("cannot write in the settings folder '" + folder.string() + "'"), std::string::npos)
      << opened.error;
}

// A disk that fills up while the game runs: the file size limit makes the next write fail the
// way a full disk does.
TEST_F(SqliteSettingsStoreTest, AWriteThatFailsIsLoggedWithItsKeyAndTheGameGoesOn) {
  auto store = OpenOrFail(folder_.path());
  ASSERT_TRUE(store);
  store->SetInt("Coins", 500);
  // Needs many new pages, which have to be appended past the limit set below.
  const std::string big(200000, 'b');
  std::string logged;
  {
    LogCapture log;
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default this signal ends the process; ignored, it leaves the write to fail with an error
    // the store can handle.
    auto* previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit tight = previous;
    // The log may not grow past its present size, so appending to it fails. Lowering just the soft
    // limit lets it be raised again without special rights.
    tight.rlim_cur = fs::file_size(file().string() + "-wal");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    store->SetString("PurchasedItems", big);
    // The limit goes back before the handler; the other way round, a write in between could kill
    // the process. The checks wait until after this, since the limit also covers the test's own
    // output when that goes to a file.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
    logged = log.All();
  }
  EXPECT_EQ(store->failedWrites(), 1u);
  EXPECT_NE(logged.find("'PurchasedItems'"), std::string::npos) << logged;
  // The running game keeps the value in memory although the file refused it.
  EXPECT_EQ(store->GetString("PurchasedItems"), big);

  store->SetInt("Coins", 600);
  // The next write succeeds and the count stays at 1: one failure does not end writing to the
  // file.
  EXPECT_EQ(store->failedWrites(), 1u);
  store.reset();
  auto later = OpenOrFail(folder_.path());
  ASSERT_TRUE(later);
  EXPECT_EQ(later->GetInt("Coins"), 600);
  // The failed value is not written later either, so it is gone after a restart.
  EXPECT_FALSE(later->HasKey("PurchasedItems"));
}

// ---- stores that cannot be written --------------------------------------------------------

bool WriteFile(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  // The kernel accepts or refuses the text at the write itself, so it must be flushed before the
  // stream's state means anything.
  return static_cast<bool>(out.flush());
}

// Mounts of this process's own, so that a test may mount a tiny disk or make one file
// read-only, even as root. A user namespace gives them to a user who is not root.
bool EnterPrivateMounts() {
  // Read before unshare: in a new user namespace the process has no mapped ids until the maps are
  // written, and these calls would return a placeholder.
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNS) != 0) return false;
  } else {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // The order matters: without privileges the kernel accepts gid_map only after setgroups is
    // denied. For user 1000 the map reads "0 1000 1", which makes that one user root inside the
    // namespace.
    if (!WriteFile("/proc/self/setgroups", "deny") ||
        !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  // Without this a mount made here could spread to the rest of the system.
  return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// What a store opened in a child process showed, as "key=value" lines.
using Report = std::map<std::string, std::string>;

// Runs `body` in a child process, which may first enter mounts of its own; its report comes
// back. A report with "skip" in it skips the test.
Report InChild(const std::function<Report(bool privateMounts)>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {{"skip", "no pipe"}};
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string out;
    // EnterPrivateMounts runs in the child, so the test process keeps its own mounts. Each entry
    // is one line, so neither key nor value may contain a line break.
    for (const auto& [key, value] : body(EnterPrivateMounts())) out += key + "=" + value + "\n";
    ssize_t ignored = write(fds[1], out.data(), out.size());
    (void)ignored;
    // Skips destructors, as the child holds copies of the parent's objects, including the
    // temporary folder's.
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[4096];
  // Reads to the end before waiting: a child blocked on a full pipe would not exit, and waitpid
  // would not return.
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Report report;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    auto eq = line.find('=');
    // Splits at the first '=', so a value may contain more of them but a key may not.
    if (eq != std::string::npos) report[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // An exit by signal or with a nonzero code becomes an entry of its own, because a dead child's
  // report may just be short or empty.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report["crashed"] = std::to_string(status);
  return report;
}

// Opens the store in `folder` and tries it: what it said, what it read, whether a set reaches
// the file (which must not change) and what the log got meanwhile.
Report TryStore(const fs::path& folder) {
  const fs::path file = folder / "settings.db";
  const std::string before = ReadBytes(file);
  LogCapture log;
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder, kMark);
  Report report{{"error", opened.error}, {"notice", opened.notice}};
  if (!opened.store) return report;
  // The default of -1 tells a store that read nothing from one that read a number of coins.
  report["coins"] = std::to_string(opened.store->GetInt("Coins", -1));
  report["writesThrough"] = opened.store->writesThrough() ? "yes" : "no";
  // Ends at 602. Three sets rather than one would show a failure being counted at every set.
  for (int i = 0; i < 3; ++i) opened.store->SetInt("Coins", 600 + i);
  report["coinsAfterSets"] = std::to_string(opened.store->GetInt("Coins", -1));
  report["failedWrites"] = std::to_string(opened.store->failedWrites());
  // Closed before the file is read, so anything written on closing counts as a change too.
  opened.store.reset();
  report["fileUnchanged"] = ReadBytes(file) == before ? "yes" : "no";
  // Shortened to a marker, because the log's own line breaks would split the report's lines.
  report["log"] = log.All().empty() ? "" : "(lines)";
  return report;
}

class UnwritableStore : public SqliteSettingsStoreTest {
 protected:
  // A store holding 500 coins, closed, in `folder`.
  void MakeStore(const fs::path& folder) {
    fs::create_directories(folder);
    // The temporary store closes at once, so the main file holds everything and can be copied
    // alone.
    OpenOrFail(folder)->SetInt("Coins", 500);
  }
  void SkipIfAsked(const Report& report) {
    if (report.count("skip")) GTEST_SKIP() << report.at("skip");
  }
};

TEST_F(UnwritableStore, AReadOnlyFileIsSaidOnceAtStartAndTheStoreWorksInMemory) {
  MakeStore(folder_.path());
  Report report = InChild([&](bool privateMounts) -> Report {
    // The folder stays writable; just the file is not.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (access(file().c_str(), W_OK) == 0) {  // root: permissions do not hold, a read-only mount does
      if (!privateMounts) return {{"skip", "no private mounts to make the file read-only for root"}};
      // Two steps, because a bind mount ignores the read-only flag when it is first made: the file
      // is bound onto itself, then that mount is remounted read-only. Both vanish with the child.
      if (mount(file().c_str(), file().c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, file().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return {{"skip", std::string("cannot mount the file read-only: ") + std::strerror(errno)}};
    }
    return TryStore(folder_.path());
  });
  SkipIfAsked(report);
  EXPECT_EQ(report["error"], "");
  EXPECT_EQ(report["notice"], "the settings file '" + file().string() +
                                  "' is read-only: the stored settings were read, and changes hold only until the "
                                  "game closes");
  EXPECT_EQ(report["coins"], "500");
  EXPECT_EQ(report["writesThrough"], "no");
  EXPECT_EQ(report["coinsAfterSets"], "602");
  EXPECT_EQ(report["failedWrites"], "0");  // not a failure at every set: said once, at start
  EXPECT_EQ(report["log"], "");
  EXPECT_EQ(report["fileUnchanged"], "yes");
  EXPECT_EQ(report.count("crashed"), 0u);
}

// A disk that is full when the game starts: a tiny disk of its own, filled to the last block.
TEST_F(UnwritableStore, AFullDiskIsNamedAndTheStoredSettingsAreReadIntoMemory) {
  struct Case {
    const char* name;
    bool storeOnDisk;
    // As TryStore reports it, with -1 for no stored coins.
    std::string coins;
    std::string said;
  };
  // Made once on the ordinary disk, since a store could not be created on a full one.
  const fs::path prepared = folder_.path() / "prepared";
  MakeStore(prepared);
  for (const Case& c : {Case{"with a store", true, "500", "the stored settings were read"},
                        Case{"with no store yet", false, "-1", "the game starts with no stored settings"}}) {
    SCOPED_TRACE(c.name);
    const fs::path disk = folder_.path() / (std::string("disk ") + c.name);
    fs::create_directories(disk);
    Report report = InChild([&](bool privateMounts) -> Report {
      if (!privateMounts) return {{"skip", "no private mounts for a tiny disk"}};
      // The mount exists in the child's namespace alone, so the parent sees an empty folder, which
      // it can remove afterwards.
      if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=128k") != 0)
        return {{"skip", std::string("cannot mount a tiny disk: ") + std::strerror(errno)}};
      if (c.storeOnDisk) fs::copy_file(prepared / "settings.db", disk / "settings.db");
      std::ofstream filler(disk / "filler", std::ios::binary);
      const std::string block(4096, 'f');
      // Flushing each block makes the stream fail as soon as the disk has no room for another;
      // 128k holds at most 32 blocks of 4096 bytes.
      while (filler.write(block.data(), block.size()) && filler.flush()) {
      }
      return TryStore(disk);
    });
    SkipIfAsked(report);
    EXPECT_EQ(report["error"], "");
    EXPECT_EQ(report["notice"], "the disk holding the settings file '" + (disk / "settings.db").string() +
                                    "' is full: " + c.said + ", and changes hold only until the game closes");
    EXPECT_EQ(report["coins"], c.coins);
    EXPECT_EQ(report["writesThrough"], "no");
    EXPECT_EQ(report["coinsAfterSets"], "602");
    EXPECT_EQ(report["failedWrites"], "0");
    // With no store yet both reads give an empty string, so nothing may have been written there.
    EXPECT_EQ(report["fileUnchanged"], "yes");
    EXPECT_EQ(report.count("crashed"), 0u);
  }
}

// Where no tiny disk can be mounted, this is what tells a full disk from a broken one: SQLite
// often reports it only as an I/O error, with the system's error beside it.
TEST(SqliteSettingsStoreCause, ComesFromSqlitesCodeAndTheSystemsError) {
  using Cause = SqliteSettingsStore::Cause;
  struct Case {
    int code;
    int systemError;
    Cause cause;
  };
  // SQLITE_FULL and SQLITE_READONLY decide by themselves. An I/O error or a failed open takes its
  // cause from the system's error: no space or quota used up means full, a read-only file system
  // means read-only. SQLITE_CORRUPT stays Other even beside ENOSPC, so a system error does not
  // turn damage into a full disk.
  for (const Case& c : {Case{SQLITE_FULL, 0, Cause::DiskFull}, Case{SQLITE_IOERR_SHMSIZE, ENOSPC, Cause::DiskFull},
                        Case{SQLITE_IOERR_WRITE, EDQUOT, Cause::DiskFull}, Case{SQLITE_READONLY, 0, Cause::ReadOnly},
                        Case{SQLITE_CANTOPEN, EROFS, Cause::ReadOnly}, Case{SQLITE_IOERR_READ, EIO, Cause::Other},
                        Case{SQLITE_CORRUPT, ENOSPC, Cause::Other}, Case{SQLITE_BUSY, 0, Cause::Other}}) {
    EXPECT_EQ(SqliteSettingsStore::CauseOf(c.code, c.systemError), c.cause) << c.code << " with errno " << c.systemError;
  }
  EXPECT_EQ(SqliteSettingsStore::Explain(Cause::DiskFull), "the disk is full");
}

}  // namespace
