/*
 * Runs a controller's state machine on a game object: names are resolved to indices once when the
 * controller is bound, and each step then works on those indices. Entering a state only resets the
 * clock and the target cache; firing events and writing values are separate steps. Event calls and
 * written values can switch or disable this animator in the middle of a step, so anything read
 * before them may be out of date afterwards.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/AnimatedVisual.h"

namespace {

// currentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
  }
  return "parameter";
}

// The descendant at `path` ("A/B"), or the object itself for an empty path.
GameObject* FindPath(GameObject* root, std::string_view path) {
  Transform* t = root->transform();
  while (t && !path.empty()) {
    // "Wing/Tip" looks for "Wing" first and then for "Tip" under it. Without a slash, substr takes
    // the whole rest and the walk ends after this lookup.
    auto slash = path.find('/');
    t = t->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void Animator::OnEnable() {
  Bind();
  if (bound_ && !bound_->states.empty()) Enter(0);
}

// A null bound_ marks the animator as stopped: clip and currentStateName then report nothing, even
// though state_ keeps its old index. The next enable binds afresh.
void Animator::OnDisable() {
  for (Value& v : values_) v = Value{};
  bound_ = nullptr;
}

// Bound transitions keep pointers into the controller's transition vector, so the controller must
// not gain or lose transitions while an animator is bound to it.
void Animator::Bind() {
  bound_ = controller.get();
  values_.clear();
  transitions_.clear();
  state_ = -1;
  if (!bound_) return;
  // One value per parameter in the controller's order, so that a parameter index is also an index
  // into values_.
  for (const AnimatorParameter& p : bound_->parameters) values_.push_back({p.defaultFloat, p.defaultBool});
  // Two passes put the any-state transitions ahead of the rest, each group in declared order.
  // TryTransitions takes the first that holds, so declaring Idle to Run and then any to Dead still
  // tests Dead first.
  auto bind = [&](bool anyState) {
    for (const AnimatorTransition& t : bound_->transitions) {
      if (t.from.empty() != anyState) continue;
      BoundTransition b{t.from.empty() ? -1 : bound_->StateIndex(t.from), bound_->StateIndex(t.to), &t, {}};
      // An index of -1 in `from` means any state, so an unknown source name has to be dropped here
      // or it would match everywhere.
      if ((!t.from.empty() && b.from < 0) || b.to < 0) {
        Log::Error("animator on " + gameObject()->name + ": a transition from '" + t.from + "' to '" + t.to +
                   "' names a state that does not exist");
        continue;
      }
      for (const AnimatorCondition& c : t.conditions) {
        int index = bound_->ParameterIndex(c.parameter);
        if (index < 0) Log::Error("animator on " + gameObject()->name + ": no parameter '" + c.parameter + "'");
        // A missing parameter is stored as -1 instead of being skipped, which keeps this list
        // aligned with the conditions. Holds then refuses the transition.
        b.parameters.push_back(index);
      }
      transitions_.push_back(std::move(b));
    }
  };
  bind(true);
  bind(false);
}

const AnimationClip* Animator::clip() const {
  if (!bound_ || state_ < 0) return nullptr;
  return bound_->states[static_cast<size_t>(state_)].clip.get();
}

// The index must be valid for the bound controller. Targets are forgotten because they are stored
// per track, and the new clip has its own tracks and paths.
void Animator::Enter(int state) {
  state_ = state;
  time_ = 0.0f;
  entered_ = true;
  const AnimationClip* c = clip();
  size_t tracks = c ? c->tracks.size() : 0;
  targets_.assign(tracks, Ref<GameObject>());
  resolved_.assign(tracks, false);
}

// An unknown name warns and enters nothing. Otherwise the first pose is written at once, without
// waiting for the next step; events at time 0 are not fired here.
void Animator::Play(std::string_view stateName) {
  if (controller.get() != bound_) Bind();
  int index = bound_ ? bound_->StateIndex(stateName) : -1;
  if (index < 0) {
    Log::Warning("animator on " + gameObject()->name + " has no state '" + std::string(stateName) + "'");
    return;
  }
  Enter(index);
  Apply();
}

const std::string& Animator::currentStateName() const {
  if (!bound_ || state_ < 0) return kNoState;
  return bound_->states[static_cast<size_t>(state_)].name;
}

// ---- parameters --------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  // While disabled there is no bound controller, so the assigned one is used to check the name and
  // type.
  const AnimatorController* c = bound_ ? bound_ : controller.get();
  int index = c ? c->ParameterIndex(name) : -1;
  if (index < 0 || c->parameters[static_cast<size_t>(index)].type != type) {
    Log::Warning("animator on " + gameObject()->name + " has no " + TypeName(type) + " '" + std::string(name) + "'");
    return -1;
  }
  if (static_cast<size_t>(index) >= values_.size()) return -1;  // not bound yet: inactive
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].flag = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)].flag;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)].number = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)].number : 0.0f;
}

// Unlike the getters, this accepts a parameter of any type and logs nothing when there is none.
bool Animator::HasParameter(std::string_view name) const {
  const AnimatorController* c = bound_ ? bound_ : controller.get();
  return c && c->ParameterIndex(name) >= 0;
}

// ---- stepping ----------------------------------------------------------------------------

void Animator::Update() { Step(Time::deltaTime()); }

// A replaced controller is noticed here and starts from its first state. At most one transition is
// taken per step, and a state entered that way stays at time 0 until the next step.
void Animator::Step(float dt) {
  if (controller.get() != bound_) {
    Bind();
    if (bound_ && !bound_->states.empty()) Enter(0);
  }
  if (!bound_ || state_ < 0) return;
  float stateSpeed = bound_->states[static_cast<size_t>(state_)].speed * speed;
  float from = time_;
  // Both speeds multiply: 0.1 seconds with a state speed of 2 and an animator speed of 0.5 moves
  // the clip by 0.1. A negative dt counts as zero.
  time_ += std::max(dt, 0.0f) * stateSpeed;
  // FireEvents leaves out its lower bound, so a fresh state starts from -1 to include events at
  // time 0.
  FireEvents(entered_ ? -1.0f : from, time_);
  entered_ = false;
  // Events may have switched or stopped this animator.
  if (!bound_ || state_ < 0 || !isActiveAndEnabled()) return;

  if (TryTransitions()) {
    // Fires the new state's events at time 0 now; clearing entered_ afterwards keeps the next step
    // from firing them again.
    FireEvents(-1.0f, 0.0f);
    entered_ = false;
    if (!bound_ || state_ < 0 || !isActiveAndEnabled()) return;
  }
  for (size_t i = 0; i < values_.size(); ++i) {
    if (bound_->parameters[i].type == AnimatorParameterType::Trigger) values_[i].flag = false;
  }
  Apply();
}

// All conditions must hold. Without any, the exit time applies even if hasExitTime is false, since
// the transition would otherwise fire at once.
bool Animator::Holds(const BoundTransition& t) const {
  const AnimatorTransition& source = *t.source;
  if (source.hasExitTime || source.conditions.empty()) {
    const AnimationClip* c = clip();
    float length = c && c->length > 0.0f ? c->length : 0.0f;
    // Plays are counted without wrapping: 5 seconds into a looping clip of 2 is 2.5 plays, so exit
    // times above 1 work. With no clip or no length the state counts as played once.
    float played = length > 0.0f ? time_ / length : 1.0f;
    if (played < source.exitTime) return false;
  }
  for (size_t i = 0; i < source.conditions.size(); ++i) {
    int p = t.parameters[i];
    if (p < 0) return false;
    const Value& v = values_[static_cast<size_t>(p)];
    const AnimatorCondition& c = source.conditions[i];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.flag; break;
      case AnimatorConditionMode::IfNot: ok = !v.flag; break;
      case AnimatorConditionMode::Greater: ok = v.number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v.number < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  for (const BoundTransition& t : transitions_) {
    if (t.from >= 0 && t.from != state_) continue;
    // Stops an any-state transition whose condition stays true from restarting its own target at
    // every step.
    if (t.from < 0 && t.to == state_ && !t.source->canTransitionToSelf) continue;
    if (!Holds(t)) continue;
    // The state being left shows where it got to first: a clip that ends by hiding or moving
    // something must land its last key, or leaving at its end would skip it.
    Apply();
    if (!bound_ || state_ < 0 || !isActiveAndEnabled()) return false;
    Enter(t.to);
    return true;
  }
  return false;
}

// Covers the times after `from` up to and including `to`. Consecutive steps share a boundary, so
// an event exactly on it fires in the earlier step only.
void Animator::FireEvents(float from, float to) {
  const AnimationClip* c = clip();
  if (!c || c->events.empty() || to <= from) return;
  float length = c->length;
  if (c->loop && length > 0.0f) {
    // Events of every play that the step passed, in order; a long step cannot fire a lap twice over.
    float firstLap = std::max(std::floor(from / length), 0.0f);
    // At most three laps are walked. With length 1, a step from 0.9 to 1.3 visits laps 0 and 1,
    // and an event at 0.2 fires once, at 1.2.
    float lastLap = std::min(std::floor(to / length), firstLap + 2.0f);
    for (float lap = firstLap; lap <= lastLap; ++lap) {
      float base = lap * length;
      for (const AnimationEvent& e : c->events) {
        float at = base + e.time;
        if (at > from && at <= to && e.call) e.call(*gameObject());
      }
    }
    return;
  }
  for (const AnimationEvent& e : c->events) {
    if (e.time > from && e.time <= to && e.call) e.call(*gameObject());
  }
}

GameObject* Animator::Target(size_t track) {
  // The path is searched once per entered state. A failed search is remembered too, so the warning
  // is not repeated every frame.
  if (!resolved_[track]) {
    resolved_[track] = true;
    const std::string& path = clip()->tracks[track].path;
    GameObject* found = FindPath(gameObject(), path);
    if (!found) Log::Warning("animator on " + gameObject()->name + ": no object at '" + path + "'");
    targets_[track] = found;
  }
  return targets_[track].get();
}

void Animator::Apply() {
  const AnimationClip* c = clip();
  if (!c) return;
  float t = time_;
  // A looping clip wraps, so time 5 with length 2 samples at 1, while exactly 4 samples at 0.
  // Other clips hold at their length, and keys beyond it are not reached.
  if (c->length > 0.0f) t = c->loop ? std::fmod(time_, c->length) : std::min(time_, c->length);
  for (size_t i = 0; i < c->tracks.size(); ++i) {
    const AnimationTrack& track = c->tracks[i];
    // An empty track samples as zero, which would collapse a scale or blank a colour, so the
    // property is left alone.
    if (track.keys.empty()) continue;
    GameObject* target = Target(i);
    if (!target) continue;
    glm::vec4 v = track.Sample(t);
    Transform* tr = target->transform();
    switch (track.property) {
      case AnimatedProperty::Position: tr->SetLocalPosition(glm::vec3(v)); break;
      case AnimatedProperty::Scale: tr->SetLocalScale(glm::vec3(v)); break;
      case AnimatedProperty::Rotation: tr->SetLocalEulerAngles(glm::vec3(v)); break;
      case AnimatedProperty::Color:
        if (auto* visual = target->GetComponent<AnimatedVisual>()) visual->SetVisualColor(v);
        break;
      case AnimatedProperty::Active:
        if (target->activeSelf() != (v.x > 0.5f)) target->SetActive(v.x > 0.5f);
        break;
      case AnimatedProperty::SpriteFrame: {
        // Clamped before the cast, because converting a negative float to an unsigned type is
        // undefined.
        auto frame = static_cast<size_t>(std::max(0.0f, v.x));
        if (frame < track.frames.size())
          if (auto* visual = target->GetComponent<AnimatedVisual>()) visual->SetVisualSprite(track.frames[frame]);
        break;
      }
    }
    // Deactivating our own object stops the animator mid-way.
    if (!isActiveAndEnabled()) return;
  }
}
