#include "platform/ads/AdService.h"

#include "platform/engine/Engine.h"

AdService* AdService::current() {
  if (!Engine::Exists()) return nullptr;
  // The service is an engine system as well; this finds it through its other face.
  return Engine::Current().GetSystem<AdService>();
}
