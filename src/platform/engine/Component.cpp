/*
 * Answers questions about a component's state and hands its routines to the running engine. That
 * state is spread over the component's flags and its object's, so gameObject_ must be set before
 * these methods are called.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

Transform* Component::transform() const { return gameObject_->transform(); }

// Both are tested because destroying an object leaves its components' own flags unset until
// Engine::RemoveObjects.
bool Component::removing() const { return destroyRequested_ || gameObject_->destroying(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyRequested_ && gameObject_->activeInHierarchy() && !gameObject_->destroying();
}

bool Component::ReceivesMoments() const { return life_ == ComponentLife::Started && isActiveAndEnabled(); }

std::string Component::Describe() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it must go back through std::free, not delete.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        &std::free);
  std::string type = status == 0 && demangled ? demangled.get() : mangled;
  return type + " on '" + gameObject_->name + "'";
}

void Component::SetEnabled(bool enabled) {
  // Setting the same value again returns here, so ApplyState runs only on a real change.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->ApplyState(this);
}

void Component::StartRoutine(Routine routine) {
  if (!gameObject_->activeInHierarchy() || removing()) {
    Log::Debug("a routine was not started: " + gameObject_->name + " is inactive or being destroyed");
    return;
  }
  Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(this); }
