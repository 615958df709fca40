#pragma once

struct Template;

// One step of a boss's pattern: what it fires, and when.
struct BossTick {
  // Seconds after the boss was created. The pattern is measured from the boss's own start
  // so that a boss met minutes into a run plays it as authored, not all at once.
  float timet = 0.0f;
  // The boss's shot or its laser.
  const Template* bull = nullptr;
};
