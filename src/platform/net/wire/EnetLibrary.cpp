/*
 * Starts ENet once however many threads ask, remembers the result for later callers, and registers
 * the shutdown only after success.
 */
#include "platform/net/wire/EnetLibrary.h"

#include <cstdlib>
#include <mutex>

#include <enet/enet.h>

bool EnetLibrary::Ensure() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  return ok;
}
