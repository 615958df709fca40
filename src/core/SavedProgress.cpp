/*
 * Edits lists held as strings in Settings by reading the whole string, changing it and storing it
 * back. Purchases and worlds put the separator before the name, equipped powerups put it after,
 * and RemoveEntries depends on that second form.
 */
#include "core/SavedProgress.h"

#include "platform/settings/Settings.h"

namespace SavedProgress {

bool Contains(std::string_view key, std::string_view name) {
  return Settings::GetString(key).find(name) != std::string::npos;
}

void AppendPurchase(std::string_view item) {
  Settings::SetString(kPurchasedItems, Settings::GetString(kPurchasedItems) + ", " + std::string(item));
}

void EquipPowerup(std::string_view item) {
  if (Contains(kEquippedPowerups, item)) return;
  Settings::SetString(kEquippedPowerups, Settings::GetString(kEquippedPowerups) + std::string(item) + ", ");
}

std::string RemoveEntries(std::string_view list, std::string_view item) {
  // Entries are "<name>, " one after another. An occurrence counts only where an entry
  // starts: at the beginning or right after a ", ".
  const std::string entry = std::string(item) + ", ";
  std::string out;
  size_t pos = 0;
  while (pos < list.size()) {
    // Removing "Bomb" from "Big Bomb, Bomb, " skips the match at 4, which follows a plain space,
    // and drops the one at 10, leaving "Big Bomb, ".
    bool atEntryStart = pos == 0 || (pos >= 2 && list.substr(pos - 2, 2) == ", ");
    if (atEntryStart && list.substr(pos, entry.size()) == entry) {
      // Nothing is copied for a match, and the next position is again an entry start, so adjacent
      // duplicates go too.
      pos += entry.size();
      continue;
    }
    out += list[pos];
    ++pos;
  }
  return out;
}

void UnequipPowerup(std::string_view item) {
  Settings::SetString(kEquippedPowerups, RemoveEntries(Settings::GetString(kEquippedPowerups), item));
}

void AppendWorld(std::string_view key, std::string_view world) {
  Settings::SetString(key, Settings::GetString(key) + ", " + std::string(world));
}

void AppendWorldOnce(std::string_view key, std::string_view world) {
  if (!Contains(key, world)) AppendWorld(key, world);
}

bool InitialiseFirstRun() {
  // The stored mark makes this run once; later calls return before touching any key.
  if (!Settings::GetString(kFirstPlayed).empty()) return false;
  Settings::SetString(kFirstPlayed, kFirstPlayedMark);
  Settings::SetString(kPurchasedItems, "Airplane");
  // The list becomes "AirplanePistol" with no separator, and the substring test still finds both
  // names.
  Settings::SetString(kPurchasedItems, Settings::GetString(kPurchasedItems) + "Pistol");
  Settings::SetString(kSkin, "Airplane");
  Settings::SetString(kEquippedGun, "Pistol");
  // A balance other than zero is kept.
  if (Settings::GetInt(kCoins) == 0) Settings::SetInt(kCoins, kStartingCoins);
  return true;
}

}  // namespace SavedProgress
