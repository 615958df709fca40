#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/net/wire/MessageCatalogue.h"
#include "platform/net/client/NetClient.h"
#include "platform/net/client/NetPlayer.h"
#include "platform/net/client/NetworkListener.h"
#include "platform/net/client/NetworkSettings.h"

class Component;
class Engine;
class GameObject;
class NetworkView;
class ServerThread;
class Transform;

// The multiplayer service as the game uses it: the connection and room of one NetClient,
// the network views of the engine's objects, creation and destruction by template name,
// remote calls, position updates and the notifications. Runs as an engine system: incoming
// messages are delivered in the frame's service-event phase and what the frame produced is
// sent at its end.
//
// From joining a room until the scene next loaded through LoadScene exists, the room's
// messages are held, so that they reach the objects of that scene.
class NetworkService : public EngineSystem {
 public:
  NetworkService(Engine& engine, const MessageCatalogue& catalogue, NetworkSettings settings);
  ~NetworkService() override;

  // The current engine's service, or null.
  static NetworkService* Find();

  const MessageCatalogue& catalogue() const { return catalogue_; }
  NetClient& client() { return client_; }
  const NetworkSettings& settings() const { return settings_; }

  // Connects with the settings (see NetworkSettings). Returns false when the address in
  // the settings cannot be used; a server that does not answer is reported by
  // OnDisconnected later.
  bool Connect();
  bool isConnected() const { return client_.isConnected(); }
  bool inRoom() const { return client_.inRoom(); }
  // The connection dropped and the client is getting back into its seat; still in the room.
  bool reconnecting() const { return client_.reconnecting(); }
  // Whether this process runs the embedded room server.
  bool hostsServer() const { return embedded_ != nullptr; }

  // Refused (false, the previous one stays) when empty, too long or not plain text.
  bool SetNickname(const std::string& name) { return client_.SetNickname(name); }
  const std::string& nickname() const { return client_.nickname(); }
  bool JoinRandomRoom() { return client_.JoinRandomRoom(); }
  bool CreateRoom(const std::string& name, const RoomOptions& options) { return client_.CreateRoom(name, options); }
  bool LeaveRoom() { return client_.LeaveRoom(); }
  bool isMasterClient() const { return client_.isMasterClient(); }
  int32_t localPlayerNumber() const { return client_.localNumber(); }
  // The room's players in number order; empty outside a room.
  std::vector<NetPlayer> players() const;
  NetPlayer FindPlayer(int32_t number) const;
  // The local player's score value, seen by every player.
  void SetScore(int32_t score) { client_.SetScore(score); }

  // Creates a copy of the template on every device and returns the local one at once. The
  // template's views take consecutive numbers of the local player's range in depth-first
  // order; numbers, owner and nickname are set before Awake. Null (and logged) when not in
  // a room, or the template is unknown or not networked, or is the master's and we are not.
  GameObject* Instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation);
  // The same for one of the room's bots, on the master client: the object is owned by the
  // bot (its numbers come from the bot's range) and this copy is the owned one. For the local
  // player's own number it is Instantiate. Null (and logged) when we are not master or
  // `owner` is no bot of the room.
  GameObject* InstantiateAs(int32_t owner, std::string_view templateName, glm::vec3 position, glm::quat rotation);
  // Whether this device speaks for the objects of `owner`: its own, and the bots' on the master.
  bool SpeaksFor(int32_t owner) const;
  // The master client's score for one of the room's bots.
  void SetBotScore(int32_t bot, int32_t score) { client_.SetBotScore(bot, score); }
  // Destroys an object of ours on every device.
  void Destroy(GameObject* object);
  NetworkView* FindView(int32_t viewNumber) const;

  // What NetworkView::Call does: checks against the catalogue, queues the call for the
  // other players and runs it on `view` at once.
  bool Call(NetworkView& view, std::string_view method, CallTarget target, std::vector<NetValue> args);
  void SendPosition(const wire::PositionEntry& entry) { client_.SendPosition(entry); }

  // Loads a scene through the service; held room messages are released once it exists.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // When set, the master client's scene loads through the service are followed by the
  // other players of the room.
  bool automaticallySyncScene = false;

  // `owner`, when given, is the component behind the listener: once it is gone the
  // listener is dropped even if it forgot to remove itself.
  void AddListener(NetworkListener* listener, Component* owner = nullptr);
  void RemoveListener(NetworkListener* listener);

  // Views with fixed numbers register themselves when they wake (and scenes are scanned
  // for views that start inactive).
  void RegisterSceneView(NetworkView* view);

  void OnServiceEvents() override;
  void OnFrameEnd() override;
  void OnSceneLoaded() override;

 private:
  struct ViewEntry {
    Ref<NetworkView> view;
    int32_t root = 0;      // first view of the object; 0 for scene views
    bool mine = false;
    bool gone = false;     // destroyed through the network: nothing to report
    bool botOwned = false;
    bool masterOnly = false;  // belongs to whoever is master (the room's pickups)
  };
  struct Removal {
    double time = 0.0;
    int32_t root = 0;
  };
  struct Listener {
    NetworkListener* listener;
    Ref<Component> owner;
    bool hasOwner;
  };

  void Deliver(NetEvent& event);
  bool IsRoomTraffic(const NetEvent& event) const;
  void OnJoined();
  void OnLeft();
  void CreateRemote(const wire::ObjectCreated& m);
  void DestroyRemote(int32_t view);
  void DeliverCall(const wire::CallRelay& m);
  void DeliverPositions(const wire::Positions& m);
  void LoadSceneIndex(int index);
  int32_t AllocateViews(int32_t owner, int count);
  // After a master hand-over: the bots' objects are spoken for by the new master.
  void HandOverBots();
  void AssignViews(GameObject& root, int32_t first, int count, int32_t owner, bool mine, bool masterOnly);
  void PassToMaster(int32_t master);
  void ForgetNetworkViews();
  void SweepRemovedViews();
  void ScanSceneViews();
  template <class F>
  void Notify(F&& call);
  NetPlayer ToPlayer(const wire::PlayerInfo& info) const;

  Engine& engine_;
  const MessageCatalogue& catalogue_;
  NetworkSettings settings_;
  // Declared before the client so that the client leaves before the server stops.
  std::unique_ptr<ServerThread> embedded_;
  NetClient client_;
  std::unordered_map<int32_t, ViewEntry> views_;
  std::deque<NetEvent> held_;
  std::vector<Listener> listeners_;
  bool holding_ = false;
  bool sceneLoadPending_ = false;
  std::unordered_map<int32_t, int32_t> nextViewOffset_;
  // Bots' objects this device removed its copy of lately, while another device flew them. If
  // that master goes before removing its own, the room would keep them (and their numbers):
  // a new master here drops them.
  std::deque<Removal> botRemovals_;  // by owner: ours, and the bots' we fly
};

// Installs the service on the engine with the game's catalogue. The catalogue must live as
// long as the engine.
NetworkService* InstallNetworking(Engine& engine, const MessageCatalogue& catalogue, NetworkSettings settings);
