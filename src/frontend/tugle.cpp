/*
 * Fills a toggle from its stored integer on waking, for one key alone, and writes states back
 * through SetInt.
 */
#include "frontend/tugle.h"

#include "core/SavedProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Toggle.h"

void tugle::Awake() {
  tu = gameObject()->GetComponent<Toggle>();
  if (tu && nu == SavedProgress::kMenuPhysics) tu->SetIsOnWithoutNotify(Settings::GetInt(nu) != 1);
}

void tugle::SetInt(bool bo) { Settings::SetInt(nu, bo ? 0 : 1); }
