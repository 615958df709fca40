#pragma once

#include <stdexcept>

// A bad data file: the message names the file, the key and what was expected. Start-up stops
// on it, before the first frame and before anything is written to the store.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
