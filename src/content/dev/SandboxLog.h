#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Text;

// The sandbox's event log: a row per thing a person did, stacked in the panel's scroll view
// and written to the game's log too (the windowed smoke test reads it there). Lives on the
// scroll view's content; the newest row is scrolled into view as it arrives.
class SandboxLog : public Component {
 public:
  static constexpr int kMaxRows = 40;

  // The log of the running sandbox, if any.
  static inline Ref<SandboxLog> instance;

  // Writes "sandbox: <line>" to the game's log, and adds a row when a sandbox log runs.
  static void Post(const std::string& line);
  // The game's log only: for what would flood the rows.
  static void Note(const std::string& line);

  // Adds a row at the bottom; beyond kMaxRows the oldest row is reused for it.
  void Add(const std::string& line);
  // Lines posted so far.
  int posted() const { return posted_; }

  void Awake() override;

 private:
  Text* NewRow();

  int posted_ = 0;
};
