/*
 * Works as two halves of one component, chosen afresh each frame by Owned(). On the owner's device
 * LateUpdate compares the transform with what the last update predicts and hands an entry to the
 * service when they differ. On other devices Receive puts incoming entries into the interpolator
 * on the owner's timeline, and Update samples it back into the transform. OwnerChanged drops the
 * state of both halves, since stamps from two owners cannot be compared.
 */
#include "platform/net/client/NetworkPositionSync.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/net/wire/WireCodec.h"

namespace {
constexpr int kRepeats = 2;

float AngleBetweenDegrees(glm::quat a, glm::quat b) {
  // q and -q are the same rotation, hence fabs; min keeps a dot product rounded just above 1 from
  // turning acos into NaN.
  float d = std::fabs(glm::dot(a, b));
  return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}
}  // namespace

void NetworkPositionSync::Awake() {
  double interval = sendRate > 0.0f ? 1.0 / sendRate : 0.05;
  interpolator_.SetTiming(interval, interpolationDelay);
  interpolator_.SetTeleportDistance(teleportDistance);
}

bool NetworkPositionSync::Owned() const {
  auto* view = GetComponent<NetworkView>();
  return view && view->isMine();
}

void NetworkPositionSync::Update() {
  if (Owned()) return;
  SnapshotInterpolator::State state;
  if (!interpolator_.Sample(Time::unscaledTime(), state)) return;
  transform()->SetPosition(state.position);
  transform()->SetRotation(state.rotation);
}

void NetworkPositionSync::LateUpdate() {
  if (Owned()) SendIfDue();
}

void NetworkPositionSync::SendIfDue() {
  if (sendRate <= 0.0f) return;
  double interval = 1.0 / sendRate;
  sendClock_ += Time::unscaledDeltaTime();
  if (sentOnce_ && sendClock_ < interval) return;
  // Keep the remainder, so that the rate does not drift with the frame time.
  sendClock_ = std::fmod(sendClock_, interval);

  NetworkService* service = NetworkService::Find();
  auto* view = GetComponent<NetworkView>();
  if (!service || !view || !service->inRoom()) return;

  double now = Time::unscaledTime();
  wire::PositionEntry entry;
  entry.view = view->viewNumber;
  entry.position = transform()->position();
  entry.rotation = transform()->rotation();
  if (velocitySource) {
    entry.hasVelocity = true;
    entry.velocity = velocitySource();
  }
  entry.hasStamp = true;
  entry.stamp = static_cast<uint16_t>(std::llround(now * 1000.0) & 0xffff);
  // The tolerances are judged on the codec's rounded values, and lastSent_ keeps those too, so
  // rounding alone does not count as movement.
  wire::PositionEntry seen = WireCodec::Quantised(entry);

  bool changed = !sentOnce_;
  if (!changed) {
    auto elapsed = static_cast<float>(now - lastSentAt_);
    glm::vec3 predicted = lastSent_.position + glm::vec3(lastSent_.velocity * elapsed, 0.0f);
    changed = glm::length(seen.position - predicted) > positionTolerance ||
              AngleBetweenDegrees(seen.rotation, lastSent_.rotation) > angleTolerance ||
              (seen.hasVelocity && glm::length(seen.velocity - lastSent_.velocity) > 1e-3f);
  }
  if (changed) {
    repeatsLeft_ = kRepeats;
  } else if (repeatsLeft_ > 0) {
    // Nothing changed, but a repeat is still owed: a change goes out three times in all, over 0.1
    // s at 20 updates a second.
    --repeatsLeft_;
  } else {
    return;
  }
  service->SendPosition(entry);
  sentOnce_ = true;
  lastSent_ = seen;
  lastSentAt_ = now;
}

void NetworkPositionSync::Receive(const wire::PositionEntry& entry, double now) {
  std::optional<double> sent;
  if (entry.hasStamp) {
    // Stamps wrap every 65.5 s; the step from the last one is what counts, and an update
    // older than the last one comes out before it.
    if (!stamped_) ownerClock_ = entry.stamp / 1000.0;
    // The signed 16-bit difference survives the wrap: stamp 10 after 65530 gives +16, a step of
    // 0.016 s, while a late 65520 after 65530 gives -10. A late update gets its own time but does
    // not move the clock back.
    double step = static_cast<int16_t>(static_cast<uint16_t>(entry.stamp - lastStamp_)) / 1000.0;
    sent = stamped_ ? ownerClock_ + step : ownerClock_;
    if (step > 0.0 || !stamped_) {
      ownerClock_ = *sent;
      lastStamp_ = entry.stamp;
    }
    stamped_ = true;
  }
  interpolator_.Add(now, entry.position, entry.rotation, entry.hasVelocity, entry.velocity, sent);
}

void NetworkPositionSync::OwnerChanged() {
  // The copy stays where it is shown until the new owner's first update, which starts from
  // that same place on the new owner's device.
  interpolator_.Clear();
  stamped_ = false;
  sentOnce_ = false;
  repeatsLeft_ = 0;
}
