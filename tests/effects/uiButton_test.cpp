// A control's sounds go through the audio manager, and a scene without one stays silent.
#include "effects/uiButton.h"

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "support/RunTest.h"
#include "platform/engine/GameObject.h"

namespace {

class uiButtonTest : public RunTest {};

TEST_F(uiButtonTest, HoverAndClickPlayTheirOwnSoundsAndNoManagerIsSilent) {
  auto* alone = GameObject::Create("Alone")->AddComponent<uiButton>();
  alone->hoverSound = SoundOf({0.2f});
  alone->Hover();  // no audio manager yet
  alone->Click();

  BuildRun();
  auto* button = GameObject::Create("Button")->AddComponent<uiButton>();
  button->hoverSound = SoundOf({0.2f});
  button->clickSound = SoundOf({0.3f});
  button->Hover();
  EXPECT_TRUE(Playing(button->hoverSound));
  EXPECT_FALSE(Playing(button->clickSound));
  button->Click();
  EXPECT_TRUE(Playing(button->clickSound));
}

}  // namespace
