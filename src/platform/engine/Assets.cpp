/*
 * Turns "folder/name" resource paths into file paths under one asset folder. Resolve splits the
 * path, checks both halves and only then joins them to root(). The asset folder and the list of
 * known folders are process-wide, so SetRoot and SetFolders affect the Resolve calls that follow
 * them.
 */
#include "platform/engine/Assets.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

std::string DefaultRoot() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
  }
  // Reached when the link cannot be read or when no "assets" directory lies beside the executable.
  return SKYFRAY_BUILD_ASSET_DIR;
}

std::string& rootDir() {
  static std::string dir = DefaultRoot();
  return dir;
}

std::vector<std::string>& knownFolders() {
  static std::vector<std::string> folders;
  return folders;
}

bool IsKnownFolder(std::string_view folder) {
  const std::vector<std::string>& known = knownFolders();
  if (known.empty()) return Assets::IsSafeName(folder);
  return std::find(known.begin(), known.end(), folder) != known.end();
}

}  // namespace

const std::string& Assets::root() { return rootDir(); }

void Assets::SetRoot(std::string dir) { rootDir() = std::move(dir); }

void Assets::SetFolders(std::vector<std::string> folders) { knownFolders() = std::move(folders); }

bool Assets::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == ' ' || c == '(' || c == ')';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> Assets::Resolve(std::string_view resourcePath, std::string_view extension) {
  auto slash = resourcePath.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view folder = resourcePath.substr(0, slash);
  // The split is at the first slash, so "a/b/c" gives the name "b/c", which IsSafeName refuses for
  // its slash.
  std::string_view name = resourcePath.substr(slash + 1);
  if (!IsKnownFolder(folder) || !IsSafeName(name)) return std::nullopt;
  // The disk is not consulted: a path comes back whether or not the file exists.
  return root() + "/" + std::string(folder) + "/" + std::string(name) + std::string(extension);
}
