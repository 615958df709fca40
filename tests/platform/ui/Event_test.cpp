/*
 * Checks that an event skips listeners whose owner is destroyed and copes with a listener that
 * adds another during a call.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Event.h"
#include "UiFixture.h"

namespace {

class EventTest : public UiTest {};

TEST_F(EventTest, ListenersOfARemovedOwnerAreSkippedAndListenersMayChangeTheList) {
  Event<int> event;
  std::vector<int> heard;
  GameObject* owner = GameObject::Create("Listener");
  auto* component = owner->AddComponent<RectTransform>();
  event.AddListener(component, [&](int v) { heard.push_back(v); });
  event.AddListener([&](int v) {
    heard.push_back(-v);
    event.AddListener([&](int w) { heard.push_back(100 + w); });  // joins from the next call
  });
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{1, -1}));
  Destroy(owner);
  runner.Step();
  heard.clear();
  event.Invoke(2);
  // The owned listener is silent, and the one added during the first call answers 102. The one
  // added during this call is not heard yet.
  EXPECT_EQ(heard, (std::vector<int>{-2, 102}));
}

}  // namespace
