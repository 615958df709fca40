#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// Shows `notice` while the connection has dropped and the game is getting back into its
// seat; the match goes on under it (remote airplanes hold still until their positions come).
class ReconnectingNotice : public Component {
 public:
  Ref<GameObject> notice;

  void Update() override;
};
