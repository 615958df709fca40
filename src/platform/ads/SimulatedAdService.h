#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/engine/EngineSystem.h"

class AdOverlay;
class Engine;

// How the simulated network behaves.
struct SimulatedAdConfig {
  double loadSeconds = 0.0;   // from a request until the ad has loaded
  double showSeconds = 5.0;   // a full-screen ad closes by itself after this long
  bool enabled = true;        // off: no banner, no interstitial, a rewarded video closes at once
  bool failLoads = false;     // every load fails, so nothing is ever shown
};

// The ad network of the desktop: no network at all. Ads load after a set time; a banner is
// a strip across the bottom of the logical screen, above the game; an interstitial or a
// rewarded video is a full-screen overlay with the unit's name, a countdown and a close
// control, one at a time. While one is up it takes every pointer press and the game's frames
// stand still (drawing and the other services go on). Loading and countdowns run on real
// frame time, since scaled time stands still under the overlay.
class SimulatedAdService : public EngineSystem, public AdService {
 public:
  explicit SimulatedAdService(SimulatedAdConfig config);
  ~SimulatedAdService() override;

  static SimulatedAdService* Install(Engine& engine, SimulatedAdConfig config);

  // AdService
  void Initialize(std::function<void()> done) override;
  AdHandle Create(AdFormat format) override;
  AdHandle SharedRewardedVideo() override;
  void Load(AdHandle ad, const std::string& unitId) override;
  bool IsLoaded(AdHandle ad) const override;
  bool Show(AdHandle ad) override;
  void Hide(AdHandle ad) override;
  void Destroy(AdHandle ad) override;
  int AddClosedListener(AdHandle ad, std::function<void()> listener) override;
  void RemoveClosedListener(int token) override;

  // EngineSystem
  void OnServiceEvents() override;
  bool SuspendsGameFrames() const override { return showing_.id != 0; }

  // What is on the screen, for the overlay and for tests.
  struct Shown {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double secondsLeft = 0.0;
  };
  // The full-screen ad that is up, or null.
  const Shown* fullScreen() const;
  // Whether a banner is drawn, and for which unit.
  bool bannerVisible() const;
  std::string bannerUnit() const;
  // Ads alive (made and not destroyed), the shared video included once it is asked for.
  int liveAds() const { return static_cast<int>(ads_.size()); }
  // Closes the full-screen ad as its close control does (headless scripts).
  void CloseFullScreen();
  const SimulatedAdConfig& config() const { return config_; }
  // The player's "ads" setting, changed while the game runs: from now on nothing shows.
  void SetEnabled(bool on) { config_.enabled = on; }

 private:
  enum class State : uint8_t { Idle, Loading, Loaded, Showing, Failed };
  struct Ad {
    AdHandle handle;
    AdFormat format;
    std::string unitId;
    State state = State::Idle;
    double loadLeft = 0.0;
    bool bannerWanted = false;  // a banner asked to show, drawn once loaded
  };
  struct Listener {
    int token;
    AdHandle ad;
    std::function<void()> call;
  };
  struct PendingClose {
    AdHandle ad;
    uint64_t queuedIn;  // the service frame it was closed in
  };

  Ad* Find(AdHandle handle);
  const Ad* Find(AdHandle handle) const;
  void Advance(double seconds);
  void Close();
  void DeliverCloses();

  SimulatedAdConfig config_;
  std::vector<Ad> ads_;
  std::vector<Listener> listeners_;
  std::vector<PendingClose> closes_;
  AdHandle sharedVideo_;
  AdHandle showing_;
  Shown shown_;
  std::unique_ptr<AdOverlay> overlay_;
  uint32_t nextId_ = 1;
  int nextToken_ = 1;
  uint64_t serviceFrame_ = 0;
};
