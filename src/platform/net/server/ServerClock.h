#pragma once

#include <chrono>

// Seconds since the server was made, on the steady clock, so that every part of the server
// reads the same time.
class ServerClock {
 public:
  ServerClock() : start_(SteadySeconds()) {}

  double Now() const { return SteadySeconds() - start_; }
  // When the server was made, on the steady clock itself (for stamps taken outside it).
  double start() const { return start_; }

  static double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }

 private:
  double start_;
};
