#pragma once

#include "platform/engine/Component.h"

// The ears of the scene, usually on the camera: positional sources are attenuated by their
// distance to it and panned by which side of it they are on.
class AudioListener : public Component {
 public:
  // The first enabled listener on an active object, or null: then every source plays flat.
  static AudioListener* Current();

  void OnEnable() override;
  void OnDisable() override;
};
