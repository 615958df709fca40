/*
 * Turns typed key lists into tracks of vec4 keys and reads a track back at a given time. Each
 * track builder makes one track, packs its values into the shared key format and appends it to the
 * clip, so the same sampler serves every property. Keys are stored in the order given and are not
 * sorted, while sampling relies on rising times.
 */
#include "platform/render/AnimationClip.h"

namespace {

bool Steps(AnimatedProperty p) { return p == AnimatedProperty::Active || p == AnimatedProperty::SpriteFrame; }

AnimationTrack MakeTrack(std::string path, AnimatedProperty property) {
  AnimationTrack track;
  track.path = std::move(path);
  track.property = property;
  return track;
}

AnimationClip& AddVec3(AnimationClip& clip, std::string path, AnimatedProperty property,
                       const std::vector<std::pair<float, glm::vec3>>& keys) {
  AnimationTrack track = MakeTrack(std::move(path), property);
  for (const auto& [t, v] : keys) track.keys.push_back({t, glm::vec4(v, 0.0f)});
  clip.tracks.push_back(std::move(track));
  return clip;
}

}  // namespace

// Times outside the keys hold the nearest end value. Between keys at 0 and 2 with values 10 and
// 20, time 0.5 gives f = 0.25 and a result of 12.5.
glm::vec4 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& b = keys[i];
    // The strict comparison means that a time exactly on a key belongs to the segment that starts
    // there, so a stepped track switches right at its key.
    if (time < b.time) {
      const AnimationKey& a = keys[i - 1];
      if (Steps(property)) return a.value;
      float span = b.time - a.time;
      float f = span > 0.0f ? (time - a.time) / span : 1.0f;
      return a.value + (b.value - a.value) * f;
    }
  }
  return keys.back().value;
}

AnimationClip& AnimationClip::Position(std::string path, std::vector<std::pair<float, glm::vec3>> keys) {
  return AddVec3(*this, std::move(path), AnimatedProperty::Position, keys);
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<std::pair<float, glm::vec3>> keys) {
  return AddVec3(*this, std::move(path), AnimatedProperty::Scale, keys);
}

AnimationClip& AnimationClip::Rotation(std::string path, std::vector<std::pair<float, glm::vec3>> keys) {
  return AddVec3(*this, std::move(path), AnimatedProperty::Rotation, keys);
}

AnimationClip& AnimationClip::Color(std::string path, std::vector<std::pair<float, glm::vec4>> keys) {
  AnimationTrack track = MakeTrack(std::move(path), AnimatedProperty::Color);
  for (const auto& [t, v] : keys) track.keys.push_back({t, v});
  tracks.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<std::pair<float, bool>> keys) {
  AnimationTrack track = MakeTrack(std::move(path), AnimatedProperty::Active);
  // The flag becomes 1 or 0, which the animator reads back as x > 0.5.
  for (const auto& [t, v] : keys) track.keys.push_back({t, glm::vec4(v ? 1.0f : 0.0f)});
  tracks.push_back(std::move(track));
  return *this;
}

// The keys hold indices into the track's own frame list, not sprites. Four frames at 8 a second
// get keys at 0, 0.125, 0.25 and 0.375; the clip's length is not changed to fit them.
AnimationClip& AnimationClip::Frames(std::string path, std::vector<std::shared_ptr<Sprite>> frames,
                                     float framesPerSecond) {
  AnimationTrack track = MakeTrack(std::move(path), AnimatedProperty::SpriteFrame);
  float step = framesPerSecond > 0.0f ? 1.0f / framesPerSecond : 0.0f;
  for (size_t i = 0; i < frames.size(); ++i) track.keys.push_back({step * static_cast<float>(i), glm::vec4(static_cast<float>(i))});
  track.frames = std::move(frames);
  tracks.push_back(std::move(track));
  return *this;
}

// Events are kept in the order added, which is also the order of calls when one step passes
// several in the same lap.
AnimationClip& AnimationClip::Event(float time, std::function<void(GameObject&)> call) {
  events.push_back({time, std::move(call)});
  return *this;
}
