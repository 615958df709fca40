/*
 * Reduces the catalogue's sprite, sound and music paths to their distinct top folders, in
 * first-seen order.
 */
#include "app/AssetFolders.h"

#include <algorithm>

#include "content/kit/AssetCatalog.h"

std::vector<std::string> AssetFolders() {
  std::vector<std::string> folders;
  auto add = [&folders](const std::string& path) {
    // A path without a slash passes whole, since substr clamps npos to the end.
    std::string folder = path.substr(0, path.find('/'));
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  };
  for (const AssetCatalog::Sprite& sprite : AssetCatalog::Sprites()) add(sprite.path);
  for (const AssetCatalog::Clip& clip : AssetCatalog::Sounds()) add(clip.path);
  for (const AssetCatalog::Clip& clip : AssetCatalog::Music()) add(clip.path);
  return folders;
}
