/*
 * Runs an airplane's guns: choosing one, firing, the minigun's wind-up and wind-down, its refill,
 * and the reload bar. Fire turns the button's state into routines, and the two sides talk through
 * shared flags such as canShoot and minigunCanWindDown, which hold off new shots until a routine
 * restores them. Most methods dereference currentGun, so a gun must be set first.
 */
#include "shared/Shooter.h"

#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/ui/Slider.h"

// Copies miniGun once, because ApplyGunStats overwrites the live gun's maxShots and
// reloadMultiplier; computing from those would add the bonus again at each upgrade.
const Gun& Shooter::configuredMinigun() {
  if (!minigunCaptured_) {
    configuredMinigun_ = miniGun;
    minigunCaptured_ = true;
  }
  return configuredMinigun_;
}

void Shooter::ApplyGunStats(const AirplaneStats& s) {
  bulletSpeed = s.bulletSpeed;
  bulletDamage = s.bulletDamage;
  reload = s.reload;
  if (currentGun->miniGunStyle) {
    currentGun->maxShots = s.maxShots;
    currentGun->reloadMultiplier = s.reloadMultiplier;
  }
}

void Shooter::SwitchGun(Gun& gun) {
  configuredMinigun();  // take the configured values before any upgrade touches them
  currentGun = &gun;
  gun.shots = gun.maxShots;
  // minigunReload is the fractional count behind the rounded shots, so both start full.
  minigunReload = gun.maxShots;
  if (Slider* bar = shootTimeSlider.get()) {
    if (gun.miniGunStyle) {
      bar->SetMaxValue(gun.maxShots);
      bar->SetValue(gun.shots);
    } else {
      bar->SetMaxValue(gun.shootRate);
      bar->SetValue(gun.shootRate);
    }
  }
  bulletSpeed = defaultBulletSpeed;
  bulletDamage = gun.damage;
  Upgrade();
}

void Shooter::SwitchClass(int num) {
  if (num == 1) {
    SwitchGun(miniGun);
  } else if (num == 0) {
    SwitchGun(pistol);
  } else {
    SwitchGun(cannon);
  }
}

// An unknown name leaves the current gun in place.
void Shooter::ChooseGunByName(const std::string& name) {
  if (name == "Pistol") SwitchGun(pistol);
  if (name == "Minigun") SwitchGun(miniGun);
  if (name == "Cannon") SwitchGun(cannon);
}

void Shooter::Shoot(float waitTime) { StartRoutine(ShootIE(waitTime, currentGun->miniGunStyle)); }

Routine Shooter::ShootIE(float time, bool miniGunCycle) {
  // Leaves before any flag changes, since nothing after this would restore them.
  if (!OwnsShots()) co_return;
  isMinigunShooting = true;
  canShoot = false;
  minigunWinded = true;
  // Later shots skip the wind-up until a wind-down or StopFiring sets firstMinigunShot again.
  if (miniGunCycle && firstMinigunShot) {
    firstMinigunShot = false;
    PlayGunSound(currentGun->windUp);
    // Releasing during the wind-up ends it without a shot; the wind-down that the release
    // starts restores the flags.
    float countdown = 1.0f - Time::deltaTime();
    if (Input::GetMouseButtonUp(0)) co_return;
    co_await NextFrame();
    while (countdown >= 0.0f) {
      countdown -= Time::deltaTime();
      if (Input::GetMouseButtonUp(0)) co_return;
      co_await NextFrame();
    }
  }
  FireShot();
  co_await Wait(time);
  canShoot = true;
  isMinigunShooting = false;
}

Routine Shooter::minigunWindown() {
  // A shot routine still waiting may restore canShoot and isMinigunShooting early;
  // minigunCanWindDown, cleared by Fire, still blocks shots until the end of this wait.
  canShoot = false;
  firstMinigunShot = true;
  isMinigunShooting = true;
  PlayGunSound(currentGun->windDown);
  co_await Wait(1.4);
  minigunCanWindDown = true;
  canShoot = true;
  isMinigunShooting = false;
}

void Shooter::StopFiring() {
  // Stopped routines never reach the lines that restore their flags, so that is done here;
  // otherwise canShoot could stay false and block firing.
  StopAllRoutines();
  canShoot = true;
  isMinigunShooting = false;
  firstMinigunShot = true;
  minigunWinded = false;
  minigunCanWindDown = true;
}

void Shooter::RefillMinigun(bool held) {
  if (!currentGun->miniGunStyle || held) return;
  // Fractions gather here because shots is rounded: at rate 5 a frame of 0.02 s adds 0.1, which
  // rounding straight into shots would lose.
  minigunReload += Time::deltaTime() * currentGun->reloadMultiplier;
  currentGun->shots =
      Mathf::Clamp(static_cast<float>(Mathf::RoundToInt(minigunReload)), 0.0f, currentGun->maxShots);
}

void Shooter::UpdateGunBar() {
  Slider* bar = shootTimeSlider.get();
  if (currentGun->miniGunStyle) {
    if (bar) {
      // Closes an eighth of the gap per call: from 10 towards 30 the bar moves to 12.5.
      bar->SetValue(Mathf::Lerp(bar->value(), currentGun->shots, 0.125f));
      if (bar->maxValue() != currentGun->maxShots) bar->SetMaxValue(currentGun->maxShots);
    }
    return;
  }
  if (bar) bar->SetValue(Mathf::Lerp(bar->value(), shootTime, 0.125f));
  shootTime = Mathf::Clamp(shootTime + Time::deltaTime(), 0.0f, currentGun->shootRate);
}

void Shooter::Fire(bool held, bool released) {
  Gun& gun = *currentGun;
  if (gun.miniGunStyle) {
    bool windDown = minigunWinded && minigunCanWindDown && (released || (held && gun.shots <= 0.0f));
    if (windDown) {
      // Both flags drop before the routine starts, so the next frame cannot start a second
      // wind-down and the check below fires no shot in this one.
      minigunWinded = false;
      minigunCanWindDown = false;
      StartRoutine(minigunWindown());
    }
    if (held && gun.shots >= 0.0f && canShoot && !isMinigunShooting && minigunCanWindDown) Shoot(reload);
    return;
  }
  if (held && canShoot) Shoot(reload);
}

void Shooter::SyncReloadBarMaximum() {
  Slider* bar = shootTimeSlider.get();
  // The bar's full mark follows the upgraded reload here; for a minigun UpdateGunBar keeps it at
  // maxShots.
  if (bar && !currentGun->miniGunStyle && bar->maxValue() != reload) bar->SetMaxValue(reload);
}
