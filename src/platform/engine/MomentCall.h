#pragma once

#include <exception>
#include <string_view>

class Component;

// Reports a moment of `component` that threw, and disables the component so that the fault
// is not repeated at every frame.
void MomentFailed(Component& component, std::string_view moment, std::string_view what);

// Calls one moment of a component. A moment that throws is a fault in that component's code:
// it is reported with the component, which is disabled, and the caller goes on with the next
// component, so no exception leaves a frame.
template <class Call>
void CallMoment(Component& component, std::string_view moment, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    MomentFailed(component, moment, e.what());
  } catch (...) {
    MomentFailed(component, moment, "an exception that is not a std::exception");
  }
}
