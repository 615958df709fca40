/*
 * Disables the button on creation when its item is not among the purchases.
 */
#include "frontend/ChooseStage.h"

#include "core/SavedProgress.h"
#include "platform/ui/Button.h"

void ChooseStage::Awake() {
  if (button && !SavedProgress::Contains(SavedProgress::kPurchasedItems, itemName)) button->interactable = false;
}
