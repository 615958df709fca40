#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/wire/NetValue.h"

// Where a remote call runs: on every copy, or on every copy and on every later joiner's.
enum class CallTarget : uint8_t { All = 0, AllBuffered = 1 };

// Who may send a call.
enum class SenderRule : uint8_t {
  Anyone,        // any player of the room
  ViewOwner,     // only the owner of the addressed view
  MasterClient,  // only the room's master client
};

// What a room keeps of a buffered method for players who join later. State calls need only
// their latest value; a call that adds something (a creation's owner, a feed line) is kept.
enum class BufferKind : uint8_t {
  All,                            // every call, for as long as its object lives
  LatestPerView,                  // the latest call of its slot on each view
  LatestPerViewAndFirstArgument,  // the same, per view and int first argument (an object named)
  LastPerView,                    // the last `bufferKeep` calls of its slot on each view
};

struct ArgumentSpec {
  NetType type = NetType::Int;
  // Strings: the most bytes of UTF-8 allowed.
  size_t maxBytes = 0;
  // Ints: the value is a view number that must name a live view the sender owns.
  bool namesSenderView = false;
  // Ints and floats: when set, the value must lie in [minInt, maxInt] or [minValue, maxValue]
  // (so that no peer can name a damage no gun deals or hand out a negative score). Ints keep
  // bounds of their own because a float cannot hold every int exactly.
  bool ranged = false;
  float minValue = 0.0f;
  float maxValue = 0.0f;
  int32_t minInt = 0;
  int32_t maxInt = 0;
  // Strings: when not empty, only these values are accepted (names of things every device
  // has, such as skins and sound clips, so that nothing else is relayed or kept for joiners).
  std::vector<std::string> allowed;
};

struct MethodSpec {
  std::string name;
  std::vector<ArgumentSpec> arguments;
  CallTarget target = CallTarget::All;
  SenderRule sender = SenderRule::Anyone;
  // When not 0, the call is accepted only on this view number.
  int32_t onlyView = 0;
  // Buffered methods only: what the room keeps of them for late joiners.
  BufferKind buffer = BufferKind::All;
  size_t bufferKeep = 0;  // LastPerView: how many
  // Methods naming the same slot replace one another (a show and a hide of one object);
  // empty: the method's own slot.
  std::string bufferSlot;
};

struct NetworkedTemplateSpec {
  std::string name;
  bool masterOnly = false;  // only the master client may create it
};

// The table of what may travel through a room: the remote methods with their arguments,
// targets and senders, the templates that may be created over the network, and the scene's
// fixed view numbers. The game supplies it; the client encodes and dispatches with it and the
// server checks every message against it. Both ends must hold the same table.
struct MessageCatalogue {
  std::vector<MethodSpec> methods;
  std::vector<NetworkedTemplateSpec> templates;
  std::vector<int32_t> sceneViews;
  size_t nicknameMaxCharacters = 14;

  // Index into methods / templates, or -1.
  int FindMethod(std::string_view name) const;
  int FindTemplate(std::string_view name) const;
  // The method whose slot this method's buffered calls share: its own index unless it names
  // another method's.
  int BufferSlotOf(int method) const;
  bool IsSceneView(int32_t view) const;
  // A hash of the whole table, sent when connecting so that mismatched builds are refused.
  uint32_t Fingerprint() const;
  // An empty string, or what is wrong with the table (duplicate names, bad view numbers).
  std::string Problems() const;

 private:
  std::string BufferProblem(const MethodSpec& method) const;
};
