#include <algorithm>

#include <gtest/gtest.h>

#include "content/kit/AssetCatalog.h"
#include "shared/RoomCatalogue.h"

namespace {

// The server relays only the names in the room catalogue: every skin of the hangar and every
// sound clip must be there, or a player's airplane or sound would be refused, and every name
// there must be something each device can load.
TEST(RoomCatalogueNames, TheRelayedNamesAreTheSkinsAndSoundClipsEveryDeviceHas) {
  EXPECT_EQ(RoomSkins(), AssetCatalog::Skins());
  std::vector<std::string> clips;
  for (const AssetCatalog::Clip& clip : AssetCatalog::Sounds()) {
    // Spoken radio lines play on one device only; every other clip may be heard by the room.
    if (!clip.text.empty()) continue;
    clips.push_back(clip.path.substr(std::string("Sounds/").size()));
  }
  std::vector<std::string> allowed = RoomClips();
  std::sort(clips.begin(), clips.end());
  std::sort(allowed.begin(), allowed.end());
  EXPECT_EQ(allowed, clips);
}

}  // namespace
