#include "platform/ads/SimulatedAdService.h"

#include <algorithm>

#include "platform/ads/AdOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

SimulatedAdService::SimulatedAdService(SimulatedAdConfig config)
    : config_(config), overlay_(std::make_unique<AdOverlay>(*this)) {}

SimulatedAdService::~SimulatedAdService() = default;

SimulatedAdService* SimulatedAdService::Install(Engine& engine, SimulatedAdConfig config) {
  if (auto* existing = engine.GetSystem<SimulatedAdService>()) return existing;
  return engine.AddSystem(std::make_unique<SimulatedAdService>(config));
}

// ---- requests ------------------------------------------------------------------------------

void SimulatedAdService::Initialize(std::function<void()> done) {
  // There is nothing to set up; the caller hears so at once.
  if (done) done();
}

AdHandle SimulatedAdService::Create(AdFormat format) {
  AdHandle handle{nextId_++};
  ads_.push_back(Ad{handle, format});
  return handle;
}

AdHandle SimulatedAdService::SharedRewardedVideo() {
  if (!Find(sharedVideo_)) sharedVideo_ = Create(AdFormat::RewardedVideo);
  return sharedVideo_;
}

void SimulatedAdService::Load(AdHandle handle, const std::string& unitId) {
  Ad* ad = Find(handle);
  if (!ad) return;
  ad->unitId = unitId;
  // A loaded ad stays loaded and a load under way goes on, so a second request never takes
  // away an ad that is ready (the interstitial reloads the video right after showing).
  if (ad->state == State::Loaded || ad->state == State::Loading || ad->state == State::Showing) return;
  if (config_.failLoads) {
    ad->state = State::Failed;
    return;
  }
  if (!config_.enabled) {
    // With ads off only the rewarded video "loads", at once, so that revives still work.
    ad->state = ad->format == AdFormat::RewardedVideo ? State::Loaded : State::Failed;
    return;
  }
  ad->loadLeft = config_.loadSeconds;
  ad->state = ad->loadLeft > 0.0 ? State::Loading : State::Loaded;
}

bool SimulatedAdService::IsLoaded(AdHandle handle) const {
  const Ad* ad = Find(handle);
  return ad && ad->state == State::Loaded;
}

bool SimulatedAdService::Show(AdHandle handle) {
  Ad* ad = Find(handle);
  if (!ad) return false;
  if (ad->format == AdFormat::Banner) {
    ad->bannerWanted = true;
    return ad->state == State::Loaded;
  }
  if (showing_ || ad->state != State::Loaded) return false;
  if (!config_.enabled) {
    // Nothing to watch: the video is over as soon as it starts.
    ad->state = State::Idle;
    closes_.push_back({handle, serviceFrame_});
    return true;
  }
  ad->state = State::Showing;
  showing_ = handle;
  shown_ = Shown{ad->format, ad->unitId, config_.showSeconds};
  return true;
}

void SimulatedAdService::Hide(AdHandle handle) {
  if (Ad* ad = Find(handle); ad && ad->format == AdFormat::Banner) ad->bannerWanted = false;
}

void SimulatedAdService::Destroy(AdHandle handle) {
  if (!Find(handle)) return;
  // A full-screen ad destroyed while up just goes; its listeners go with it, so no one hears.
  if (showing_ == handle) showing_ = {};
  std::erase_if(listeners_, [handle](const Listener& l) { return l.ad == handle; });
  std::erase_if(closes_, [handle](const PendingClose& c) { return c.ad == handle; });
  std::erase_if(ads_, [handle](const Ad& a) { return a.handle == handle; });
  if (sharedVideo_ == handle) sharedVideo_ = {};
}

int SimulatedAdService::AddClosedListener(AdHandle handle, std::function<void()> listener) {
  if (!Find(handle) || !listener) return 0;
  int token = nextToken_++;
  listeners_.push_back({token, handle, std::move(listener)});
  return token;
}

void SimulatedAdService::RemoveClosedListener(int token) {
  std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

// ---- the frame -------------------------------------------------------------------------------

void SimulatedAdService::OnServiceEvents() {
  ++serviceFrame_;
  DeliverCloses();
  Advance(Time::unscaledDeltaTime());
  if (!showing_) return;
  const InputState& in = Input::state();
  if (in.wentDown && AdOverlay::CloseRect().Contains(in.pointer)) Close();
}

void SimulatedAdService::Advance(double seconds) {
  for (Ad& ad : ads_) {
    if (ad.state != State::Loading) continue;
    ad.loadLeft -= seconds;
    if (ad.loadLeft <= 0.0) ad.state = State::Loaded;
  }
  if (!showing_) return;
  shown_.secondsLeft -= seconds;
  if (shown_.secondsLeft <= 0.0) Close();
}

void SimulatedAdService::CloseFullScreen() {
  if (showing_) Close();
}

void SimulatedAdService::Close() {
  if (Ad* ad = Find(showing_)) ad->state = State::Idle;
  closes_.push_back({showing_, serviceFrame_});
  showing_ = {};
}

void SimulatedAdService::DeliverCloses() {
  // Listeners may show, load, destroy or unsubscribe: take the due closes out first, and
  // ask for each listener again just before calling it.
  std::vector<PendingClose> due;
  std::erase_if(closes_, [&](const PendingClose& c) {
    if (c.queuedIn >= serviceFrame_) return false;
    due.push_back(c);
    return true;
  });
  for (const PendingClose& c : due) {
    std::vector<int> tokens;
    for (const Listener& l : listeners_) {
      if (l.ad == c.ad) tokens.push_back(l.token);
    }
    for (int token : tokens) {
      auto it = std::find_if(listeners_.begin(), listeners_.end(), [token](const Listener& l) { return l.token == token; });
      if (it == listeners_.end()) continue;
      std::function<void()> call = it->call;  // the listener may remove itself
      call();
    }
  }
}

// ---- what shows -----------------------------------------------------------------------------

const SimulatedAdService::Shown* SimulatedAdService::fullScreen() const { return showing_ ? &shown_ : nullptr; }

bool SimulatedAdService::bannerVisible() const {
  return std::any_of(ads_.begin(), ads_.end(), [this](const Ad& a) {
    return a.format == AdFormat::Banner && a.bannerWanted && a.state == State::Loaded && config_.enabled;
  });
}

std::string SimulatedAdService::bannerUnit() const {
  for (const Ad& a : ads_) {
    if (a.format == AdFormat::Banner && a.bannerWanted && a.state == State::Loaded) return a.unitId;
  }
  return {};
}

SimulatedAdService::Ad* SimulatedAdService::Find(AdHandle handle) {
  if (!handle) return nullptr;
  for (Ad& a : ads_) {
    if (a.handle == handle) return &a;
  }
  return nullptr;
}

const SimulatedAdService::Ad* SimulatedAdService::Find(AdHandle handle) const {
  return const_cast<SimulatedAdService*>(this)->Find(handle);
}
