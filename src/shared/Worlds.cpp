/*
 * Lookups over the constant world table; the returned pointers stay valid throughout the program.
 */
#include "shared/Worlds.h"

const WorldInfo* Worlds::Find(std::string_view id) {
  for (const WorldInfo& w : kAll) {
    if (w.id == id) return &w;
  }
  return nullptr;
}

const WorldInfo* Worlds::Next(const WorldInfo& world) {
  // For Russia, index 3 gives 4, past the table's end.
  size_t next = static_cast<size_t>(world.index) + 1;
  return next < kAll.size() ? &kAll[next] : nullptr;
}

std::string Worlds::IdList() {
  std::string list;
  for (const WorldInfo& w : kAll) {
    if (!list.empty()) list += ", ";
    list += w.id;
  }
  return list;
}
