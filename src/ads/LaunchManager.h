#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// Counts the program's runs and, from the second one on, invites the player to review the
// game on its store page until they accept. One lives per program run: content makes it
// with the first menu and it survives every scene load, so the prompt is offered once a run
// and each quit is counted once.
class LaunchManager : public Component {
 public:
  static constexpr const char* kTimesLaunchedKey = "TimesLaunched";
  static constexpr const char* kReviewedKey = "Reviewed";
  // The store page's address, a deployment setting. Empty (the default) opens nothing.
  static constexpr const char* kStorePageKey = "StorePageUrl";
  // The persistent object's name: content looks for it before making another.
  static constexpr const char* kObjectName = "LaunchManager";

  static inline Ref<LaunchManager> instance;

  int launchCount = 0;
  bool alreadyCalled = false;
  Ref<GameObject> prompter;  // the review prompt; its accept control calls SetupReview

  void PromptReview();
  void SetupReview();

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
};
