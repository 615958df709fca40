#include "content/kit/ShakeData.h"

#include <utility>

CameraShakePreset ReadShakePreset(const DataNode& node, std::string name) {
  CameraShakePreset p;
  p.name = std::move(name);
  p.magnitude = node["magnitude"].Float();
  p.roughness = node["roughness"].Float();
  p.fadeInTime = node["fadeIn"].Float();
  p.fadeOutTime = node["fadeOut"].Float();
  p.oneShot = !node.Bool("held", false);
  return p;
}
