#pragma once

// ENet's process-wide set-up, done once before the first host is made.
class EnetLibrary {
 public:
  // Returns false when ENet could not start.
  static bool Ensure();
};
