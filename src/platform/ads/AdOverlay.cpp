/*
 * Draws the simulated ads from the service's state, read afresh on each draw. Construction
 * registers the overlay for drawing and destruction removes it; in between, Draw asks what is up
 * and hands the banner and the full-screen ad to their own painters. Rectangles have y growing
 * upward, and the service tests pointer presses against the same close rectangle that is painted
 * here.
 */
#include "platform/ads/AdOverlay.h"

#include <climits>
#include <cmath>
#include <string>

#include "platform/ads/SimulatedAdService.h"
#include "platform/engine/Screen.h"

namespace {

constexpr float kW = Screen::kLogicalWidth;
constexpr float kH = Screen::kLogicalHeight;
constexpr float kBannerHeight = 100.0f;

const glm::vec4 kShade{0.03f, 0.04f, 0.08f, 0.97f};
const glm::vec4 kCard{0.16f, 0.42f, 0.78f, 1.0f};
const glm::vec4 kRewardCard{0.55f, 0.22f, 0.70f, 1.0f};
const glm::vec4 kBannerFill{0.93f, 0.93f, 0.90f, 1.0f};
const glm::vec4 kInk{0.10f, 0.10f, 0.12f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kSoft{0.78f, 0.84f, 0.95f, 1.0f};
const glm::vec4 kCloseFill{0.0f, 0.0f, 0.0f, 0.55f};

TextStyle Style(float size, bool bold, TextAlign align = TextAlign::MiddleCenter) {
  TextStyle s;
  s.size = size;
  s.bold = bold;
  s.align = align;
  return s;
}

// An empty unit is a deployment that has not set its identifiers yet; say so rather than
// drawing a blank.
std::string UnitLabel(const std::string& unit) { return "Ad unit: " + (unit.empty() ? std::string("(not set)") : unit); }

}  // namespace

// The service must not be queried here: it builds the overlay in its own constructor, before its
// last members are initialized.
AdOverlay::AdOverlay(const SimulatedAdService& service) : service_(service) { RegisterDrawable(); }

AdOverlay::~AdOverlay() { UnregisterDrawable(); }

int AdOverlay::sortingOrder() const { return INT_MAX; }

// The right and top edges both end 40 pixels inside the screen: -250 + 210 and -130 + 90.
ScreenRect AdOverlay::CloseRect() { return {kW - 250.0f, kH - 130.0f, 210.0f, 90.0f}; }

ScreenRect AdOverlay::BannerRect() { return {0.0f, 0.0f, kW, kBannerHeight}; }

void AdOverlay::Draw(Graphics& graphics, const View& /*view*/) {
  if (service_.bannerVisible()) DrawBanner(graphics);
  // Painted second so that the full-screen ad covers a banner showing at the same time.
  if (service_.fullScreen()) DrawFullScreen(graphics);
}

void AdOverlay::DrawBanner(Graphics& g) const {
  ScreenRect strip = BannerRect();
  g.FillRect(strip, kBannerFill);
  g.FillRect({strip.x, strip.y + strip.height - 4.0f, strip.width, 4.0f}, kCard);
  g.DrawText("AD", Style(34, true), {20, 20, 90, 60}, kCard);
  g.DrawText("Simulated banner  -  " + UnitLabel(service_.bannerUnit()), Style(30, false),
             {130, 0, strip.width - 260, strip.height}, kInk);
}

void AdOverlay::DrawFullScreen(Graphics& g) const {
  // Requires a full-screen ad to be up, since fullScreen() returns null otherwise; Draw checks
  // that first.
  const SimulatedAdService::Shown& ad = *service_.fullScreen();
  bool rewarded = ad.format == AdFormat::RewardedVideo;
  g.FillRect({0, 0, kW, kH}, kShade);
  ScreenRect card{260, 200, kW - 520, kH - 400};
  g.FillRect(card, rewarded ? kRewardCard : kCard);
  g.DrawText(rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", Style(96, true),
             {card.x, card.y + card.height - 260, card.width, 160}, kWhite);
  g.DrawText("A simulated ad: no network is asked for anything", Style(36, false),
             {card.x, card.y + card.height - 370, card.width, 80}, kSoft);
  g.DrawText(UnitLabel(ad.unitId), Style(40, false), {card.x, card.y + 150, card.width, 70}, kWhite);
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the time is used up.
  int left = static_cast<int>(std::ceil(ad.secondsLeft));
  std::string countdown = (rewarded ? "Reward in " : "Closes in ") + std::to_string(left < 0 ? 0 : left);
  g.DrawText(countdown, Style(48, true), {card.x, card.y + 50, card.width, 80}, kWhite);

  ScreenRect close = CloseRect();
  g.FillRect(close, kCloseFill);
  g.DrawText("X  Close", Style(40, true), close, kWhite);
}
