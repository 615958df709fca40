#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdHandle.h"

// What the game asks of an advertisement network: ads made per ad unit, loaded and shown on
// request, and the closed event of a full-screen ad. The desktop has the simulated service
// behind this; a real network could stand here instead.
//
// Every call is made and every event delivered on the main thread: a closed event arrives in
// the service-event phase of a frame after the ad was closed, never inside Show.
class AdService {
 public:
  virtual ~AdService() = default;

  // The service installed in the running engine, or null (then no ad ever shows).
  static AdService* current();

  virtual void Initialize(std::function<void()> done) = 0;
  // A new banner (bottom of the screen, full width) or interstitial, not yet loaded.
  virtual AdHandle Create(AdFormat format) = 0;
  // The network's one rewarded-video object, shared by everyone who asks for it.
  virtual AdHandle SharedRewardedVideo() = 0;
  // Starts loading `ad` for the ad unit `unitId`. Asking again while it is loaded keeps it
  // loaded, and while it loads lets the load go on.
  virtual void Load(AdHandle ad, const std::string& unitId) = 0;
  virtual bool IsLoaded(AdHandle ad) const = 0;
  // A banner: shown from now on, or as soon as it has loaded. A full-screen ad: shown if it
  // has loaded and no other one is up; returns whether it was.
  virtual bool Show(AdHandle ad) = 0;
  // Hides a banner (a full-screen ad is closed by the player or its countdown).
  virtual void Hide(AdHandle ad) = 0;
  // Removes the ad; its handle then names nothing and its listeners are dropped.
  virtual void Destroy(AdHandle ad) = 0;

  // Calls `listener` once each time `ad` closes after being shown. Returns a token for
  // RemoveClosedListener (0 when `ad` names nothing).
  virtual int AddClosedListener(AdHandle ad, std::function<void()> listener) = 0;
  virtual void RemoveClosedListener(int token) = 0;
};
