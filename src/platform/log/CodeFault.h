#pragma once

#include <functional>
#include <string_view>

// A fault in the program's own code, as opposed to bad data, a bad file or a hostile peer:
// something no input should be able to cause. It is logged at error level, then handed to
// the handler. A debug build stops at once, so the fault is seen where it happened; a
// release build goes on, since the caller has already contained the damage (a routine that
// threw is stopped); the tests install a handler that fails the test that caused it.
//
// Reported on the main thread only: the handler is not guarded.
class CodeFault {
 public:
  using Handler = std::function<void(std::string_view what)>;

  static void Report(std::string_view what);
  // Replaces the handler; an empty one restores the build's own. Returns the previous one.
  static Handler SetHandler(Handler handler);
};
