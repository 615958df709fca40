#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

// Writes "<object><label> enter <other object>" (or exit) for each trigger moment it hears.
class TriggerRecorder : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string label;

  void OnTriggerEnter2D(Collider2D& other) override { Write("enter", other); }
  void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }

 private:
  void Write(const char* moment, Collider2D& other) {
    log->push_back(gameObject()->name + label + " " + moment + " " + other.gameObject()->name);
  }
};
