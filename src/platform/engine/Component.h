#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class Collider2D;
class GameObject;
class Transform;

// Where a component is in its life. A component moves forward only; being destroyed is
// told apart by removing(), since OnDestroy runs only for a component that woke.
enum class ComponentLife : uint8_t {
  Built,    // constructed and configured; no moment has run yet
  Awake,    // Awake has run
  Started,  // Start has run: it now gets frames, physics steps and contacts
};

// A behaviour attached to a game object. Subclasses override the moments they need; the
// engine calls only the frame, physics and after-frame moments that a class overrides.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  ComponentLife life() const { return life_; }
  // True from Destroy of this component (or of its object) until removal.
  bool removing() const;
  // Whether the engine may call frame, physics, trigger and pointer moments now.
  bool ReceivesMoments() const;
  // "Spinner on 'Wheel'": the class and its object, for messages about this component.
  std::string Describe() const;

  // Runs `routine` at once up to its first wait, as a routine of this component. Nothing
  // starts on an inactive object.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  // The moments, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Pointer moments for user-interface components, sent by the UI's hit testing.
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}

  // Bits for the per-frame moments a class overrides (see MomentsOf).
  enum Moment : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;  // OnEnable has run and OnDisable has not run since
  bool destroyRequested_ = false;
  ComponentLife life_ = ComponentLife::Built;
  uint8_t moments_ = 0;
};

// Which per-frame moments T overrides, found from the types of its member pointers: an
// inherited Update is a `void (Component::*)()`, an override is not.
template <class T>
constexpr uint8_t MomentsOf() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= Component::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= Component::kLateUpdate;
  return m;
}
