/*
 * Creates a new object named AdManager and returns the component added to it.
 */
#include "content/game/Ads.h"

#include "ads/AdManager.h"
#include "platform/engine/GameObject.h"

AdManager* BuildAdManager() { return GameObject::Create("AdManager")->AddComponent<AdManager>(); }
