/*
 * Checks that a message is dropped while another is showing, that each message keeps its own time
 * on screen, and that disabling the manager frees it for the next message.
 */
#include <gtest/gtest.h>

#include "frontend/notificationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace {

class NoticeTest : public EngineTest {
 protected:
  NoticeTest() {
    GameObject* o = GameObject::Create("Notifications");
    o->SetActive(false);
    notes = o->AddComponent<notificationManager>();
    notes->text = GameObject::Create("Message", o->transform())->AddComponent<Text>();
    o->SetActive(true);
  }
  notificationManager* notes = nullptr;
};

TEST_F(NoticeTest, AMessageWhileAnotherShowsIsDroppedAndOneLaterIsShown) {
  notes->Notify("first");
  notes->Notify("second");
  EXPECT_EQ(notes->text->text, "first");
  EXPECT_TRUE(notes->text->gameObject()->activeSelf());
  runner.RunFor(1.2);
  notes->Notify("third");
  EXPECT_EQ(notes->text->text, "third");
  // This is 3.15 s after the first message but only 1.95 s after the third, so the label must
  // still be on. The next 1.2 s take the third message to 3.15 s, when it must be gone.
  runner.RunFor(1.95);
  EXPECT_TRUE(notes->text->gameObject()->activeSelf()) << "the first message's timer leaves a later one alone";
  runner.RunFor(1.2);
  EXPECT_FALSE(notes->text->gameObject()->activeSelf());
}

TEST_F(NoticeTest, DisablingMidMessageDoesNotSilenceTheManager) {
  notes->Notify("first");
  // Disabling stops the running message, so the playing flag has to be cleared with it; if it
  // stayed set, later messages would be dropped.
  notes->gameObject()->SetActive(false);
  EXPECT_FALSE(notes->isPlaying);
  notes->gameObject()->SetActive(true);
  notes->Notify("after");
  EXPECT_EQ(notes->text->text, "after");
}

}  // namespace
