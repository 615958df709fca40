#pragma once

#include <cstdint>

// A bad link on purpose, for trying the game on what players' connections do to it. Each
// packet waits `lagSeconds` plus a random share of `jitterSeconds`; `lossFraction` of the
// position packets never arrive, and as many reliable ones arrive a resend later.
struct LinkConditions {
  double lagSeconds = 0.0;
  double jitterSeconds = 0.0;
  double lossFraction = 0.0;  // [0, 1]
  uint32_t seed = 1;          // the same seed gives the same delays and losses
  // A dropped link: `cutAfterSeconds` into the first room joined, nothing crosses it either
  // way for `cutSeconds` (see NetClient::CutLink). 0 s: no cut.
  double cutAfterSeconds = 0.0;
  double cutSeconds = 0.0;

  bool active() const { return lagSeconds > 0.0 || jitterSeconds > 0.0 || lossFraction > 0.0; }
};
