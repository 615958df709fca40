/*
 * Turns an exception from a moment into a fault report and then a disabled component.
 */
#include "platform/engine/MomentCall.h"

#include <string>

#include "platform/engine/Component.h"
#include "platform/log/CodeFault.h"
#include "platform/log/Log.h"

void MomentFailed(Component& component, std::string_view moment, std::string_view what) {
  CodeFault::Report(std::string(moment) + " of " + component.Describe() + " threw, and the component was disabled: " +
                    std::string(what));
  // Disabling can itself throw; that is logged here and does not reach the caller.
  try {
    component.SetEnabled(false);
  } catch (...) {
    Log::Error("the disabled " + component.Describe() + " threw again in OnDisable");
  }
}
