// What upgrade points do to an airplane, with the guns and gains the game ships with.
#include "shared/AirplaneStats.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/data/GameData.h"
#include "frontend/UpgradeButton.h"

namespace {

constexpr float kBulletSpeed = 15.0f;
constexpr float kMoveSpeed = 6.0f;
constexpr int kMostPoints = UpgradeButton::kMaxPoints;

// Read once and kept: the figures the game ships with.
const GameData& Shipped() {
  static const GameData data = GameData::Load();
  return data;
}

// The gain per point of each statistic, as the game configures its upgrade buttons.
UpgradeLevels GameGains() {
  const UpgradeData& u = Shipped().upgrades;
  UpgradeLevels l;
  l.healthRegen.influence = u.healthRegen;
  l.maxHealth.influence = u.maxHealth;
  l.bulletSpeed.influence = u.bulletSpeed;
  l.bulletDamage.influence = u.bulletDamage;
  l.reload.influence = u.reload;
  l.movementSpeed.influence = u.movementSpeed;
  return l;
}

// The figures of one gun that the statistics read, as the game configures it.
Gun ConfiguredGun(const char* key) {
  size_t index = 0;
  while (std::string(GunData::kKeys[index]) != key) ++index;
  const GunData& n = Shipped().guns[index];
  Gun g;
  g.name = n.name;
  g.shootRate = n.shootRate;
  g.damage = n.damage;
  g.miniGunStyle = n.miniGunStyle;
  g.maxShots = n.maxShots;
  g.reloadMultiplier = n.reloadMultiplier;
  g.damageInfluence = n.damageInfluence;
  g.reloadInfluence = n.reloadInfluence;
  return g;
}

std::vector<Gun> Guns() { return {ConfiguredGun("pistol"), ConfiguredGun("minigun"), ConfiguredGun("cannon")}; }

AirplaneStats Stats(const UpgradeLevels& levels, const Gun& gun) {
  return ComputeStats(levels, gun, ConfiguredGun("minigun"), kBulletSpeed, kMoveSpeed);
}

// One of the six statistics a button raises, and which way is better for the player.
struct Statistic {
  const char* name;
  UpgradeLevel UpgradeLevels::*level;
  float AirplaneStats::*value;
  float better;  // +1: more is better; -1: less is better (the wait between shots)
};

const Statistic kStatistics[] = {
    {"healthRegen", &UpgradeLevels::healthRegen, &AirplaneStats::healthRegen, 1.0f},
    {"maxHealth", &UpgradeLevels::maxHealth, &AirplaneStats::maxHealth, 1.0f},
    {"bulletSpeed", &UpgradeLevels::bulletSpeed, &AirplaneStats::bulletSpeed, 1.0f},
    {"bulletDamage", &UpgradeLevels::bulletDamage, &AirplaneStats::bulletDamage, 1.0f},
    {"reload", &UpgradeLevels::reload, &AirplaneStats::reload, -1.0f},
    {"movementSpeed", &UpgradeLevels::movementSpeed, &AirplaneStats::movementSpeed, 1.0f},
};

UpgradeLevels WithPoints(const Statistic& s, int points) {
  UpgradeLevels levels = GameGains();
  (levels.*s.level).points = points;
  return levels;
}

TEST(AirplaneStats, WithNoPointsTheAirplaneFliesAsConfigured) {
  for (const Gun& gun : Guns()) {
    SCOPED_TRACE(gun.name);
    AirplaneStats s = Stats(GameGains(), gun);
    EXPECT_FLOAT_EQ(s.maxHealth, 100.0f);
    EXPECT_FLOAT_EQ(s.healthRegen, 0.0f);
    EXPECT_FLOAT_EQ(s.bulletSpeed, kBulletSpeed);
    EXPECT_FLOAT_EQ(s.movementSpeed, kMoveSpeed);
    EXPECT_FLOAT_EQ(s.bulletDamage, gun.damage);
    EXPECT_FLOAT_EQ(s.reload, gun.shootRate);
    EXPECT_FLOAT_EQ(s.maxShots, ConfiguredGun("minigun").maxShots);
    EXPECT_FLOAT_EQ(s.reloadMultiplier, ConfiguredGun("minigun").reloadMultiplier);
  }
}

// Every point up to the most a button takes makes its own statistic better and leaves the
// other five alone, whichever gun is held.
TEST(AirplaneStats, EachPointBuysMoreOfItsOwnStatisticAndNothingElse) {
  for (const Gun& gun : Guns()) {
    AirplaneStats none = Stats(GameGains(), gun);
    for (const Statistic& bought : kStatistics) {
      SCOPED_TRACE(gun.name + " " + bought.name);
      AirplaneStats previous = none;
      for (int points = 1; points <= kMostPoints; ++points) {
        AirplaneStats s = Stats(WithPoints(bought, points), gun);
        EXPECT_GT((s.*bought.value - previous.*bought.value) * bought.better, 0.0f) << points << " points";
        for (const Statistic& other : kStatistics) {
          if (&other == &bought) continue;
          EXPECT_FLOAT_EQ(s.*other.value, none.*other.value) << other.name << " moved at " << points << " points";
        }
        previous = s;
      }
    }
  }
}

// A gun's influence is how much of a damage or reload point it gets: the cannon, with twice
// the pistol's influence, gains twice as much from the same points.
TEST(AirplaneStats, AGunsInfluenceScalesWhatAPointBuysIt) {
  const Statistic* damage = &kStatistics[3];
  const Statistic* reload = &kStatistics[4];
  for (const Statistic* s : {damage, reload}) {
    SCOPED_TRACE(s->name);
    float perInfluence = 0.0f;
    for (const Gun& gun : Guns()) {
      float gain = Stats(WithPoints(*s, kMostPoints), gun).*s->value - Stats(GameGains(), gun).*s->value;
      float influence = s == damage ? gun.damageInfluence : gun.reloadInfluence;
      if (perInfluence == 0.0f) perInfluence = gain / influence;
      EXPECT_NEAR(gain / influence, perInfluence, 1e-4f) << gun.name;
    }
    EXPECT_NE(perInfluence, 0.0f);
  }
}

// At the most points a button takes, every gun still waits between shots and the minigun
// holds and refills more than with none.
TEST(AirplaneStats, AtTheCapEveryGunKeepsACadenceAndTheMinigunHoldsMore) {
  const Statistic& reload = kStatistics[4];
  for (const Gun& gun : Guns()) {
    AirplaneStats s = Stats(WithPoints(reload, kMostPoints), gun);
    EXPECT_GT(s.reload, 0.0f) << gun.name;
    EXPECT_LT(s.reload, gun.shootRate) << gun.name;
  }
  Gun minigun = ConfiguredGun("minigun");
  AirplaneStats capped = Stats(WithPoints(reload, kMostPoints), minigun);
  EXPECT_GT(capped.maxShots, minigun.maxShots);
  EXPECT_GT(capped.reloadMultiplier, minigun.reloadMultiplier);
}

// The airplane recomputes after every press and every gun switch, feeding the minigun's
// figures back in; the same points must give the same figures however often that happens,
// and a further point never takes shots or refill away.
TEST(AirplaneStats, TheSamePointsAlwaysGiveTheSameFigures) {
  const Statistic& reload = kStatistics[4];
  float shotsBefore = 0.0f, refillBefore = 0.0f;
  for (int points = 0; points <= kMostPoints; ++points) {
    SCOPED_TRACE(std::to_string(points) + " points");
    UpgradeLevels levels = WithPoints(reload, points);
    Gun held = ConfiguredGun("minigun");
    AirplaneStats first = Stats(levels, held);
    for (int again = 0; again < 3; ++again) {
      held.maxShots = first.maxShots;
      held.reloadMultiplier = first.reloadMultiplier;
      AirplaneStats s = Stats(levels, held);
      EXPECT_FLOAT_EQ(s.maxShots, first.maxShots);
      EXPECT_FLOAT_EQ(s.reloadMultiplier, first.reloadMultiplier);
      EXPECT_FLOAT_EQ(s.reload, first.reload);
      EXPECT_FLOAT_EQ(s.bulletDamage, first.bulletDamage);
    }
    EXPECT_GE(first.maxShots, shotsBefore);
    EXPECT_GE(first.reloadMultiplier, refillBefore);
    shotsBefore = first.maxShots;
    refillBefore = first.reloadMultiplier;
  }
}

}  // namespace
