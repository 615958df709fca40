#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the generated sprites and sounds live, and the one safe way to turn a resource name
// into a file path. A name that may come from outside (the network) is checked before any
// file is touched: a plain identifier only, so nothing can point outside its folder.
class Assets {
 public:
  // The asset folder: --assets, else "assets" beside the executable, else the build tree.
  static const std::string& root();
  static void SetRoot(std::string dir);

  // Letters, digits, '_', '-', ' ', '(' and ')'; not empty, at most 64 bytes, no '.', no '/'.
  static bool IsSafeName(std::string_view name);
  // "Sounds/<name>" style paths: a known folder, then a safe name. Returns the file path with
  // `extension` appended, or nothing when the path is not acceptable.
  static std::optional<std::string> Resolve(std::string_view resourcePath, std::string_view extension);
};
