#include <cmath>

#include <gtest/gtest.h>

#include "ServiceRig.h"
#include "platform/engine/Time.h"
#include "platform/net/wire/Protocol.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

TEST(NetworkPositionSync, OwnersSendOnlyWhatCopiesCannotPredictAndCopiesFollow) {
  ServiceRig rig;
  TestClient& bob = rig.AddClient("Bob");
  ASSERT_TRUE(rig.OtherCreates(bob, "Room 1"));
  ASSERT_TRUE(rig.EngineEnters("Eve"));

  // A moving object of ours: Bob sees where it is.
  GameObject* mark = rig.service->Instantiate("Mark", glm::vec3(0.0f), kIdentity);
  for (int i = 0; i < 30; ++i) {
    mark->transform()->SetPosition(glm::vec3(0.1f * static_cast<float>(i), 1.0f, 0.0f));
    rig.Frame();
  }
  ASSERT_TRUE(rig.FramesUntil([&] {
    auto got = bob.All<wire::Positions>();
    return !got.empty() && std::fabs(got.back().entries.back().position.x - 2.9f) < 0.01f;
  }));
  // Through the server with the owner's clock on, for the copies to place them by.
  EXPECT_TRUE(bob.All<wire::Positions>().back().entries.back().hasStamp);

  // A body flying straight at a velocity it reports: a few updates, then silence.
  GameObject* bullet = rig.service->Instantiate("Mark", glm::vec3(0.0f), kIdentity);
  int32_t bulletView = bullet->GetComponent<NetworkView>()->viewNumber;
  bullet->GetComponent<NetworkPositionSync>()->velocitySource = [] { return glm::vec2(6.0f, 0.0f); };
  auto updatesFor = [&](int32_t view) {
    int n = 0;
    for (const auto& p : bob.All<wire::Positions>()) {
      for (const auto& e : p.entries) n += e.view == view;
    }
    return n;
  };
  // Moved as its body would move it, frame after frame.
  for (int i = 0; i < 120; ++i) {
    bullet->transform()->Translate(glm::vec3(6.0f * Time::deltaTime(), 0.0f, 0.0f));
    rig.Frame();
  }
  EXPECT_GE(updatesFor(bulletView), 1);
  EXPECT_LE(updatesFor(bulletView), 3);

  // Bob's object moves on Eve's device.
  int32_t bobView = protocol::FirstViewOf(1);
  ASSERT_TRUE(bob.net.SendCreate("Mark", bobView, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->FindView(bobView) != nullptr; }));
  wire::PositionEntry e;
  e.view = bobView;
  e.position = {3.0f, -2.0f, 0.0f};
  bob.net.SendPosition(e);
  GameObject* copy = rig.service->FindView(bobView)->gameObject();
  ASSERT_TRUE(rig.FramesUntil([&] { return glm::length(copy->transform()->position() - e.position) < 0.01f; }));
}

// The owner's clock travels as 16-bit milliseconds and wraps every 65.5 s. A copy whose
// updates cross the wrap keeps flying; read as a clock that jumped back, every update after
// it would look older than the last and be dropped.
TEST(NetworkPositionSync, CopiesFlyOnAcrossTheStampWrap) {
  Engine engine;
  HeadlessRunner runner(engine);
  GameObject* copy = GameObject::Create("Copy");
  auto* sync = copy->AddComponent<NetworkPositionSync>();
  uint16_t stamp = 65535 - 500;
  float x = 0.0f, previous = -1.0f;
  for (int frame = 0; frame < 120; ++frame) {
    if (frame % 3 == 0) {
      wire::PositionEntry e;
      e.position = {x, 0.0f, 0.0f};
      e.hasStamp = true;
      e.stamp = stamp;
      sync->Receive(e, Time::unscaledTime());
      stamp = static_cast<uint16_t>(stamp + 50);
      x += 0.2f;
    }
    runner.Step();
    float now = copy->transform()->position().x;
    EXPECT_GE(now, previous);
    previous = now;
  }
  EXPECT_GT(previous, x - 1.5f) << "the copy stopped at the wrap";
}

}  // namespace
