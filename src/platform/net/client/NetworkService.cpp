/*
 * Joins one NetClient to the engine: incoming messages become objects, calls, scene loads and
 * notifications, and the game's own requests are queued as messages. OnServiceEvents takes in what
 * arrived and passes it through Deliver; OnFrameEnd reports removed objects and flushes. The table
 * views_ ties both directions together: creation, from here or from the server, fills it through
 * AssignViews, and calls, positions, destruction and hand-overs look objects up in it. After a
 * join, room traffic waits in held_ until a scene asked for through LoadScene has loaded.
 */
#include "platform/net/client/NetworkService.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/engine/Time.h"
#include "platform/net/client/NetworkPositionSync.h"
#include "platform/net/client/NetworkView.h"
#include "platform/net/wire/Protocol.h"
#include "platform/net/server/ServerThread.h"

namespace {

constexpr double kBotRemovalSeconds = 15.0;

// Splits at the last colon, so the host part may contain colons itself. The rest must be a whole
// number from 1 to 65535: "host:70000" fails as out of range, "host:80x" because characters are
// left over. The host is written on success only.
bool ParseHostPort(const std::string& text, std::string& host, uint16_t& port) {
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const char* begin = text.data() + colon + 1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, port);
  if (ec != std::errc() || ptr != end || port == 0) return false;
  host = text.substr(0, colon);
  return true;
}

}  // namespace

// client_ is built from settings_ and not from the parameter, which has been moved from by then;
// settings_ must therefore stay declared before client_.
NetworkService::NetworkService(Engine& engine, const MessageCatalogue& catalogue, NetworkSettings settings)
    : engine_(engine),
      catalogue_(catalogue),
      settings_(std::move(settings)),
      client_(catalogue, NetClient::Identity{settings_.appId, settings_.appVersion}) {
  client_.SetLinkConditions(settings_.link);
}

NetworkService::~NetworkService() = default;

NetworkService* NetworkService::Find() {
  return Engine::Exists() ? Engine::Current().GetSystem<NetworkService>() : nullptr;
}

NetworkService* InstallNetworking(Engine& engine, const MessageCatalogue& catalogue, NetworkSettings settings) {
  return engine.AddSystem(std::make_unique<NetworkService>(engine, catalogue, std::move(settings)));
}

// ---- connection ------------------------------------------------------------------------------

bool NetworkService::Connect() {
  if (settings_.offline) return false;
  // A client that is still connecting, or already in a room, also counts as success; the caller
  // learns the outcome from the notifications.
  if (client_.state() != NetClient::State::Disconnected) return true;
  if (!settings_.server.empty()) {
    std::string host;
    uint16_t port = 0;
    if (!ParseHostPort(settings_.server, host, port)) {
      Log::Error("the room server address '" + settings_.server + "' is not HOST:PORT");
      return false;
    }
    return client_.Connect(host, port);
  }
  // The embedded default: a server bound to the loopback port means another copy of the
  // game (or a server process) is already there, so join it; otherwise host one here.
  if (!embedded_) {
    ServerConfig config;
    config.bindAddress = "127.0.0.1";
    config.port = settings_.defaultPort;
    config.appId = settings_.appId;
    config.appVersion = settings_.appVersion;
    auto server = std::make_unique<ServerThread>(catalogue_, config);
    std::string error;
    if (server->Start(error)) {
      Log::Info("hosting a room server on 127.0.0.1:" + std::to_string(settings_.defaultPort));
      // Kept only if it started, so after a failed start the next Connect tries to host again.
      embedded_ = std::move(server);
    }
  }
  return client_.Connect("127.0.0.1", settings_.defaultPort);
}

// ---- players ---------------------------------------------------------------------------------

NetPlayer NetworkService::ToPlayer(const wire::PlayerInfo& info) const {
  return {info.number, info.nickname, info.score, info.number == client_.localNumber(),
          info.number == client_.masterNumber(), info.bot};
}

std::vector<NetPlayer> NetworkService::players() const {
  std::vector<NetPlayer> out;
  if (!inRoom()) return out;
  for (const auto& p : client_.players()) out.push_back(ToPlayer(p));
  return out;
}

// A number that is not in the room still gives a usable player with an empty nickname, so the
// notifications that look a player up by number have something to pass on.
NetPlayer NetworkService::FindPlayer(int32_t number) const {
  const wire::PlayerInfo* p = client_.FindPlayer(number);
  return p ? ToPlayer(*p) : NetPlayer{number, "", 0, false, false, false};
}

// ---- objects ---------------------------------------------------------------------------------

bool NetworkService::SpeaksFor(int32_t owner) const {
  if (owner == client_.localNumber()) return true;
  const wire::PlayerInfo* player = client_.FindPlayer(owner);
  // A bot has no device of its own, so the master client acts in its place; for another human
  // player the answer is no.
  return player && player->bot && isMasterClient();
}

// Finds `count` consecutive free numbers in the owner's range and returns the first, or 0 when
// there is no such block. The search starts after the block handed out last, which puts off
// reusing a number that late messages may still name.
int32_t NetworkService::AllocateViews(int32_t owner, int count) {
  int32_t base = protocol::FirstViewOf(owner);
  int32_t& next = nextViewOffset_[owner];
  // Numbers are taken round the range, skipping those still in use, so that a long match
  // of many bullets never runs out.
  for (int32_t tried = 0; tried < protocol::kViewsPerPlayer; ++tried) {
    int32_t offset = (next + tried) % protocol::kViewsPerPlayer;
    // A block may not straddle the end of the range. With a range of 100, next at 98 and a count
    // of 3, offsets 98 and 99 are passed over, the block starts at 0 and next becomes 3.
    if (offset + count > protocol::kViewsPerPlayer) continue;
    bool free = true;
    for (int i = 0; i < count && free; ++i) {
      auto it = views_.find(base + offset + i);
      free = it == views_.end() || !it->second.view;
    }
    if (!free) continue;
    next = (offset + count) % protocol::kViewsPerPlayer;
    return base + offset;
  }
  return 0;
}

// Numbers the views in the order the search through the children returns them, so a template must
// yield the same order on each device or calls reach the wrong view. `mine` is passed in because
// it does not follow from the owner: a bot's object is the master client's to move although the
// bot owns it.
void NetworkService::AssignViews(GameObject& root, int32_t first, int count, int32_t owner, bool mine,
                                 bool masterOnly) {
  std::vector<NetworkView*> views = root.GetComponentsInChildren<NetworkView>(true);
  if (static_cast<int>(views.size()) != count)
    Log::Warning("'" + root.name + "' has " + std::to_string(views.size()) + " network views but " +
                 std::to_string(count) + " numbers came for it");
  const wire::PlayerInfo* player = client_.FindPlayer(owner);
  bool own = owner == client_.localNumber();
  std::string nickname = own ? client_.nickname() : player ? player->nickname : std::string();
  // On a mismatch the shorter count wins: surplus views stay unnumbered and surplus numbers get no
  // entry.
  for (int i = 0; i < count && i < static_cast<int>(views.size()); ++i) {
    NetworkView* v = views[i];
    v->viewNumber = first + i;
    v->ownerNumber = owner;
    v->ownerNickname = nickname;
    v->ownerIsBot = player && player->bot;
    v->mine_ = mine;
    // The first number serves as the root of the whole object; destroying, sweeping and handing
    // over find the object's other views by it.
    views_[first + i] = ViewEntry{Ref<NetworkView>(v), first, mine, false, v->ownerIsBot, masterOnly};
  }
}

// The master's objects stay when it leaves and become the new master's on every device, as
// the server hands them over: its copies now decide about them and may remove them.
void NetworkService::PassToMaster(int32_t master) {
  const wire::PlayerInfo* player = client_.FindPlayer(master);
  bool mine = master == client_.localNumber();
  int taken = 0;
  for (auto& [number, entry] : views_) {
    // Goes by the template's flag and not by the owner number, so objects that have changed hands
    // before are passed on as well.
    if (!entry.masterOnly) continue;
    entry.mine = mine;
    // Counts objects, not views: an object with three views adds one.
    if (number == entry.root) ++taken;
    if (NetworkView* v = entry.view.get()) {
      v->ownerNumber = master;
      v->mine_ = mine;
      v->ownerNickname = mine ? client_.nickname() : player ? player->nickname : std::string();
    }
  }
  if (mine) Log::Info("master client now, with " + std::to_string(taken) + " objects of the master");
}

GameObject* NetworkService::Instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation) {
  return InstantiateAs(client_.localNumber(), templateName, position, rotation);
}

// Checks the right to create first, then builds the object, and numbers and announces it from
// inside the engine's callback. A refused request returns null; an object that merely gets no view
// numbers is still returned, but the other players are not told of it.
GameObject* NetworkService::InstantiateAs(int32_t owner, std::string_view templateName, glm::vec3 position,
                                          glm::quat rotation) {
  std::string name(templateName);
  // Asked only in a room; outside one the request falls through to the check below, whose message
  // names the real reason.
  if (inRoom() && !SpeaksFor(owner)) {
    Log::Error("cannot create '" + name + "' for player " + std::to_string(owner) + ": not a bot this client flies");
    return nullptr;
  }
  int index = catalogue_.FindTemplate(name);
  const Template* t = engine_.FindTemplate(name);
  if (!inRoom() || index < 0 || !t) {
    Log::Error("cannot create '" + name + "' over the network: " +
               (!inRoom() ? "not in a room" : index < 0 ? "not a networked template" : "no such template"));
    return nullptr;
  }
  if (catalogue_.templates[index].masterOnly && !isMasterClient()) {
    Log::Error("only the master client creates '" + name + "'");
    return nullptr;
  }
  return engine_.Instantiate(*t, position, rotation, nullptr, [&](GameObject& root) {
    auto count = static_cast<int>(root.GetComponentsInChildren<NetworkView>(true).size());
    // Zero views, too many views and an exhausted range all end as first == 0, which is never a
    // valid number here.
    int32_t first = count > 0 && count <= protocol::kMaxViewsPerObject ? AllocateViews(owner, count) : 0;
    if (first == 0) {
      Log::Error("'" + name + "' was created here only: it has " + std::to_string(count) +
                 " network views or no view numbers are left");
      return;
    }
    AssignViews(root, first, count, owner, true, catalogue_.templates[index].masterOnly);
    // Before Awake, so that calls its components make while waking follow the creation.
    client_.SendCreate(name, first, count, position, rotation);
  });
}

void NetworkService::Destroy(GameObject* object) {
  if (!object) return;
  auto* view = object->GetComponent<NetworkView>();
  auto it = view ? views_.find(view->viewNumber) : views_.end();
  // A child view is refused even when it is ours, because the message names an object by its root
  // number.
  if (it == views_.end() || !it->second.mine || it->second.root != view->viewNumber) {
    Log::Error("only the owner destroys an object over the network, by its root");
    return;
  }
  client_.SendDestroy(view->viewNumber);
  // Marked before the object goes, so that SweepRemovedViews, which finds the views empty later,
  // does not report the same object a second time.
  for (auto& [number, entry] : views_) {
    if (entry.root == view->viewNumber) entry.gone = true;
  }
  engine_.Destroy(object);
}

// Null both for an unknown number and for a view whose object has gone but whose entry has not
// been swept yet; callers must expect it.
NetworkView* NetworkService::FindView(int32_t viewNumber) const {
  auto it = views_.find(viewNumber);
  return it == views_.end() ? nullptr : it->second.view.get();
}

// Takes views placed in the scene itself, which carry a number above 0 and no owner. Registering
// one twice does nothing, so scanning again after each scene load is harmless.
void NetworkService::RegisterSceneView(NetworkView* view) {
  if (!view || view->viewNumber <= 0 || view->ownerNumber != 0) return;
  auto it = views_.find(view->viewNumber);
  if (it != views_.end() && it->second.view == view) return;
  if (it != views_.end() && it->second.view)
    Log::Warning("two scene objects have view number " + std::to_string(view->viewNumber) + "; the newer one is used");
  // Root 0 marks a scene view. ForgetNetworkViews keeps such entries, and HandOverBots passes over
  // them.
  views_[view->viewNumber] = ViewEntry{Ref<NetworkView>(view), 0, false, false};
}

void NetworkService::ScanSceneViews() {
  for (const auto& object : engine_.objects()) {
    for (NetworkView* v : object->GetComponents<NetworkView>()) RegisterSceneView(v);
  }
}

// Drops the entries of objects created over the network, not the objects themselves. Scene views
// stay registered across rooms, since their numbers come from the scene.
void NetworkService::ForgetNetworkViews() {
  std::erase_if(views_, [](const auto& item) { return item.second.root != 0; });
}

// Notices objects that were removed by ordinary means, without Destroy, by their empty view
// references. Entries that are still alive are left as they are.
void NetworkService::SweepRemovedViews() {
  double now = Time::unscaledTime();
  for (auto it = views_.begin(); it != views_.end();) {
    if (it->second.view) {
      ++it;
      continue;
    }
    // An owner that removes its own copy drops the object's buffered traffic for late
    // joiners; nobody else's copy is touched.
    const ViewEntry& e = it->second;
    if (e.mine && !e.gone && it->first == e.root) client_.SendRemoved(it->first);
    // This device may not report the removal of a bot's object it does not control. It keeps a
    // note instead: if it becomes master within the window, HandOverBots reports the removal,
    // which the former master may not have managed to do.
    if (!e.mine && !e.gone && e.botOwned && it->first == e.root) botRemovals_.push_back({now, it->first});
    it = views_.erase(it);
  }
  // Longer than any object the master removes by itself lives (a bullet's few seconds).
  while (!botRemovals_.empty() && now - botRemovals_.front().time > kBotRemovalSeconds) botRemovals_.pop_front();
}

// Runs on each device when the master changes, not just on the new master: the others clear `mine`
// and must also get ready for updates from a different clock.
void NetworkService::HandOverBots() {
  bool master = isMasterClient();
  if (master) {
    // Before anything this device creates for the bots, so that their numbers are free.
    for (const Removal& r : botRemovals_) client_.SendRemoved(r.root);
    botRemovals_.clear();
  }
  for (auto& [number, entry] : views_) {
    NetworkView* v = entry.view.get();
    if (!v || !v->ownerIsBot || entry.root == 0) continue;
    // Taken over where this copy shows the object now: nobody sees it jump.
    entry.mine = master;
    v->mine_ = master;
    if (number != entry.root) continue;
    // Done once per object, at its root. The interpolator's old samples and stamps belong to the
    // former master's clock and would misplace the new master's updates.
    if (auto* sync = v->gameObject()->GetComponent<NetworkPositionSync>()) sync->OwnerChanged();
  }
}

// ---- calls -----------------------------------------------------------------------------------

bool NetworkService::Call(NetworkView& view, std::string_view method, CallTarget target, std::vector<NetValue> args) {
  // The check comes before anything runs, in a room or not, so a call that does not fit fails the
  // same way when playing alone.
  if (std::string problem = NetClient::CheckCall(catalogue_, method, target, args); !problem.empty()) {
    Log::Error("remote call not made: " + problem);
    return false;
  }
  int index = catalogue_.FindMethod(method);
  // Queued before running here, so that calls the handler makes follow this one.
  if (inRoom()) client_.SendCall(view.viewNumber, method, target, args);
  // Runs here at once whatever the target says. SendCall was given a copy of the arguments, so
  // they are still intact.
  view.Dispatch(index, args);
  return true;
}

void NetworkService::DeliverCall(const wire::CallRelay& m) {
  NetworkView* view = FindView(m.view);
  if (!view) {
    // The object may have gone here already (a bullet that left the screen).
    Log::Debug("call for view " + std::to_string(m.view) + ", which is not here");
    return;
  }
  view->Dispatch(static_cast<int>(m.method), m.args);
}

void NetworkService::DeliverPositions(const wire::Positions& m) {
  double now = Time::unscaledTime();
  for (const wire::PositionEntry& e : m.entries) {
    NetworkView* view = FindView(e.view);
    // Entries for an object this device controls are dropped; its own movement decides, and
    // samples from elsewhere would only fill an interpolator that is not being read.
    if (!view || view->isMine()) continue;
    if (auto* sync = view->gameObject()->GetComponent<NetworkPositionSync>()) sync->Receive(e, now);
  }
}

void NetworkService::CreateRemote(const wire::ObjectCreated& m) {
  // The index comes from the network, so it is checked before it is used to look into the
  // catalogue.
  if (m.templateIndex >= catalogue_.templates.size()) return;
  const std::string& name = catalogue_.templates[m.templateIndex].name;
  const Template* t = engine_.FindTemplate(name);
  if (!t) {
    Log::Error("an object of template '" + name + "' came over the network, but no such template is registered");
    return;
  }
  // A master's object created before a hand-over is replayed with its creator as owner; it
  // belongs to the master of now.
  bool masterOnly = catalogue_.templates[m.templateIndex].masterOnly;
  // Say player 1 created it and left, and player 2 is master now: the owner becomes 2, and on
  // player 2's device the copy is `mine`. While no master is known (0), the creator stays the
  // owner.
  int32_t owner = masterOnly && client_.masterNumber() != 0 ? client_.masterNumber() : m.owner;
  bool mine = owner == client_.localNumber();
  engine_.Instantiate(*t, m.position, m.rotation, nullptr,
                      [&](GameObject& root) { AssignViews(root, m.firstView, m.viewCount, owner, mine, masterOnly); });
}

void NetworkService::DestroyRemote(int32_t viewNumber) {
  NetworkView* view = FindView(viewNumber);
  if (!view) return;
  // Marks the whole object as gone, so that the sweep neither reports a removal the server already
  // knows of nor notes it for a later hand-over.
  for (auto& [number, entry] : views_) {
    if (entry.root == viewNumber) entry.gone = true;
  }
  engine_.Destroy(view->gameObject());
}

// ---- scenes ------------------------------------------------------------------------------------

void NetworkService::LoadScene(std::string_view name) {
  if (!engine_.HasScene(name)) {
    engine_.LoadScene(name);  // logs the unknown name
    return;
  }
  // Tells OnSceneLoaded that the coming load was asked for here. A scene loaded directly through
  // the engine leaves the flag unset and does not end the hold on room traffic.
  sceneLoadPending_ = true;
  if (automaticallySyncScene && isMasterClient()) client_.SendSceneRequest(std::string(name));
  engine_.LoadScene(name);
}

void NetworkService::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= engine_.sceneCount()) {
    engine_.LoadScene(buildIndex);  // logs the bad index
    return;
  }
  // Goes through the overload by name, so that a load by index is announced to the room in the
  // same way.
  LoadScene(engine_.sceneName(buildIndex));
}

// Registers the new scene's views first and ends the hold after that, so that held calls for scene
// objects find their view. The held events themselves go out in the next OnServiceEvents.
void NetworkService::OnSceneLoaded() {
  ScanSceneViews();
  if (!sceneLoadPending_) return;
  sceneLoadPending_ = false;
  holding_ = false;
}

// ---- events --------------------------------------------------------------------------------------

void NetworkService::AddListener(NetworkListener* listener, Component* owner) {
  // A listener has one place in the list: adding it again moves it to the end with its new owner,
  // and it is not notified twice.
  RemoveListener(listener);
  listeners_.push_back({listener, Ref<Component>(owner), owner != nullptr});
}

void NetworkService::RemoveListener(NetworkListener* listener) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.listener == listener; });
}

// Calls each listener while allowing the calls to change the list. The loop runs over a copy, and
// before each call it checks that the listener is still registered and its owner still exists. A
// listener removed by an earlier one in the same round is skipped; one added during the round
// hears from the next event on.
template <class F>
void NetworkService::Notify(F&& call) {
  // An owner that was destroyed without unregistering is recognised by its empty reference; the
  // raw listener pointer beside it must not be used any more. A listener added without an owner
  // has to be removed by its caller.
  std::erase_if(listeners_, [](const Listener& l) { return l.hasOwner && !l.owner; });
  std::vector<Listener> frozen = listeners_;
  for (const Listener& l : frozen) {
    bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& now) { return now.listener == l.listener; });
    if (stillThere && (!l.hasOwner || l.owner)) call(*l.listener);
  }
}

// The events named here get through while traffic is held, because they start or end the hold or
// concern the connection itself. Anything else, player changes included, waits so that the order
// within the room is kept.
bool NetworkService::IsRoomTraffic(const NetEvent& event) const {
  return !(std::holds_alternative<ConnectedToMaster>(event) || std::holds_alternative<Disconnected>(event) ||
           std::holds_alternative<wire::JoinFailed>(event) || std::holds_alternative<wire::Joined>(event) ||
           std::holds_alternative<wire::LeftRoom>(event));
}

void NetworkService::OnServiceEvents() {
  client_.Service();
  NetEvent event;
  while (client_.PollEvent(event)) held_.push_back(std::move(event));
  // New events were appended behind those held from earlier frames, so the oldest comes first. The
  // queue is taken out whole because the loop puts back what must go on waiting, and OnLeft may
  // clear held_ meanwhile.
  std::deque<NetEvent> pending = std::move(held_);
  held_.clear();
  while (!pending.empty()) {
    NetEvent e = std::move(pending.front());
    pending.pop_front();
    // Tested anew for each event, since delivering one can start the hold. From a batch of Joined,
    // PlayerEntered and Positions, the first is delivered, the second is kept for later and the
    // third is dropped.
    if (holding_ && IsRoomTraffic(e)) {
      // Positions go stale while held; the next ones will do.
      if (!std::holds_alternative<wire::Positions>(e)) held_.push_back(std::move(e));
      continue;
    }
    Deliver(e);
  }
}

// Sweeps before flushing, so that removals found in this frame leave in the same flush.
void NetworkService::OnFrameEnd() {
  SweepRemovedViews();
  client_.Flush();
}

// Starts the new room with a clean table. Player numbers belong to a room, so numbering offsets
// and noted removals from the last room would be applied to the wrong players.
void NetworkService::OnJoined() {
  ForgetNetworkViews();
  nextViewOffset_.clear();
  botRemovals_.clear();
  holding_ = true;
}

void NetworkService::OnLeft() {
  holding_ = false;
  // Held events belong to the room just left; delivered later, they would create objects for a
  // room this client is no longer in.
  held_.clear();
  // The room's objects stay in the scene until it changes, but no longer belong to a room.
  ForgetNetworkViews();
}

// Brings the service's own state up to date before telling the listeners, so that a listener which
// asks about ownership, players or views gets the answer that holds after the event.
void NetworkService::Deliver(NetEvent& event) {
  std::visit(
      [&](auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, ConnectedToMaster>) {
          Notify([](NetworkListener& l) { l.OnConnectedToMaster(); });
        } else if constexpr (std::is_same_v<T, Disconnected>) {
          OnLeft();
          Notify([&](NetworkListener& l) { l.OnDisconnected(m.reason); });
        } else if constexpr (std::is_same_v<T, wire::JoinFailed>) {
          if (m.kind == wire::JoinKind::Random) Notify([&](NetworkListener& l) { l.OnJoinRandomFailed(m.code, m.message); });
          else Notify([&](NetworkListener& l) { l.OnCreateRoomFailed(m.code, m.message); });
        } else if constexpr (std::is_same_v<T, wire::Joined>) {
          OnJoined();
          // Loads the room's scene only when it differs from the active one and is known here. The
          // request comes after OnJoined, which starts the hold that this load will end.
          if (automaticallySyncScene && !m.scene.empty() && m.scene != engine_.activeSceneName() &&
              engine_.HasScene(m.scene))
            LoadScene(m.scene);
          Notify([](NetworkListener& l) { l.OnJoinedRoom(); });
        } else if constexpr (std::is_same_v<T, wire::LeftRoom>) {
          OnLeft();
          Notify([](NetworkListener& l) { l.OnLeftRoom(); });
        } else if constexpr (std::is_same_v<T, wire::PlayerEntered>) {
          NetPlayer p = ToPlayer(m.player);
          Notify([&](NetworkListener& l) { l.OnPlayerEnteredRoom(p); });
        } else if constexpr (std::is_same_v<T, PlayerLeftRoom>) {
          // Taken from the event and not looked up by number, because the event carries the player
          // as it was on leaving.
          NetPlayer p = ToPlayer(m.player);
          Notify([&](NetworkListener& l) { l.OnPlayerLeftRoom(p); });
        } else if constexpr (std::is_same_v<T, wire::MasterSwitched>) {
          // The master's own objects pass over first, then those of the bots, and the listeners
          // hear of it last, when the new master can already act on both.
          PassToMaster(m.number);
          HandOverBots();
          NetPlayer p = FindPlayer(m.number);
          Notify([&](NetworkListener& l) { l.OnMasterClientSwitched(p); });
        } else if constexpr (std::is_same_v<T, wire::PlayerNickname>) {
          // Views carry their own copy of the owner's nickname, so a change has to be written to
          // each view of that player.
          for (auto& [number, entry] : views_) {
            if (NetworkView* v = entry.view.get(); v && v->ownerNumber == m.number) v->ownerNickname = m.nickname;
          }
          NetPlayer p = FindPlayer(m.number);
          Notify([&](NetworkListener& l) { l.OnPlayerPropertiesUpdate(p); });
        } else if constexpr (std::is_same_v<T, wire::PlayerScore>) {
          NetPlayer p = FindPlayer(m.number);
          Notify([&](NetworkListener& l) { l.OnPlayerPropertiesUpdate(p); });
        } else if constexpr (std::is_same_v<T, wire::ObjectCreated>) {
          CreateRemote(m);
        } else if constexpr (std::is_same_v<T, wire::ObjectDestroyed>) {
          DestroyRemote(m.view);
        } else if constexpr (std::is_same_v<T, wire::CallRelay>) {
          DeliverCall(m);
        } else if constexpr (std::is_same_v<T, wire::Positions>) {
          DeliverPositions(m);
        } else if constexpr (std::is_same_v<T, wire::SceneChanged>) {
          if (automaticallySyncScene && engine_.HasScene(m.scene)) LoadScene(m.scene);
        }
      },
      event);
}
