/*
 * Switches the hint object on at pointer enter, and off at pointer exit or when this component is
 * disabled.
 */
#include "effects/MouseOverDetector.h"

#include "platform/engine/GameObject.h"

void MouseOverDetector::OnPointerEnter() {
  if (enabler) enabler->SetActive(true);
}

void MouseOverDetector::OnPointerExit() {
  if (enabler) enabler->SetActive(false);
}

void MouseOverDetector::OnDisable() {
  if (enabler) enabler->SetActive(false);
}
