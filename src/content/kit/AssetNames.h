#pragma once

#include <string>

class DataNode;

// Asset names written in a data file, refused at start-up unless the asset catalogue holds
// them: a typo stops the game with the file and key rather than showing no sprite.
namespace AssetNames {
// A picture's resource path ("Sprites/BulletPistol").
std::string Sprite(const DataNode& node);
// A sound clip's name under "Sounds/" ("PistolShot").
std::string Clip(const DataNode& node);
}  // namespace AssetNames
