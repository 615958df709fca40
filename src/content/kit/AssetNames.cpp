/*
 * Both readers take a text from a node, look it up in the asset catalogue and fail through that
 * node, so the error names its file and key.
 */
#include "content/kit/AssetNames.h"

#include "content/kit/AssetCatalog.h"
#include "content/kit/DataNode.h"

namespace AssetNames {

std::string Sprite(const DataNode& node) {
  std::string path = node.String();
  if (!AssetCatalog::FindSprite(path)) node.Fail("the path of a picture the game has, such as \"Sprites/Coin\"");
  return path;
}

std::string Clip(const DataNode& node) {
  std::string name = node.String();
  if (!AssetCatalog::FindClip("Sounds/" + name)) node.Fail("the name of a sound the game has, such as \"Coin\"");
  return name;
}

}  // namespace AssetNames
