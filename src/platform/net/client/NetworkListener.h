#pragma once

#include <string>

#include "platform/net/client/NetPlayer.h"

// The service's notifications. A component that wants them derives from this too and
// registers with NetworkService::AddListener (when enabled) and unregisters when disabled.
class NetworkListener {
 public:
  virtual ~NetworkListener() = default;
  // Connected, and again after leaving a room.
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(const std::string& /*reason*/) {}
  virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinedRoom() {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEnteredRoom(const NetPlayer& /*player*/) {}
  virtual void OnPlayerLeftRoom(const NetPlayer& /*player*/) {}
  virtual void OnMasterClientSwitched(const NetPlayer& /*newMaster*/) {}
  // A player's nickname or score value changed.
  virtual void OnPlayerPropertiesUpdate(const NetPlayer& /*player*/) {}
};
