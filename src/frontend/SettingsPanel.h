#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioMixer;
class GameObject;
class Slider;
class Text;
class Toggle;

// The player's settings: the four volumes, how much the screen shakes, fullscreen and
// whether ads show. Every change is applied and stored at once; opening the panel shows what
// is stored (and the window as it is, since F11 switches it too). Escape closes it.
class SettingsPanel : public Component {
 public:
  static constexpr const char* kAdsEnabledKey = "AdsEnabled";
  // The free-for-all rooms this player makes are filled with bots up to this many players.
  static constexpr const char* kBotFillKey = "BotFill";
  static constexpr int kDefaultBotFill = 6;
  static constexpr int kMaxBotFill = 20;

  Ref<GameObject> panel;
  std::shared_ptr<AudioMixer> mixer;
  Ref<Slider> masterVolume, musicVolume, effectsVolume, radioVolume;
  Ref<Slider> screenShake;  // whole numbers: 0 off, 1 half, 2 full
  Ref<Text> screenShakeValue;
  Ref<Toggle> fullscreen;
  Ref<Toggle> adsEnabled;
  Ref<Slider> botFill;  // whole numbers, 0 to kMaxBotFill
  Ref<Text> botFillValue;
  // Tells the ad service at once; the store holds the choice for later runs.
  std::function<void(bool)> applyAds;
  // Off where an owner (the pause panel) answers Escape itself.
  bool closeOnEscape = true;

  void Open();
  void Close();
  bool isOpen() const;

  void SetVolume(std::string_view key, float value);
  void SetScreenShake(int level);
  void SetFullscreen(bool on);
  void SetAdsEnabled(bool on);
  void SetBotFill(int players);

  // The stored bot fill, within its range.
  static int StoredBotFill();
  // The words the bot fill control shows.
  static std::string BotFillName(int players);

  // The words the shake control shows for a level.
  static std::string ShakeName(int level);

  void Awake() override;
  void Update() override;

 private:
  void ShowStored();
};
