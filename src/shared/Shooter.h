#pragma once

#include "shared/AirplaneStats.h"
#include "shared/Gun.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Slider;
class Transform;

// The firing cycle both airplanes share: the gun choice, normal and minigun-style firing
// with wind-up and wind-down, the minigun refill and the reload or ammunition bar. What a
// shot does (a local bullet or a networked one) is the airplane's own.
class Shooter : public Component {
 public:
  Gun pistol;
  Gun miniGun;
  Gun cannon;
  Gun configuredGun;                  // the record in use before a gun is chosen
  Gun* currentGun = &configuredGun;   // always one of the four records above

  Ref<Transform> firePoint;
  Ref<Slider> shootTimeSlider;
  float defaultBulletSpeed = 15.0f;
  float bulletSpeed = 15.0f;
  float bulletDamage = 10.0f;
  float reload = 0.3f;
  float shootTime = 0.0f;
  bool canShoot = true;
  bool firstMinigunShot = true;
  bool isMinigunShooting = false;
  bool minigunWinded = false;
  bool minigunCanWindDown = true;
  float minigunReload = 0.0f;

  void SwitchGun(Gun& gun);
  // 1 the minigun, 0 the pistol, anything else the cannon.
  void SwitchClass(int num);
  // "Pistol", "Minigun" or "Cannon"; any other name keeps the current record.
  void ChooseGunByName(const std::string& name);
  void Shoot(float waitTime);
  Routine ShootIE(float time, bool miniGunCycle);
  Routine minigunWindown();
  // Stops the airplane's routines and puts the cycle back to ready and cold. A shot's wait
  // or a wind-down cut short by the stop would otherwise leave the gun unable to fire again.
  void StopFiring();

  // Recomputes the statistics from the upgrade points.
  virtual void Upgrade() = 0;

 protected:
  // The shot itself, after any wind-up.
  virtual void FireShot() = 0;
  virtual void PlayGunSound(const Sound& sound) = 0;
  // Whether this copy of the airplane fires: a networked airplane's copies on other devices
  // only show the shots their owner sends.
  virtual bool OwnsShots() const { return true; }

  // Frame steps, called by the airplane in its own order.
  void RefillMinigun(bool held);
  void UpdateGunBar();
  void Fire(bool held, bool released);
  void SyncReloadBarMaximum();

  // The minigun as configured, before any upgrade changed its capacity.
  const Gun& configuredMinigun();
  // Takes the gun's part of recomputed statistics: bullet speed, damage, reload, and a
  // minigun's capacity and refill.
  void ApplyGunStats(const AirplaneStats& s);

 private:
  Gun configuredMinigun_;
  bool minigunCaptured_ = false;
};
