/*
 * Polls the network service each frame; without a service the notice is switched off.
 */
#include "online/ReconnectingNotice.h"

#include "platform/net/client/NetworkService.h"

void ReconnectingNotice::Update() {
  NetworkService* network = NetworkService::Find();
  bool show = network && network->reconnecting();
  if (notice && notice->activeSelf() != show) notice->SetActive(show);
}
