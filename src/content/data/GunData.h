#pragma once

#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "content/kit/SoundData.h"
#include "content/kit/StripData.h"
#include "platform/shake/CameraShakePreset.h"

class DataNode;

// One gun of data/guns.json, as both airplanes carry it.
struct GunData {
  // The keys of the file and the guns' names, in the order of Airplane::SwitchClass.
  static constexpr std::array<const char*, 3> kKeys = {"pistol", "minigun", "cannon"};
  static constexpr std::array<const char*, 3> kNames = {"Pistol", "Minigun", "Cannon"};

  std::string name;
  float shootRate = 0.3f;  // seconds between shots
  float damage = 10.0f;
  std::string bulletSprite;
  glm::vec2 bulletSize{0.4f, 0.16f};
  float recoil = 0.25f;
  bool miniGunStyle = false;
  float maxShots = 30.0f;
  float reloadMultiplier = 0.0f;
  float damageInfluence = 1.0f;
  float reloadInfluence = 1.0f;
  StripData flash;
  SoundData shot;
  std::optional<SoundData> windUp, windDown;
  CameraShakePreset shake;

  // The gun under kKeys[index], which must be named kNames[index].
  static GunData Read(const DataNode& file, size_t index);
};
