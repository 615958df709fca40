#include "online/BotBrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "enemies/Parachuter.h"
#include "enemies/Powerup.h"
#include "online/MultiplayerPlayer.h"
#include "shared/Gun.h"
#include "shared/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace {

constexpr float kDegrees = 180.0f / Mathf::kPi;

float Heading(glm::vec3 from, glm::vec3 to) { return std::atan2(to.y - from.y, to.x - from.x) * kDegrees; }

// The difference between two directions, in degrees from 0 to 180.
float AngleBetween(float aDeg, float bDeg) {
  float d = std::fmod(std::abs(aDeg - bDeg), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

bool Alive(const MultiplayerPlayer& p) {
  return !p.dead && p.gameObject()->activeInHierarchy() && p.collider && p.collider->enabled();
}

}  // namespace

void BotBrain::Update() {
  MultiplayerPlayer* me = plane.get();
  if (!me || !me->isMine() || !me->isBot()) return;
  double now = Time::timeAsDouble();
  if (me->dead) return WhileDead(now);
  diedAt_ = -1.0;
  glm::vec3 here = me->transform()->position();
  if (now >= nextRetarget_) Retarget(now);
  MultiplayerPlayer* target = target_.get();
  if (target && !Alive(*target)) {
    target_.reset();
    seen_.clear();
    target = nullptr;
  }
  // A pickup near by wins over a fight far off, and over wandering.
  if (GameObject* pickup = pickup_.get(); pickup && !pickup->destroying() && pickup->activeInHierarchy()) {
    glm::vec3 at = pickup->transform()->position();
    bool aimed = target && AngleBetween(Heading(here, at), Heading(here, target->transform()->position())) < aimDegrees;
    Steer(at, aimed && glm::length(target->transform()->position() - here) < fireRange);
    return;
  }
  if (!target) return Wander(now, here);
  seen_.push_back({now, target->transform()->position()});
  glm::vec3 aim = DelayedAim(now, here);
  glm::vec3 to = aim - here;
  float distance = glm::length(to);
  glm::vec3 dir = distance > 1e-4f ? to / distance : glm::vec3(1.0f, 0.0f, 0.0f);
  if (distance < standOff * 0.6f) retreating_ = true;
  if (distance > standOff * 1.2f) retreating_ = false;
  if (retreating_) return Steer(here - dir * 3.0f, false);
  // The pointer sits on the line to the aim, short of it: the airplane closes in with its
  // nose on the target, as a person's finger would do it.
  float facing = me->AngleDeg - 90.0f;
  bool fire = distance < fireRange && AngleBetween(facing, Heading(here, aim)) < aimDegrees;
  Steer(here + dir * std::max(distance - standOff, 0.3f), fire);
}

MultiplayerPlayer* BotBrain::target() const { return target_.get(); }

void BotBrain::Retarget(double now) {
  nextRetarget_ = now + retargetSeconds;
  MultiplayerPlayer* me = plane.get();
  glm::vec3 here = me->transform()->position();
  MultiplayerPlayer* best = nullptr;
  float bestDistance = sightRange;
  for (GameObject* o : GameObject::FindGameObjectsWithTag(Tags::kPlayer)) {
    auto* other = o->GetComponent<MultiplayerPlayer>();
    if (!other || other == me) continue;
    bool alive = Alive(*other);
    if (InGrace(*other, alive, now) || !alive) continue;
    float d = glm::length(o->transform()->position() - here);
    // Keeping the current target unless another is clearly nearer stops it dithering.
    if (other == target_.get()) d *= 0.7f;
    if (d < bestDistance) {
      bestDistance = d;
      best = other;
    }
  }
  looked_ = true;
  if (best != target_.get()) seen_.clear();
  target_ = best;
  GameObject* pickup = NearestPickup();
  pickup_ = pickup;
}

bool BotBrain::InGrace(MultiplayerPlayer& other, bool alive, double now) {
  std::erase_if(lives_, [](const Life& l) { return !l.plane; });
  auto it = std::find_if(lives_.begin(), lives_.end(), [&](const Life& l) { return l.plane.get() == &other; });
  if (it == lives_.end()) {
    // Seen at this brain's first look, its life began before: no grace (a bot taken over
    // after a hand-over goes on fighting at once). Seen later, it has just joined.
    double since = looked_ && alive ? now : -1.0;
    lives_.push_back({Ref<MultiplayerPlayer>(&other), !alive, since});
    return since >= 0.0 && spawnGraceSeconds > 0.0f;
  }
  if (!alive) {
    it->down = true;
    return false;
  }
  if (it->down) {
    it->down = false;
    it->since = now;
  }
  return it->since >= 0.0 && now - it->since < spawnGraceSeconds;
}

GameObject* BotBrain::NearestPickup() const {
  glm::vec3 here = plane->transform()->position();
  GameObject* best = nullptr;
  float bestDistance = pickupRange;
  for (const auto& object : Engine::Current().objects()) {
    GameObject* o = object.get();
    if (o->destroying() || !o->activeInHierarchy()) continue;
    if (!o->GetComponent<Powerup>() && !o->GetComponent<Parachuter>()) continue;
    float d = glm::length(o->transform()->position() - here);
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  return best;
}

glm::vec3 BotBrain::DelayedAim(double now, const glm::vec3& here) {
  // What it reacts to is the target as it was a reaction time ago, moving as it moved then.
  double seenAt = now - reactionSeconds;
  while (seen_.size() > 2 && seen_[1].time <= seenAt - 0.1) seen_.pop_front();
  const Seen* then = &seen_.front();
  for (const Seen& s : seen_) {
    if (s.time > seenAt) break;
    then = &s;
  }
  const Seen& before = seen_.front();
  glm::vec3 velocity(0.0f);
  if (then->time - before.time > 1e-3) velocity = (then->position - before.position) / static_cast<float>(then->time - before.time);
  float flight = glm::length(then->position - here) / std::max(bulletTravelSpeed, 1.0f);
  glm::vec3 aim = then->position + velocity * (flight * leadFraction);
  // An unsteady hand: the aim swings about the point it means.
  if (now >= nextSpread_) {
    nextSpread_ = now + spreadSeconds;
    spread_ = Random::Range(-aimSpreadDegrees, aimSpreadDegrees);
  }
  glm::vec3 off = aim - here;
  float c = std::cos(spread_ / kDegrees), s = std::sin(spread_ / kDegrees);
  return here + glm::vec3(off.x * c - off.y * s, off.x * s + off.y * c, 0.0f);
}

void BotBrain::Steer(const glm::vec3& pointAt, bool fire) {
  MultiplayerPlayer* me = plane.get();
  glm::vec3 here = me->transform()->position();
  pointer_ = glm::vec3(pointAt.x, pointAt.y, here.z);
  me->targetPos = pointer_;
  me->lookAt = pointer_;
  if (glm::length(pointer_ - here) > 1e-3f) {
    me->AngleRad = std::atan2(pointer_.y - here.y, pointer_.x - here.x);
    me->AngleDeg = 90.0f + me->AngleRad * kDegrees;
  }
  // An empty minigun fires again only after the trigger lets go and it refills, as for a person.
  const Gun* gun = me->currentGun;
  if (gun && gun->miniGunStyle && gun->shots <= 0.0f) refilling_ = true;
  if (!gun || !gun->miniGunStyle || gun->shots >= gun->maxShots) refilling_ = false;
  firing_ = fire && !refilling_;
  me->botTrigger = firing_;
}

void BotBrain::Wander(double now, const glm::vec3& here) {
  glm::vec2 half = plane->arenaHalfSize;
  if (half.x <= 0.0f || half.y <= 0.0f) half = glm::vec2(10.0f, 6.0f);
  // A new point when it gets there, or now and then, so that it roams the arena.
  if (glm::length(wanderGoal_ - here) < 1.0f || now >= nextWander_) {
    wanderGoal_ = glm::vec3(Random::Range(-half.x, half.x) * 0.8f, Random::Range(-half.y, half.y) * 0.8f, here.z);
    nextWander_ = now + 4.0;
  }
  Steer(wanderGoal_, false);
}

void BotBrain::WhileDead(double now) {
  MultiplayerPlayer* me = plane.get();
  me->botTrigger = false;
  firing_ = false;
  target_.reset();
  pickup_.reset();
  seen_.clear();
  if (diedAt_ < 0.0) diedAt_ = now;
  if (now - diedAt_ < respawnSeconds) return;
  diedAt_ = -1.0;
  me->Restart();
}
