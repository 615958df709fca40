/*
 * A small state machine around the time scale: Pause acts only from Running and Resume only from
 * Paused, so the two stay paired. Leaving is final, and later pauses, resumes or menu presses do
 * nothing.
 */
#include "core/RunPause.h"

#include "core/Game.h"
#include "frontend/SettingsPanel.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

void RunPause::Awake() {
  wasFocused_ = Application::isFocused();
  if (panel) panel->SetActive(false);
}

void RunPause::Pause() {
  if (state_ != State::Running) return;
  state_ = State::Paused;
  // Saved only on the way into Paused; a repeated call would otherwise store 0 and Resume would
  // leave the run frozen.
  timeScaleBefore_ = Time::timeScale();
  Time::SetTimeScale(0.0f);
  if (panel) panel->SetActive(true);
}

void RunPause::Resume() {
  if (state_ != State::Paused) return;
  state_ = State::Running;
  if (settings) settings->Close();
  Time::SetTimeScale(timeScaleBefore_);
  if (panel) panel->SetActive(false);
}

void RunPause::ToMenu() {
  if (state_ == State::Leaving) return;
  // Restores the time scale and closes the settings if paused, and does nothing if running. It
  // must come before Leaving is set, since Resume acts only from Paused.
  Resume();
  state_ = State::Leaving;
  if (panel) panel->SetActive(false);
  if (game) {
    game->SaveCoins();
    game->LoadScene(menuScene);  // back to time scale 1, the music faded, then the menu
    return;
  }
  Time::SetTimeScale(1.0f);
  SceneManager::LoadScene(menuScene);
}

void RunPause::Update() {
  bool focused = Application::isFocused();
  // Only the moment of losing focus counts, so a run resumed in an unfocused window is not paused
  // again.
  bool lostFocus = wasFocused_ && !focused;
  wasFocused_ = focused;
  if (state_ == State::Leaving) return;
  if (Input::GetKeyDown(Key::Escape)) {
    if (state_ == State::Paused && settings && settings->isOpen()) {
      settings->Close();
    } else if (state_ == State::Paused) {
      Resume();
    } else {
      Pause();
    }
    return;
  }
  if (lostFocus) Pause();
}

void RunPause::OnDestroy() {
  // A run unloaded while paused must not leave the next scene frozen.
  if (state_ == State::Paused) Time::SetTimeScale(timeScaleBefore_);
}
