#include "platform/net/server/MessageValidator.h"

#include <algorithm>

#include "platform/net/wire/Protocol.h"

namespace {

using Verdict = MessageValidator::Verdict;
using Result = MessageValidator::Result;

Result Forged(const char* reason) { return {Verdict::Forged, reason}; }
Result Stale(const char* reason) { return {Verdict::Stale, reason}; }

bool Seated(const Room& room, int32_t number) {
  for (const Room::Player& p : room.players()) {
    if (p.number == number) return true;
  }
  return false;
}

// The catalogue allows ranges on ints and floats only.
bool InRange(const ArgumentSpec& arg, const NetValue& value) {
  if (arg.type == NetType::Int) {
    int32_t v = std::get<int32_t>(value);
    return v >= arg.minInt && v <= arg.maxInt;
  }
  float v = std::get<float>(value);
  // Written so that NaN fails too.
  return v >= arg.minValue && v <= arg.maxValue;
}

}  // namespace

Result MessageValidator::CheckCall(const Room& room, int32_t sender, const wire::CallRequest& call) const {
  if (call.method >= catalogue_.methods.size()) return Forged("unknown method");
  const MethodSpec& method = catalogue_.methods[call.method];
  if (call.target != method.target) return Forged("wrong target");
  if (call.args.size() != method.arguments.size()) return Forged("wrong number of arguments");
  for (size_t i = 0; i < call.args.size(); ++i) {
    const ArgumentSpec& arg = method.arguments[i];
    if (TypeOf(call.args[i]) != arg.type) return Forged("wrong argument type");
    if (arg.type == NetType::String) {
      const std::string& text = std::get<std::string>(call.args[i]);
      if (text.size() > arg.maxBytes) return Forged("string too long");
      if (!arg.allowed.empty() && std::find(arg.allowed.begin(), arg.allowed.end(), text) == arg.allowed.end())
        return Forged("a name that is not in the catalogue");
    }
    if (arg.ranged && !InRange(arg, call.args[i])) return Forged("a value outside its range");
  }
  if (method.onlyView != 0 && call.view != method.onlyView) return Forged("method not allowed on this view");
  // The scene's fixed views carry only their own methods: a player's method sent there would
  // reach every device and be kept for nobody's object.
  if (method.onlyView == 0 && catalogue_.IsSceneView(call.view)) return Forged("method not allowed on a scene view");

  int32_t owner = 0;
  if (!catalogue_.IsSceneView(call.view)) {
    const Room::View* view = room.FindView(call.view);
    if (!view) return Stale("no such view");
    owner = view->owner;
  }
  // The master client speaks for the room's bots. Whom a call speaks for: the owner of its
  // view for an owner's call; otherwise (a hit's kill credit on the killer's airplane, a
  // sound on a scene view) the player whose own view it names.
  int32_t actor = sender;
  if (method.sender == SenderRule::ViewOwner) {
    if (owner != 0 && room.ActsFor(sender, owner)) actor = owner;
  } else {
    for (size_t i = 0; i < call.args.size(); ++i) {
      if (!method.arguments[i].namesSenderView) continue;
      const Room::View* named = room.FindView(std::get<int32_t>(call.args[i]));
      if (named && room.ActsFor(sender, named->owner)) actor = named->owner;
      break;
    }
  }
  if (method.sender == SenderRule::ViewOwner && owner != actor) return Forged("owner-only call on another's view");
  if (method.sender == SenderRule::MasterClient && room.master() != sender) return Forged("master-only call");
  for (size_t i = 0; i < call.args.size(); ++i) {
    if (!method.arguments[i].namesSenderView) continue;
    const Room::View* named = room.FindView(std::get<int32_t>(call.args[i]));
    // Gone already: a bot that made way for a person, a wreck removed, all before the sender heard.
    if (!named) return Stale("names a view that has gone");
    if (named->owner != actor) return Forged("names a view the sender does not own");
  }
  return {};
}

Result MessageValidator::CheckCreate(const Room& room, int32_t sender, const wire::CreateObject& create) const {
  if (create.templateIndex >= catalogue_.templates.size()) return Forged("template not networked");
  if (catalogue_.templates[create.templateIndex].masterOnly && room.master() != sender)
    return Forged("master-only template");
  if (create.viewCount < 1 || create.viewCount > protocol::kMaxViewsPerObject) return Forged("bad view count");
  int64_t first = create.firstView;
  // The sender's own range, or a bot's when the sender is the master client.
  int32_t owner = first >= 0 ? protocol::OwnerOfViewRange(create.firstView) : sender;
  if (owner > 0 && owner != sender && room.master() == sender && !Seated(room, owner))
    return Stale("for a bot that has left");
  if (owner <= 0 || !room.ActsFor(sender, owner)) owner = sender;
  int64_t rangeStart = protocol::FirstViewOf(owner);
  if (first < rangeStart || first + create.viewCount > rangeStart + protocol::kViewsPerPlayer)
    return Forged("views outside the sender's range");
  if (!room.ViewsFree(create.firstView, create.viewCount)) return Forged("view numbers in use");
  return {};
}

Result MessageValidator::CheckDestroy(const Room& room, int32_t sender, int32_t view) const {
  const Room::View* found = room.FindView(view);
  if (!found) return Stale("no such view");
  if (!room.ActsFor(sender, found->owner)) return Forged("destroying another player's object");
  return {};
}

Result MessageValidator::CheckPosition(const Room& room, int32_t sender, const wire::PositionEntry& entry) const {
  if (catalogue_.IsSceneView(entry.view)) return Forged("position for a scene view");
  const Room::View* found = room.FindView(entry.view);
  if (!found) return Stale("no such view");
  if (!room.ActsFor(sender, found->owner)) return Forged("position for another player's object");
  return {};
}
