#include "content/kit/ShakeData.h"

#include <utility>

#include "content/kit/DataNode.h"

CameraShakePreset ReadShakePreset(const DataNode& node, std::string name) {
  CameraShakePreset p;
  p.name = std::move(name);
  // World units and degrees: a magnitude of 20 already throws the view two screens.
  p.magnitude = node["magnitude"].Float(0.0f, 20.0f);
  p.roughness = node["roughness"].Float(0.0f, 100.0f);
  p.fadeInTime = node["fadeIn"].Float(0.0f, 10.0f);
  p.fadeOutTime = node["fadeOut"].Float(0.0f, 10.0f);
  p.oneShot = !node.Bool("held", false);
  return p;
}
