#include "app/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "online/MultiplayerPlayer.h"
#include "shared/Tags.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/physics/Collider2D.h"

namespace {

MultiplayerPlayer* NearestOther(const MultiplayerPlayer& me) {
  MultiplayerPlayer* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  glm::vec3 here = me.transform()->position();
  for (GameObject* o : GameObject::FindGameObjectsWithTag(Tags::kPlayer)) {
    auto* other = o->GetComponent<MultiplayerPlayer>();
    // A dead airplane cannot be hit: its collider is off until it plays again.
    if (!other || other == &me || other->isLocalPlayer() || !o->activeInHierarchy()) continue;
    if (!other->collider || !other->collider->enabled()) continue;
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

// Smoothing of the velocity estimate per second: about a quarter of a second of memory.
constexpr float kVelocityFollow = 4.0f;
// A lead longer than this aims at where the target may never go.
constexpr float kMaxLeadSeconds = 1.5f;

}  // namespace

glm::vec3 BotPilot::LeadPoint(glm::vec3 shooter, glm::vec3 target, glm::vec3 velocity, float bulletSpeed) {
  // Solve |target + velocity·t − shooter| = bulletSpeed·t for the earliest t > 0.
  glm::vec3 d = target - shooter;
  float a = glm::dot(velocity, velocity) - bulletSpeed * bulletSpeed;
  float b = 2.0f * glm::dot(d, velocity);
  float c = glm::dot(d, d);
  float t = -1.0f;
  if (std::abs(a) < 1e-6f) {
    if (std::abs(b) > 1e-6f) t = -c / b;
  } else {
    float disc = b * b - 4.0f * a * c;
    if (disc >= 0.0f) {
      float root = std::sqrt(disc);
      float t1 = (-b - root) / (2.0f * a);
      float t2 = (-b + root) / (2.0f * a);
      float lo = std::min(t1, t2);
      float hi = std::max(t1, t2);
      t = lo > 0.0f ? lo : hi;
    }
  }
  if (!(t > 0.0f) || t > kMaxLeadSeconds) return target;
  return target + velocity * t;
}

glm::vec3 BotPilot::TrackVelocity(const MultiplayerPlayer* target, glm::vec3 position, double time) {
  auto dt = static_cast<float>(time - lastSeenAt_);
  if (target != tracked_ || dt <= 0.0f || dt > 0.5f) {
    velocity_ = glm::vec3(0.0f);
  } else {
    glm::vec3 seen = (position - lastSeen_) / dt;
    velocity_ += (seen - velocity_) * std::min(1.0f, kVelocityFollow * dt);
  }
  tracked_ = target;
  lastSeen_ = position;
  lastSeenAt_ = time;
  return velocity_;
}

void BotPilot::Steer(ScriptedInput& input, double time) {
  MultiplayerPlayer* me = MultiplayerPlayer::instance.get();
  if (!me || !me->mainCam || me->dead) {
    firing_ = false;
    input.Release();
    return;
  }
  MultiplayerPlayer* target = NearestOther(*me);
  glm::vec3 here = me->transform()->position();
  glm::vec3 goal;
  glm::vec3 pointAt;
  if (target) {
    glm::vec3 at = target->transform()->position();
    goal = LeadPoint(here, at, TrackVelocity(target, at, time), me->bulletSpeed);
    // The pointer is both where the airplane flies and where it aims: a point on the line
    // to the target, short of it, closes in and keeps the nose on it without ramming.
    glm::vec3 to = goal - here;
    float distance = glm::length(to);
    glm::vec3 dir = distance > 1e-4f ? to / distance : glm::vec3(1.0f, 0.0f, 0.0f);
    // Too close, it turns away and comes round again.
    if (distance < kStandOff * 0.6f) retreating_ = true;
    if (distance > kStandOff * 1.2f) retreating_ = false;
    pointAt = retreating_ ? here - dir * 3.0f : here + dir * std::max(distance - kStandOff, 0.3f);
  } else {
    auto t = static_cast<float>(time * 0.5);
    goal = glm::vec3(std::cos(t) * 6.0f, std::sin(t) * 4.0f, 0.0f);
    pointAt = goal;
  }
  glm::vec3 screen = me->mainCam->WorldToScreenPoint(pointAt);
  input.MoveTo(glm::vec2(screen.x, screen.y));
  // The nose points along the rotation less the quarter turn that the pictures are drawn at.
  float facing = me->transform()->eulerAngles().z - 90.0f;
  float toGoal = std::atan2(goal.y - here.y, goal.x - here.x) * 180.0f / Mathf::kPi;
  float off = AngleBetween(facing, toGoal);
  bool inRange = target && glm::length(goal - here) < kFireRange;
  firing_ = inRange && (off < kAimDegrees || firing_);
  // An empty minigun fires again only after the pointer lets go and it refills.
  const Gun& gun = *me->currentGun;
  if (gun.miniGunStyle && gun.shots <= 0.0f) refilling_ = true;
  if (!gun.miniGunStyle || gun.shots >= gun.maxShots) refilling_ = false;
  if (refilling_) firing_ = false;
  if (firing_) {
    input.Press();
  } else {
    input.Release();
  }
}
