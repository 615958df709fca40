/*
 * Logs a fault first, so that its text is out before the handler runs or, with none installed, a
 * debug build aborts.
 */
#include "platform/log/CodeFault.h"

#include <cstdlib>
#include <utility>

#include "platform/log/Log.h"

namespace {
CodeFault::Handler& handler() {
  static CodeFault::Handler h;
  return h;
}
}  // namespace

void CodeFault::Report(std::string_view what) {
  Log::Error(what);
  if (handler()) {
    handler()(what);
    return;
  }
#ifndef NDEBUG
  std::abort();
#endif
}

CodeFault::Handler CodeFault::SetHandler(Handler h) { return std::exchange(handler(), std::move(h)); }
