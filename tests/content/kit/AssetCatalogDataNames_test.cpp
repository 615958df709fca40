// Every asset the data files name exists in the catalogue (and so in the build), with the frame
// count the data expects: a typo in data/*.json fails here, not as a silent sprite in the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/kit/AssetCatalog.h"

namespace {

using nlohmann::json;

// A search from position 0 that must also match at 0 is a prefix test, so a folder name further
// along in the string does not count.
bool HasFolder(const std::string& s) {
  for (const char* folder : {"Sprites/", "PlayerSprites/", "Sounds/", "Music/"}) {
    if (s.rfind(folder, 0) == 0) return true;
  }
  return false;
}

// Looks among both sprites and clips, because a path in the data does not say which kind it is.
bool Known(const std::string& path) { return AssetCatalog::FindSprite(path) || AssetCatalog::FindClip(path); }

// Goes down through objects and arrays, building in `where` the path to the current value, such as
// "file.json.guns[1].flash". Problems are collected instead of failing at once, so one run reports
// them all and a test can inspect the list.
void Walk(const json& node, const std::string& where, std::vector<std::string>& problems) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string key = it.key();
      const json& v = it.value();
      std::string here = where + "." + key;
      // Clips are written without their folder, so "PistolShot" is looked up as
      // "Sounds/PistolShot". Music names get "Music/" in the same way.
      if (key == "clips" && v.is_array()) {
        for (const json& c : v) {
          if (c.is_string() && !Known("Sounds/" + c.get<std::string>())) problems.push_back(here + ": Sounds/" + c.get<std::string>());
        }
      } else if (key == "music" && v.is_string()) {
        if (!Known("Music/" + v.get<std::string>())) problems.push_back(here + ": Music/" + v.get<std::string>());
      } else if (v.is_string() && HasFolder(v.get<std::string>())) {
        std::string path = v.get<std::string>();
        if (!Known(path)) problems.push_back(here + ": " + path);
        // A strip named next to its frame count: {"strip": ..., "frames": n}.
        auto frames = node.find(key == "strip" ? std::string("frames") : key + "Frames");
        // Under a key other than "strip" the count is sought at the key plus "Frames", so "icon"
        // pairs with "iconFrames". The sprite is null for a sound or an unknown path, and then no
        // count is compared.
        const AssetCatalog::Sprite* s = AssetCatalog::FindSprite(path);
        if (s && frames != node.end() && frames->is_number_integer() && frames->get<int>() != s->frames) {
          problems.push_back(here + ": " + std::to_string(frames->get<int>()) + " frames, the strip has " + std::to_string(s->frames));
        }
      } else {
        // Nested objects and arrays go deeper here, while numbers and other plain values end the
        // walk without a report.
        Walk(v, here, problems);
      }
    }
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) Walk(node[i], where + "[" + std::to_string(i) + "]", problems);
  }
}

}  // namespace

TEST(DataAssetNames, EveryAssetTheDataNamesIsInTheCatalogue) {
  std::vector<std::string> problems;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SKYFRAY_SOURCE_DATA_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // The false turns off exceptions, so a broken file gives a discarded value and the next line
    // can name the file.
    json doc = json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path() << " is not valid JSON";
    Walk(doc, entry.path().filename().string(), problems);
    ++files;
  }
  // Without this, a folder with no JSON files would pass with nothing checked.
  EXPECT_GT(files, 0);
  for (const std::string& p : problems) ADD_FAILURE() << "unknown or mismatched asset: " << p;
}

TEST(DataAssetNames, TheWalkCatchesTyposAndFrameMismatches) {
  json doc = json::parse(R"({"gun": {"flash": {"strip": "Sprites/MuzzleFlashPistol", "frames": 3},
                                     "shot": {"clips": ["PistolShot", "PistolShoot"]}},
                             "theme": {"music": "MenuTheme"}, "icon": "Sprites/IconPistl"})");
  std::vector<std::string> problems;
  Walk(doc, "test", problems);
  // The parsed object keeps its keys sorted, so "gun" comes before "icon" and "theme", whatever
  // the order in the text. "PistolShot" and "MenuTheme" are right and add nothing, which leaves
  // three.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("flash.strip: 3 frames"), std::string::npos);
  EXPECT_NE(problems[1].find("PistolShoot"), std::string::npos);
  EXPECT_NE(problems[2].find("IconPistl"), std::string::npos);
}
