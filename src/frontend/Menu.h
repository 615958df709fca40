#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/net/client/NetworkListener.h"
#include "shared/Sound.h"

class Animator;
class Button;
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
class fadeAudio;
class objectInSlider;
struct Sprite;
struct Template;

// The main menu: slides its panels, writes the first-play defaults, repeats the last unlock,
// lets the player pick a world on the slider and starts it through the persistent
// Bootstrapper. The online half keeps the room service connected while the menu shows, hands
// the typed name over as the nickname, and puts the player in a random room (or a new one)
// when the free-for-all entry is played; once in the room the "FFA" scene loads through the
// service, which holds the room's messages until that scene exists.
class Menu : public Component, public NetworkListener {
 public:
  static inline Ref<Menu> instance;
  static constexpr const char* kGameScene = "SuperDuperEpicGameSceneLikeDudetteRadical";
  static constexpr const char* kMenuScene = "Menu";
  static constexpr const char* kOnlineScene = "FFA";
  static constexpr int kNicknameMaxLength = 14;
  // A taken room name is drawn again this many times in all before the join gives up.
  static constexpr int kCreateAttempts = 5;
  // A dropped connection is tried again after this pause, so that a server that refuses at
  // once is not hammered every frame.
  static constexpr float kReconnectSeconds = 1.0f;

  // A factor per second: the strips close this share of the way each second (frame-rate bound
  // through the frame time, clamped to the whole way).
  float screenLerp = 0.125f;
  const Template* bOoTstRaPpEr = nullptr;
  Ref<GameObject> circleEnter, circleExit;
  Ref<Text> aboutText;
  std::string aboutString;
  Ref<Text> chooseWorldText;
  Ref<Button> playButton;
  Ref<GameObject> intro;
  Ref<Transform> menuScreen;
  float x = 0.0f;
  Ref<InputField> enterName;
  Ref<Transform> selectWorld;
  float selectWorldX = 0.0f;
  float minWorld = 0.0f, maxWorld = 0.0f;
  Ref<objectInSlider> ffa, centralPark, overEarth, atlantis, russia;
  Ref<objectInSlider> currentSelectedWorld;
  Ref<Text> worldName, difficulty, recommendedGun, epicness;
  Ref<Animator> chooseWorldAnim;
  Ref<fadeAudio> menuMusic;
  Sound nextWorldSound;
  Ref<GameObject> purchasedItem, purchasedCoin, purchasedGun, purchasedPowerup;
  std::shared_ptr<Sprite> coinone, cointwo, cointhree;
  Ref<Text> coinAmount;
  Ref<Image> coinImage;
  bool canPlayFFA = false;
  std::string playerName;
  bool isJoining = false;

  // Feedback for a press on a world that is still locked: a short line and a refusal sound.
  Ref<Text> lockedHint;
  Sound lockedSound;
  float lockedHintSeconds = 2.0f;

  void SetX(float xt);
  void SetWorldX(float xta);
  void ChooseWorldBool(bool inOrOut);
  void PlayWorld();
  void LoadScene(const std::string& sceneName);
  Routine LoadS(float set, std::string sceneName);
  void SetBootStrapperWorld(const std::string& world);
  void Reset();
  void BuyCoin(int amount);
  void CheckWorld();
  void Connect();
  void CreateFFA();
  // An entry was pressed: a locked one says how it opens.
  void EntryPressed(objectInSlider* entry);

  // The label and world of an offline entry ("Central Park - Offline", "Overworld").
  std::string LabelOf(const objectInSlider* entry) const;
  std::string WorldOf(const objectInSlider* entry) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnConnectedToMaster() override;
  void OnDisconnected(const std::string& reason) override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override;

 private:
  // Connected to the service and in no room, nor on the way into or out of one.
  static bool OnlineReady();
  void GiveUpJoining();
  void HideBanner();
  Routine ReconnectSoon();
  int createAttempts_ = 0;
  bool reconnecting_ = false;

  // The offline entries in the order the status label looks at them.
  objectInSlider* FirstSelectedOffline() const;
  void ShowLabel(const std::string& label);
  Routine HideLockedHint(std::string shown);
};
