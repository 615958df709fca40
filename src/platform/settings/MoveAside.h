#pragma once

#include <filesystem>
#include <string>

// Where a file that is not a valid store went; `gone` when another process moved it first.
struct Moved {
  std::filesystem::path to;
  bool gone = false;
  std::string error;
};

// Moves `path` and SQLite's companion files beside it to "<path>.corrupt-<time>[-n]", never
// replacing a file already there: a player's file that the store cannot read is kept whole.
Moved MoveAside(const std::filesystem::path& path);
