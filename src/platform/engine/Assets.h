#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the generated sprites and sounds live, and the one safe way to turn a resource name
// into a file path. A name that may come from outside (the network) is checked before any
// file is touched: a plain identifier only, so nothing can point outside its folder.
class Assets {
 public:
  // The asset folder: --assets, else "assets" beside the executable, else the build tree.
  static const std::string& root();
  static void SetRoot(std::string dir);
  // The folders a resource path may start with, as the game names them; until it does, any
  // folder whose name is safe.
  static void SetFolders(std::vector<std::string> folders);

  // Letters, digits, '_', '-', ' ', '(' and ')'; not empty, at most 64 bytes, no '.', no '/'.
  static bool IsSafeName(std::string_view name);
  // "<folder>/<name>" paths: a known folder, then a safe name, so that the file is always one
  // folder down in the asset folder. Returns the file path with `extension` appended, or
  // nothing when the path is not acceptable.
  static std::optional<std::string> Resolve(std::string_view resourcePath, std::string_view extension);
};
