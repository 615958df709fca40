#pragma once

#include <string>
#include <string_view>

// Everything the game remembers between launches: the store's keys, their types, their
// defaults and the list encodings. Lists are plain strings and membership is a substring
// test; existing stores depend on these exact formats, so change none of them.
namespace SavedProgress {

// Keys with fixed names.
inline constexpr const char* kCoins = "Coins";                        // int, 0
inline constexpr const char* kPurchasedItems = "PurchasedItems";      // list, ""
inline constexpr const char* kEquippedPowerups = "EquippedPowerups";  // list, ""
inline constexpr const char* kEquippedGun = "EquippedGun";            // "Pistol", "Minigun" or "Cannon"
inline constexpr const char* kSkin = "Skin";                          // skin item name
inline constexpr const char* kUnlockedWorlds = "UnlockedWorlds";      // list, begins with ", "
inline constexpr const char* kCompletedWorlds = "CompletedWorlds";    // list, begins with ", "
inline constexpr const char* kRecentlyUnlocked = "RecentlyUnlocked";  // world identifier or ""
inline constexpr const char* kFirstPlayed = "FirstPlayed";            // "Ugh" after the first run
inline constexpr const char* kTimesLaunched = "TimesLaunched";        // int, 0 (1 when quitting)
inline constexpr const char* kReviewed = "Reviewed";                  // int, 1 once reviewed
inline constexpr const char* kMenuPhysics = "MenuPhysics";            // int, 0 on, 1 off
inline constexpr const char* kFirstPlayedMark = "Ugh";
inline constexpr int kStartingCoins = 500;

// Membership in a list string: the name occurs anywhere in it.
bool Contains(std::string_view key, std::string_view name);

// "PurchasedItems": each purchase appends ", " and the item name.
void AppendPurchase(std::string_view item);
// "EquippedPowerups": appends the name and ", " unless the name is already contained.
void EquipPowerup(std::string_view item);
// Removes the entries equal to `item` (each "<item>, "), and only whole entries: a longer
// name ending with `item` stays intact.
void UnequipPowerup(std::string_view item);
// "UnlockedWorlds" and "CompletedWorlds": appends ", " and the name, unguarded.
void AppendWorld(std::string_view key, std::string_view world);
// The same, only when the name is not yet contained.
void AppendWorldOnce(std::string_view key, std::string_view world);

// The first-run initialisation of the menu. Returns true when this was the first run
// (the intro screen shows).
bool InitialiseFirstRun();

// The entry-wise removal behind UnequipPowerup, on a plain string.
std::string RemoveEntries(std::string_view list, std::string_view item);

}  // namespace SavedProgress
