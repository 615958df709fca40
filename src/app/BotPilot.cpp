#include "app/BotPilot.h"

#include <cmath>
#include <limits>

#include "online/MultiplayerPlayer.h"
#include "shared/Tags.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"

namespace {

MultiplayerPlayer* NearestOther(const MultiplayerPlayer& me) {
  MultiplayerPlayer* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  glm::vec3 here = me.transform()->position();
  for (GameObject* o : GameObject::FindGameObjectsWithTag(Tags::kPlayer)) {
    auto* other = o->GetComponent<MultiplayerPlayer>();
    if (!other || other == &me || other->isMine() || !o->activeInHierarchy()) continue;
    float d = glm::length(o->transform()->position() - here);
    if (d < best) {
      best = d;
      nearest = other;
    }
  }
  return nearest;
}

// The difference between two directions, in degrees from 0 to 180.
float AngleBetween(float aDeg, float bDeg) {
  float d = std::fmod(std::abs(aDeg - bDeg), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

}  // namespace

void BotPilot::Steer(ScriptedInput& input, double time) {
  MultiplayerPlayer* me = MultiplayerPlayer::instance.get();
  if (!me || !me->mainCam || me->dead) {
    input.Release();
    return;
  }
  MultiplayerPlayer* target = NearestOther(*me);
  glm::vec3 here = me->transform()->position();
  glm::vec3 goal;
  if (target) {
    goal = target->transform()->position();
  } else {
    auto t = static_cast<float>(time * 0.5);
    goal = glm::vec3(std::cos(t) * 6.0f, std::sin(t) * 4.0f, 0.0f);
  }
  glm::vec3 screen = me->mainCam->WorldToScreenPoint(goal);
  input.MoveTo(glm::vec2(screen.x, screen.y));
  // The nose points along the rotation less the quarter turn that the pictures are drawn at.
  float facing = me->transform()->eulerAngles().z - 90.0f;
  float toGoal = std::atan2(goal.y - here.y, goal.x - here.x) * 180.0f / Mathf::kPi;
  bool aimed = target && glm::length(goal - here) < kFireRange && AngleBetween(facing, toGoal) < kAimDegrees;
  if (aimed) {
    input.Press();
  } else {
    input.Release();
  }
}
