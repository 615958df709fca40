#include "app/RoomJoiner.h"

#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/RoomOptions.h"

namespace {
// A taken room name is drawn again; after this many tries the join starts over.
constexpr int kCreateTries = 5;
}  // namespace

RoomJoiner::RoomJoiner(NetworkService& service, std::string nickname, std::string scene)
    : service_(service), nickname_(std::move(nickname)), scene_(std::move(scene)) {
  service_.AddListener(this);
}

RoomJoiner::~RoomJoiner() { service_.RemoveListener(this); }

void RoomJoiner::Begin() {
  if (service_.isConnected() && !service_.inRoom()) {
    Join();
    return;
  }
  service_.Connect();
}

void RoomJoiner::OnConnectedToMaster() {
  // Back at the master after leaving the room: this copy's match is over.
  if (joined_) return;
  Join();
}

void RoomJoiner::Join() {
  if (asked_) return;
  if (!service_.SetNickname(nickname_)) Log::Warning("the nickname '" + nickname_ + "' was refused");
  asked_ = true;
  creations_ = 0;
  service_.JoinRandomRoom();
}

void RoomJoiner::CreateRoom() {
  RoomOptions options;
  options.visible = true;
  options.open = true;
  options.maxPlayers = 20;
  options.botFill = static_cast<uint8_t>(botFill);
  ++creations_;
  service_.CreateRoom("Room " + std::to_string(Random::Range(0, 10000)), options);
}

void RoomJoiner::OnJoinRandomFailed(int, const std::string&) { CreateRoom(); }

void RoomJoiner::OnCreateRoomFailed(int, const std::string& message) {
  Log::Info("creating a room failed (" + message + ")");
  if (creations_ < kCreateTries) {
    CreateRoom();
    return;
  }
  // Someone may have made a room meanwhile: look again.
  creations_ = 0;
  service_.JoinRandomRoom();
}

void RoomJoiner::OnDisconnected(const std::string& reason) {
  Log::Warning("the room server connection ended: " + reason);
  asked_ = false;
}

void RoomJoiner::OnJoinedRoom() {
  joined_ = true;
  Log::Info("joined " + service_.client().roomName());
  service_.LoadScene(scene_);
}
