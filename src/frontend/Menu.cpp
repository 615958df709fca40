#include "frontend/Menu.h"

#include <array>

#include "audio/AudioManager.h"
#include "audio/fadeAudio.h"
#include "core/Bootstrapper.h"
#include "core/SavedProgress.h"
#include "frontend/SettingsPanel.h"
#include "frontend/notificationManager.h"
#include "frontend/objectInSlider.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/net/client/NetClient.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/RoomOptions.h"
#include "platform/render/Animator.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ads/AdManager.h"
#include "shared/SaturatingAdd.h"
#include "shared/Worlds.h"

namespace {

void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void EaseTowardsX(Transform* strip, float targetX, float factor) {
  if (!strip) return;
  glm::vec3 p = strip->localPosition();
  strip->SetLocalPosition(Mathf::Lerp(p, glm::vec3(targetX, p.y, 0.0f), factor));
}

}  // namespace

void Menu::Awake() {
  isJoining = false;
  if (NetworkService* network = NetworkService::Find()) network->automaticallySyncScene = false;
  if (enterName) enterName->gameObject()->SetActive(false);
  canPlayFFA = false;
  Application::SetTargetFrameRate(60);
  instance = this;
  Show(purchasedItem, false);
  Show(circleEnter, false);
  if (aboutText) aboutText->text = aboutString;
  Show(circleExit, true);
  if (!GameObject::Find(Bootstrapper::kCopyName) && bOoTstRaPpEr) Instantiate(bOoTstRaPpEr);
}

void Menu::Start() {
  Connect();
  if (NetworkService* network = NetworkService::Find()) {
    // The menu is never in a room: a match that ended without leaving is left here, or the
    // entry could never be played again.
    if (network->inRoom()) network->LeaveRoom();
    // Kept for this run of the app only, so a player back from a match need not type it again.
    if (enterName && !network->nickname().empty()) enterName->SetText(network->nickname());
  }
  // A visit that finds the connection already up gets no new report, so it reads the state.
  canPlayFFA = OnlineReady();
  bool firstPlay = SavedProgress::InitialiseFirstRun();
  Show(intro, firstPlay);
  std::string recent = Settings::GetString(SavedProgress::kRecentlyUnlocked);
  if (!recent.empty() && notificationManager::instance) {
    notificationManager::instance->Notify(recent + " Unlocked!");
    // Announced once: a player who has seen it does not need it at every visit of the menu.
    Settings::SetString(SavedProgress::kRecentlyUnlocked, "");
  }
}

void Menu::Update() {
  float factor = screenLerp * Time::deltaTime();
  EaseTowardsX(menuScreen.get(), x, factor);
  EaseTowardsX(selectWorld.get(), selectWorldX, factor);
}

void Menu::LateUpdate() {
  if (enterName && playerName != enterName->text()) {
    playerName = enterName->text();
    if (NetworkService* network = NetworkService::Find()) network->SetNickname(playerName);
  }
  selectWorldX = Mathf::Clamp(selectWorldX, minWorld, maxWorld);

  if (objectInSlider* entry = FirstSelectedOffline()) {
    if (enterName) enterName->gameObject()->SetActive(false);
    std::string label = LabelOf(entry);
    // Only a change of label refreshes the button, so an entry unlocked while selected stays
    // unplayable until the selection moves away and back.
    if (chooseWorldText && chooseWorldText->text != label) {
      chooseWorldText->text = label;
      if (playButton) playButton->interactable = entry->canPlay;
    }
  } else if (ffa && ffa->selected) {
    if (enterName) enterName->gameObject()->SetActive(true);
    NetworkService* network = NetworkService::Find();
    if (network && network->reconnecting()) {
      // The connection dropped while joining: getting back into the seat.
      ShowLabel("Reconnecting\u2026");
      if (playButton) playButton->interactable = false;
    } else if (canPlayFFA) {
      ShowLabel("FFA - Online");
      // Characters, not bytes: the field counts the same way when it cuts a name to 14.
      size_t length = 0;
      for (unsigned char c : playerName) length += (c & 0xC0) != 0x80 ? 1 : 0;
      if (length >= 1 && length <= kNicknameMaxLength) {
        if (playButton && playButton->interactable != ffa->canPlay) playButton->interactable = ffa->canPlay;
      } else if (playButton) {
        playButton->interactable = false;
      }
    } else {
      ShowLabel("Connecting");
      if (playButton) playButton->interactable = false;
    }
  }
  CheckWorld();
}

void Menu::ShowLabel(const std::string& label) {
  if (chooseWorldText && chooseWorldText->text != label) chooseWorldText->text = label;
}

objectInSlider* Menu::FirstSelectedOffline() const {
  for (const Ref<objectInSlider>* entry : {&centralPark, &overEarth, &atlantis, &russia}) {
    if (*entry && (*entry)->selected) return entry->get();
  }
  return nullptr;
}

std::string Menu::LabelOf(const objectInSlider* entry) const {
  if (entry == centralPark.get()) return "Central Park - Offline";
  if (entry == overEarth.get()) return "Overearth - Offline";
  if (entry == atlantis.get()) return "Atlantis - Offline";
  if (entry == russia.get()) return "Russia - Offline";
  return "";
}

std::string Menu::WorldOf(const objectInSlider* entry) const {
  if (entry == centralPark.get()) return "Overworld";
  if (entry == overEarth.get()) return "Overearth";
  if (entry == atlantis.get()) return "Atlantis";
  if (entry == russia.get()) return "Russia";
  if (entry == ffa.get()) return std::string(Worlds::kOnline);
  return "";
}

void Menu::CheckWorld() {
  for (const Ref<objectInSlider>* entry : {&centralPark, &atlantis, &overEarth, &russia}) {
    if (*entry && (*entry)->selected) currentSelectedWorld = *entry;
  }
  if (!currentSelectedWorld) return;
  if (difficulty) difficulty->text = currentSelectedWorld->difficulty;
  if (worldName) worldName->text = currentSelectedWorld->worldName;
  if (recommendedGun) recommendedGun->text = currentSelectedWorld->recommendedGun;
  if (epicness) epicness->text = currentSelectedWorld->epicness;
}

void Menu::SetX(float xt) { x = xt; }

void Menu::SetWorldX(float xta) {
  selectWorldX += xta;
  if (AudioManager::instance) AudioManager::instance->PlaySound(nextWorldSound, nullptr);
}

void Menu::ChooseWorldBool(bool inOrOut) {
  if (chooseWorldAnim) chooseWorldAnim->SetBool("ChooseWorld", inOrOut);
}

void Menu::PlayWorld() {
  for (const Ref<objectInSlider>* entry : {&centralPark, &overEarth, &atlantis, &russia}) {
    if (*entry && (*entry)->selected && (*entry)->canPlay) {
      SetBootStrapperWorld(WorldOf(entry->get()));
      LoadScene(kGameScene);
      return;
    }
  }
  if (ffa && ffa->selected && ffa->canPlay && !isJoining) {
    isJoining = true;
    createAttempts_ = 0;
    SetBootStrapperWorld(std::string(Worlds::kOnline));
    NetworkService* network = NetworkService::Find();
    // Refused when not at the master (dropped meanwhile): nothing is under way, so Play
    // must work again.
    if (!network || !network->JoinRandomRoom()) GiveUpJoining();
  }
}

// ---- online ------------------------------------------------------------------------------------

bool Menu::OnlineReady() {
  NetworkService* network = NetworkService::Find();
  return network && network->client().state() == NetClient::State::AtMaster;
}

void Menu::Connect() {
  NetworkService* network = NetworkService::Find();
  if (network && !network->isConnected()) network->Connect();
}

void Menu::CreateFFA() {
  ++createAttempts_;
  RoomOptions options;
  options.visible = true;
  options.open = true;
  options.maxPlayers = 20;
  options.botFill = static_cast<uint8_t>(SettingsPanel::StoredBotFill());
  std::string name = "Room " + std::to_string(Random::Range(0, 10000));
  NetworkService* network = NetworkService::Find();
  if (!network || !network->CreateRoom(name, options)) GiveUpJoining();
}

void Menu::GiveUpJoining() {
  // Silent: the button simply works again.
  isJoining = false;
  createAttempts_ = 0;
}

void Menu::OnEnable() {
  if (NetworkService* network = NetworkService::Find()) network->AddListener(this, this);
}

void Menu::OnDisable() {
  if (NetworkService* network = NetworkService::Find()) network->RemoveListener(this);
}

void Menu::OnConnectedToMaster() { canPlayFFA = OnlineReady(); }

void Menu::OnDisconnected(const std::string& /*reason*/) {
  canPlayFFA = false;
  GiveUpJoining();
  if (!reconnecting_) StartRoutine(ReconnectSoon());
}

Routine Menu::ReconnectSoon() {
  reconnecting_ = true;
  co_await Wait(kReconnectSeconds);
  reconnecting_ = false;
  Connect();
}

void Menu::OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {
  if (isJoining) CreateFFA();
}

void Menu::OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {
  // Mostly a taken name: another number is likely free.
  if (isJoining && createAttempts_ < kCreateAttempts) CreateFFA();
  else GiveUpJoining();
}

void Menu::OnJoinedRoom() {
  canPlayFFA = false;
  // The match starts through the service's load, not LoadScene, so the banner goes here.
  HideBanner();
  if (NetworkService* network = NetworkService::Find()) network->LoadScene(kOnlineScene);
}

void Menu::OnLeftRoom() { canPlayFFA = OnlineReady(); }

void Menu::HideBanner() {
  if (AdManager::instance && AdManager::instance->bannerAd) AdManager::instance->hideBannerAd();
}

void Menu::LoadScene(const std::string& sceneName) {
  HideBanner();
  if (menuMusic) StartRoutine(menuMusic->StartFade(menuMusic->source, 1.0f, 0.0f));
  StartRoutine(LoadS(1.1f, sceneName));
}

Routine Menu::LoadS(float set, std::string sceneName) {
  Show(circleEnter, true);
  co_await Wait(set);
  SceneManager::LoadScene(sceneName);
}

void Menu::SetBootStrapperWorld(const std::string& world) {
  if (Bootstrapper::instance) Bootstrapper::instance->chosenWorld = world;
}

void Menu::Reset() {
  Settings::DeleteAll();
  SceneManager::LoadScene(kMenuScene);
}

void Menu::BuyCoin(int amount) {
  Show(purchasedCoin, true);
  // Repeated grants stop at the top of the range instead of wrapping to a debt.
  Settings::SetInt(SavedProgress::kCoins, SaturatingAdd(Settings::GetInt(SavedProgress::kCoins), amount));
  if (coinAmount) coinAmount->text = "+" + TextFormat::N0(amount);
  if (coinImage) coinImage->sprite = amount == 5000 ? coinone : amount == 10000 ? cointwo : cointhree;
}

void Menu::EntryPressed(objectInSlider* entry) {
  if (!entry || entry->canPlay || !lockedHint) return;
  std::string line = entry->worldName + " is locked";
  // The campaign opens in order: name the world that opens this one.
  for (size_t i = 1; i < Worlds::kAll.size(); ++i) {
    if (Worlds::kAll[i].shownName == entry->worldName) {
      line += ": finish " + std::string(Worlds::kAll[i - 1].shownName) + " to open it";
    }
  }
  lockedHint->text = line;
  if (AudioManager::instance) AudioManager::instance->PlaySound(lockedSound, nullptr);
  StartRoutine(HideLockedHint(line));
}

Routine Menu::HideLockedHint(std::string shown) {
  co_await Wait(lockedHintSeconds);
  // A later press may have put up its own line meanwhile.
  if (lockedHint && lockedHint->text == shown) lockedHint->text = "";
}
