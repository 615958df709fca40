#pragma once

#include <string>

#include "platform/net/client/NetworkListener.h"

class NetworkService;

// Takes this copy of the game into an online room the way a player's Play does: join a
// random room, else create "Room <n>" (a new number when that name is taken), then load the
// online scene through the service so that the room's held messages reach it.
class RoomJoiner : public NetworkListener {
 public:
  RoomJoiner(NetworkService& service, std::string nickname, std::string scene);
  ~RoomJoiner() override;

  // The bot fill of a room it creates (0: no bots).
  int botFill = 0;

  // Connects, or joins at once when already connected.
  void Begin();
  bool joined() const { return joined_; }

  void OnConnectedToMaster() override;
  void OnDisconnected(const std::string& reason) override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinedRoom() override;

 private:
  void Join();
  void CreateRoom();

  NetworkService& service_;
  std::string nickname_;
  std::string scene_;
  int creations_ = 0;
  bool asked_ = false;
  bool joined_ = false;
};
