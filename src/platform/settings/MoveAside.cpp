#include "platform/settings/MoveAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without the no-replace flag: the gap between test and rename is harmless
  // when the name carries the time and nothing else writes such names.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

Moved MoveAside(const fs::path& path) {
  const std::string base = path.string() + ".corrupt-" + TimeStamp();
  for (int n = 1; n < 1000; ++n) {
    fs::path to = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (!RenameNoReplace(path, to)) {
      if (errno == EEXIST) continue;
      if (errno == ENOENT) return Moved{{}, true, ""};
      return Moved{{}, false, std::strerror(errno)};
    }
    // SQLite's companion files belong to the moved file: left behind, a journal or log of the
    // old file would be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      fs::path companion = path.string() + suffix;
      if (!RenameNoReplace(companion, to.string() + suffix) && errno != ENOENT)
        return Moved{to, false, "cannot move " + Quoted(companion) + ": " + std::strerror(errno)};
    }
    return Moved{to, false, ""};
  }
  return Moved{{}, false, "every name beside it is taken"};
}

