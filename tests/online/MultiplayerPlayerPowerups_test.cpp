// Pickups, powerups and upgrades of the networked airplane, in the game's own FFA scene
// against a room server on a loopback port. A plain client made the room, so it is the master
// that hands out pickups; it flies an airplane of its own, whose copy the game holds. A second
// plain client joins late and sees what the room kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/UpgradeButton.h"
#include "online/MultiplayerPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkView.h"
#include "platform/net/wire/Protocol.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenQuad.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ArenaTest.h"

namespace {

class MultiplayerPlayerPowerups : public ArenaTest {
 protected:
  MultiplayerPlayerPowerups() : ArenaTest(0.0) { clients = {&master, &late}; }

  void EnterTheMatch() {
    master.net.SetNickname("Ace");
    ASSERT_TRUE(master.net.Connect("127.0.0.1", server.port()));
    ASSERT_TRUE(FramesUntil([&] { return master.net.isConnected(); }));
    master.net.CreateRoom("Room 1", {});
    ASSERT_TRUE(FramesUntil([&] { return master.net.inRoom(); }));
    masterView = protocol::FirstViewOf(master.net.localNumber());
    // The player template's views: the airplane, its muzzle, shield and heal effect.
    ASSERT_TRUE(master.net.SendCreate(kPlayerTemplate, masterView, 4, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0)));
    service->SetNickname("Eve");
    service->Connect();
    ASSERT_TRUE(FramesUntil([&] { return service->isConnected(); }));
    service->JoinRandomRoom();
    ASSERT_TRUE(FramesUntil([&] { return MultiplayerPlayer::instance && service->FindView(masterView); }));
    me = MultiplayerPlayer::instance;
    copy = service->FindView(masterView)->GetComponent<MultiplayerPlayer>();
    ASSERT_TRUE(copy);
    Frames(10);
    master.Clear();
  }

  // The master's call, as the pickup it owns sends it to the toucher's airplane.
  void Hand(int32_t code, float seconds) {
    ASSERT_TRUE(master.net.SendCall(me->viewNumber(), "PowerupInner", CallTarget::AllBuffered, {code, seconds}));
    Frames(8);
  }
  // The shield objects named in "EnableObject" / "DisableObject" calls a client received.
  std::vector<int32_t> Shown(const TestClient& c, const char* method) const {
    std::vector<int32_t> out;
    for (const auto& call : Calls(c, method)) out.push_back(std::get<int32_t>(call.args[0]));
    return out;
  }
  bool ShieldUp() const { return me->shield->gameObject()->activeInHierarchy(); }
  void WaitSeconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f)) + 2); }

  TestClient master{RoomCatalogue(), "Ace"};
  TestClient late{RoomCatalogue(), "Late"};
  int32_t masterView = 0;
  Ref<MultiplayerPlayer> me;
  Ref<MultiplayerPlayer> copy;
};

TEST_F(MultiplayerPlayerPowerups, EachWireCodeGivesItsKindAndNothingElseChangesAnything) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  const float speed = me->movementSpeed;
  struct State {
    float health;
    bool shield, nitro;
    float speed;
  };
  struct Case {
    const char* name;
    int32_t code;
    float seconds;
    bool overTheWire;  // the server refuses the others itself; the handler must too
    State after;
  };
  const Case cases[] = {
      {"Health", 0, 1.0f, true, {100.0f, false, false, speed}},
      {"Nitro", 1, 0.5f, true, {40.0f, true, true, speed + 3.0f}},
      {"Shield", 2, 0.5f, true, {40.0f, true, false, speed}},
      {"Coin", 3, 0.5f, true, {40.0f, false, false, speed}},
      {"unknown code 4", 4, 0.5f, false, {40.0f, false, false, speed}},
      {"negative code", -1, 0.5f, false, {40.0f, false, false, speed}},
      {"nitro for NaN seconds", 1, NAN, false, {40.0f, false, false, speed}},
      {"shield for ever", 2, INFINITY, false, {40.0f, false, false, speed}},
      {"health for negative seconds", 0, -1.0f, false, {40.0f, false, false, speed}},
  };
  for (const Case& c : cases) {
    me->health = 40.0f;
    if (c.overTheWire) {
      ASSERT_NO_FATAL_FAILURE(Hand(c.code, c.seconds));
    } else {
      me->PowerupInner(c.code, c.seconds);
    }
    EXPECT_NEAR(me->health, c.after.health, 0.5f) << c.name;  // regeneration is off
    EXPECT_EQ(ShieldUp(), c.after.shield) << c.name;
    EXPECT_EQ(me->nitroed, c.after.nitro) << c.name;
    EXPECT_FLOAT_EQ(me->movementSpeed, c.after.speed) << c.name;
    WaitSeconds(0.6f);
    EXPECT_FALSE(ShieldUp()) << c.name << ": over";
    EXPECT_FLOAT_EQ(me->movementSpeed, speed) << c.name << ": over";
  }
  // The copy of somebody else's airplane starts nothing: its owner's device does.
  copy->PowerupInner(1, 2.0f);
  copy->PowerupInner(2, 2.0f);
  EXPECT_FALSE(copy->nitroed);
  EXPECT_FALSE(copy->shield->gameObject()->activeSelf());
}

TEST_F(MultiplayerPlayerPowerups, TheNitroShieldShowsToTheWholeRoomAndTheShieldPickupOnlyHere) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  const int32_t shieldView = me->shield->viewNumber;
  ASSERT_NO_FATAL_FAILURE(Hand(2, 0.5f));
  EXPECT_TRUE(ShieldUp());
  Frames(10);
  EXPECT_TRUE(Shown(master, "EnableObject").empty()) << "a shield pickup sends nothing";

  ASSERT_NO_FATAL_FAILURE(Hand(1, 3.0f));
  ASSERT_TRUE(FramesUntil([&] { return !Calls(master, "EnableObject").empty(); }));
  EXPECT_EQ(Shown(master, "EnableObject"), std::vector<int32_t>{shieldView});
  EXPECT_TRUE(me->speedLines->emissionEnabled);
  // Everyone hears the nitro, from this airplane.
  auto sounds = Calls(master, "PlayNetworkedSound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(std::get<std::string>(sounds[0].args[0]), "PickupNitro");
  EXPECT_EQ(std::get<int32_t>(sounds[0].args[3]), me->viewNumber());
  EXPECT_TRUE(std::get<bool>(sounds[0].args[6]));
  // The shield pickup ends during the nitro: the bubble is the nitro's now and stays.
  WaitSeconds(0.5f);
  EXPECT_TRUE(ShieldUp());

  // Joining during the boost shows the bubble; and the room's copies show what they are sent.
  ASSERT_TRUE(Joins(late));
  ASSERT_TRUE(FramesUntil([&] { return !Calls(late, "EnableObject").empty(); }));
  EXPECT_TRUE(Shown(late, "DisableObject").empty());
  ASSERT_TRUE(master.net.SendCall(masterView, "EnableObject", CallTarget::AllBuffered, {masterView + 2}));
  ASSERT_TRUE(FramesUntil([&] { return copy->shield->gameObject()->activeInHierarchy(); }));

  ASSERT_TRUE(FramesUntil([&] { return !Calls(master, "DisableObject").empty(); }, 4.0));
  EXPECT_EQ(Shown(master, "DisableObject"), std::vector<int32_t>{shieldView});
  EXPECT_FALSE(ShieldUp());
  EXPECT_FALSE(me->nitroed);
  EXPECT_FALSE(me->speedLines->emissionEnabled);
}

TEST_F(MultiplayerPlayerPowerups, TheBoostIsATermOfTheSpeedThroughRecomputationsAndRespawns) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  const float base = me->movementSpeed;
  me->Powerup(PowerupType::Nitro, 1.0f);
  me->Powerup(PowerupType::Nitro, 5.0f);  // one running: no effect
  for (int i = 0; i < 10; ++i) me->Upgrade();
  EXPECT_FLOAT_EQ(me->movementSpeed, base + 3.0f);
  // A point bought during the boost counts, and the boost stays on top of it.
  me->upgradesLeft = 1;
  me->movementSpeedUpgrade->Upgrade();
  const float bought = base + me->movementSpeedUpgrade->influence;
  EXPECT_FLOAT_EQ(me->movementSpeed, bought + 3.0f);
  WaitSeconds(1.0f);
  EXPECT_FALSE(me->nitroed);
  for (int i = 0; i < 10; ++i) me->Upgrade();
  EXPECT_FLOAT_EQ(me->movementSpeed, bought);

  // A respawn ends the boost, bubble and all; the first boost's end then leaves the next
  // one alone.
  me->Powerup(PowerupType::Nitro, 1.0f);
  Frames(20);
  master.Clear();
  me->Restart();
  EXPECT_FALSE(me->nitroed);
  EXPECT_FALSE(ShieldUp());
  EXPECT_FLOAT_EQ(me->movementSpeed, bought);
  me->Powerup(PowerupType::Nitro, 1.5f);
  WaitSeconds(1.0f);
  EXPECT_TRUE(me->nitroed);
  EXPECT_TRUE(ShieldUp());
  EXPECT_FLOAT_EQ(me->movementSpeed, bought + 3.0f);
  WaitSeconds(0.5f);
  EXPECT_FALSE(me->nitroed);
  EXPECT_FLOAT_EQ(me->movementSpeed, bought);
  ASSERT_TRUE(FramesUntil([&] { return Calls(master, "DisableObject").size() >= 2; }));
  const int32_t shieldView = me->shield->viewNumber;
  EXPECT_EQ(Shown(master, "DisableObject"), (std::vector<int32_t>{shieldView, shieldView}));
  EXPECT_EQ(Shown(master, "EnableObject"), std::vector<int32_t>{shieldView});

  // The minigun's capacity and refill come from its configured values, however often the
  // statistics are recomputed.
  const float shots = me->miniGun.maxShots, refill = me->miniGun.reloadMultiplier;
  me->SwitchGun(me->miniGun);
  me->reloadUpgrade->upgradePoints = 3;
  for (int i = 0; i < 10; ++i) me->Upgrade();
  EXPECT_FLOAT_EQ(me->miniGun.maxShots, shots + 2.0f);
  EXPECT_FLOAT_EQ(me->miniGun.reloadMultiplier, refill + 2.0f);
}

TEST_F(MultiplayerPlayerPowerups, AHealthPickupNeverLowersHealthAndTheRoomSeesWhatItBecame) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  me->maxHealthUpgrade->upgradePoints = 3;
  me->Upgrade();
  ASSERT_FLOAT_EQ(me->maxHealth, 130.0f);
  struct Case {
    float before, after;
  };
  for (Case c : {Case{120.0f, 120.0f}, Case{60.0f, 100.0f}, Case{100.0f, 100.0f}}) {
    me->health = c.before;
    me->healEffect->gameObject()->SetActive(false);
    ASSERT_NO_FATAL_FAILURE(Hand(0, 1.0f));
    EXPECT_FLOAT_EQ(me->health, c.after) << c.before;
    // The bar above the airplane is out of 100 on every device: a raised health fills it.
    EXPECT_FLOAT_EQ(me->healthSliderWorld->value(), std::min(c.after, me->healthSliderWorld->maxValue())) << c.before;
    EXPECT_TRUE(me->healEffect->gameObject()->activeSelf()) << c.before;
    ASSERT_TRUE(FramesUntil([&] { return !Calls(master, "UpdateHealth").empty(); })) << c.before;
    auto sent = Calls(master, "UpdateHealth");
    ASSERT_EQ(sent.size(), 1u) << c.before;
    EXPECT_FLOAT_EQ(std::get<float>(sent[0].args[0]), c.after) << c.before;
    master.Clear();
  }
  // A wreck takes no heal: the room would see it alive.
  me->health = 0.0f;
  me->dead = true;
  me->Powerup(PowerupType::Health, 1.0f);
  EXPECT_FLOAT_EQ(me->health, 0.0f);
}

TEST_F(MultiplayerPlayerPowerups, RescuesFeedTheUpgradeScreenUpToTheCapUntilARespawnHalvesTheBudget) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  // The screen is the owner's: six online buttons, opened from the upgrades panel.
  UpgradeButton* buttons[] = {me->healthRegenUpgrade.get(), me->maxHealthUpgrade.get(), me->bulletSpeedUpgrade.get(),
                              me->bulletDamageUpgrade.get(), me->reloadUpgrade.get(),   me->movementSpeedUpgrade.get()};
  for (UpgradeButton* b : buttons) {
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->multiplayer);
  }
  GameObject* screen = buttons[0]->transform()->parent()->gameObject();
  EXPECT_FALSE(me->upgradesUI->activeInHierarchy());
  EXPECT_FALSE(screen->activeInHierarchy());

  // A rescue on the copy of somebody else's airplane shows nothing here.
  copy->Pickup(copy->viewNumber());
  EXPECT_EQ(copy->upgradesLeft, 0);
  EXPECT_FALSE(copy->upgradesUI->activeSelf());

  me->view->RPC("Pickup", CallTarget::All, me->viewNumber());
  EXPECT_EQ(me->upgradesLeft, 2);
  EXPECT_EQ(me->score, 8);
  EXPECT_TRUE(me->upgradesUI->activeInHierarchy());
  me->upgradesUI->GetComponent<Button>()->OnPointerClick();
  EXPECT_TRUE(screen->activeInHierarchy());
  Frames(2);
  EXPECT_EQ(me->upgradesLeftText->text, "2");
  EXPECT_EQ(me->upgradesLeftScreenText->text, "2");

  // One point: bought, the statistic recomputed, the bar follows.
  UpgradeButton* health = me->maxHealthUpgrade.get();
  health->Upgrade();
  EXPECT_EQ(health->upgradePoints, 1);
  EXPECT_EQ(me->currentUpgrades, 1);
  EXPECT_EQ(me->upgradesLeft, 1);
  EXPECT_FLOAT_EQ(me->maxHealth, 100.0f + health->influence);
  Frames(2);
  EXPECT_FLOAT_EQ(health->slider->value(), 1.0f);
  EXPECT_EQ(me->upgradesLeftScreenText->text, "1");

  // Spent 19 and 2 left is 21; a rescue takes it to 23, above the 22 allowed.
  me->currentUpgrades = 19;
  me->upgradesLeft = 2;
  me->Pickup(me->viewNumber());
  EXPECT_EQ(me->upgradesLeft, 4);
  for (UpgradeButton* b : buttons) b->Upgrade();
  EXPECT_EQ(me->upgradesLeft, 4);
  EXPECT_EQ(me->currentUpgrades, 19);
  EXPECT_EQ(health->upgradePoints, 1);
  // The respawn halves what is left: 21 again, and buying goes on.
  me->Restart();
  EXPECT_EQ(me->upgradesLeft, 2);
  me->bulletDamageUpgrade->Upgrade();
  EXPECT_EQ(me->bulletDamageUpgrade->upgradePoints, 1);
  EXPECT_EQ(me->upgradesLeft, 1);
  EXPECT_EQ(me->currentUpgrades, 20);
  // A statistic takes eight points at most.
  me->upgradesLeft = 1;
  me->bulletDamageUpgrade->upgradePoints = 8;
  me->bulletDamageUpgrade->Upgrade();
  EXPECT_EQ(me->bulletDamageUpgrade->upgradePoints, 8);
  EXPECT_EQ(me->upgradesLeft, 1);
  // The last point spent hides the panel.
  me->reloadUpgrade->Upgrade();
  EXPECT_EQ(me->upgradesLeft, 0);
  Frames(3);
  EXPECT_FALSE(me->upgradesUI->activeInHierarchy());
}

TEST_F(MultiplayerPlayerPowerups, APressOnTheUpgradeScreenBuysWithoutTurningOrFiring) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  me->view->RPC("Pickup", CallTarget::All, me->viewNumber());
  me->upgradesUI->GetComponent<Button>()->OnPointerClick();
  Frames(2);
  UpgradeButton* speed = me->bulletSpeedUpgrade.get();
  Transform* plus = speed->transform()->parent()->Find("Bullet Speed Plus");
  ASSERT_TRUE(plus);
  ScreenQuad quad;
  ASSERT_TRUE(plus->gameObject()->GetComponent<RectTransform>()->GetScreenQuad(quad));
  glm::vec2 onButton = quad.At(0.5f, 0.5f);
  glm::vec3 heading = me->targetPos;
  master.Clear();

  input().MoveTo(onButton);
  input().Press();
  Frames(20);
  input().Release();
  Frames(8);
  EXPECT_EQ(speed->upgradePoints, 1) << "the press did not reach the button";
  EXPECT_EQ(me->targetPos, heading) << "the airplane turned toward the button";
  EXPECT_TRUE(Calls(master, "MuzzleFlash").empty()) << "the press fired";

  // Away from the screen the same press is the game's again.
  input().MoveTo(glm::vec2(200, 200));
  input().Press();
  EXPECT_TRUE(FramesUntil([&] { return !Calls(master, "MuzzleFlash").empty(); }));
  input().Release();
}

}  // namespace
