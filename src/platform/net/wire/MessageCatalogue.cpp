/*
 * Looks up, hashes and validates the table that both ends of a connection share. Names resolve to
 * their position in the vectors by a linear search, so order is part of the table's meaning and of
 * its fingerprint. Problems is the gate for a new table: it checks names and arguments first, then
 * how methods share buffer slots, and the lookups here rely on what it has established, such as
 * unique names.
 */
#include "platform/net/wire/MessageCatalogue.h"

#include <algorithm>
#include <bit>
#include <set>

#include "platform/net/wire/Protocol.h"

namespace {

// FNV-1a over every field, so that any change in the table changes the fingerprint.
class Hasher {
 public:
  // Always eight bytes, low byte first, so that a size_t hashes alike on 32-bit and 64-bit builds.
  void Add(uint64_t value) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
  }
  void Add(std::string_view text) {
    // The length goes first, so that "ab" then "c" does not hash like "a" then "bc".
    Add(text.size());
    for (char c : text) Byte(static_cast<uint8_t>(c));
  }
  uint32_t value() const { return hash_; }

 private:
  void Byte(uint8_t b) {
    hash_ ^= b;
    hash_ *= 16777619u;
  }
  uint32_t hash_ = 2166136261u;
};

// Returns an empty string for a good range. Equal bounds are allowed and admit one value; a NaN
// bound fails the comparison and is reported as an empty range.
std::string RangeProblem(const ArgumentSpec& a) {
  if (!a.ranged) return {};
  if (a.type == NetType::Int) return a.minInt <= a.maxInt ? "" : "has an empty int range";
  if (a.type == NetType::Float) return a.minValue <= a.maxValue ? "" : "has an empty float range";
  return "has a range on a " + std::string(TypeName(a.type)) + " argument; only ints and floats have one";
}

}  // namespace

// Takes the first match. A repeated name would leave the later method unreachable, which is why
// Problems refuses one.
int MessageCatalogue::FindMethod(std::string_view name) const {
  for (size_t i = 0; i < methods.size(); ++i) {
    if (methods[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int MessageCatalogue::FindTemplate(std::string_view name) const {
  for (size_t i = 0; i < templates.size(); ++i) {
    if (templates[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The index must be a valid one, for it is not checked here. Only one step is followed: if a hide
// names a show's slot, both give the show's index. BufferProblem refuses longer chains, and an
// unknown name falls back to the method's own slot.
int MessageCatalogue::BufferSlotOf(int method) const {
  const std::string& slot = methods[static_cast<size_t>(method)].bufferSlot;
  if (slot.empty()) return method;
  int named = FindMethod(slot);
  return named < 0 ? method : named;
}

bool MessageCatalogue::IsSceneView(int32_t view) const {
  return std::find(sceneViews.begin(), sceneViews.end(), view) != sceneViews.end();
}

// Each list is preceded by its length, so that an item cannot move from one list to the next
// without changing the bytes hashed. A field added to the specs must be added here too, or two
// tables that differ in it would pass as equal.
uint32_t MessageCatalogue::Fingerprint() const {
  Hasher h;
  h.Add(methods.size());
  for (const MethodSpec& m : methods) {
    h.Add(m.name);
    h.Add(static_cast<uint64_t>(m.target));
    h.Add(static_cast<uint64_t>(m.sender));
    h.Add(static_cast<uint64_t>(m.onlyView));
    h.Add(static_cast<uint64_t>(m.buffer));
    h.Add(m.bufferKeep);
    h.Add(m.bufferSlot);
    h.Add(m.arguments.size());
    for (const ArgumentSpec& a : m.arguments) {
      h.Add(static_cast<uint64_t>(a.type));
      h.Add(a.maxBytes);
      h.Add(a.namesSenderView ? 1 : 0);
      h.Add(a.ranged ? 1 : 0);
      // Floats are hashed by their bits, so no rounding hides a difference; even 0.0 and -0.0
      // count as different.
      h.Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(a.minValue)));
      h.Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(a.maxValue)));
      h.Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(a.minInt)));
      h.Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(a.maxInt)));
      h.Add(a.allowed.size());
      for (const std::string& v : a.allowed) h.Add(v);
    }
  }
  h.Add(templates.size());
  for (const NetworkedTemplateSpec& t : templates) {
    h.Add(t.name);
    h.Add(t.masterOnly ? 1 : 0);
  }
  h.Add(sceneViews.size());
  for (int32_t v : sceneViews) h.Add(static_cast<uint64_t>(v));
  h.Add(nicknameMaxCharacters);
  return h.value();
}

// Checks one method's buffering and returns the first problem, or an empty string. It finds the
// shared method by name, so Problems calls it only once the names are known to be unique.
std::string MessageCatalogue::BufferProblem(const MethodSpec& m) const {
  bool kept = m.buffer != BufferKind::All;
  if (kept && m.target != CallTarget::AllBuffered) return "has a buffer kind but is not buffered";
  // Both sides are yes-or-no answers that must agree: LastPerView with a count of 0 is refused,
  // and so is a count of 5 on any other kind.
  if ((m.buffer == BufferKind::LastPerView) != (m.bufferKeep > 0))
    return "needs a count of calls kept exactly when it keeps the last calls per view";
  if (m.buffer == BufferKind::LatestPerViewAndFirstArgument &&
      (m.arguments.empty() || m.arguments.front().type != NetType::Int))
    return "keeps calls per first argument, which must be an int";
  if (m.bufferSlot.empty()) return {};
  int shared = FindMethod(m.bufferSlot);
  if (shared < 0) return "shares the buffer slot of an unknown method '" + m.bufferSlot + "'";
  const MethodSpec& other = methods[static_cast<size_t>(shared)];
  // The method named must own its slot and keep calls by the same kind and count, since one slot
  // can follow only one rule. A method that names itself is refused here as well, because its own
  // bufferSlot is not empty.
  if (!other.bufferSlot.empty() || other.buffer != m.buffer || other.bufferKeep != m.bufferKeep)
    return "shares the buffer slot of '" + other.name + "', which keeps its calls otherwise or shares another's";
  return {};
}

// Stops at the first problem found, so a table with several shows them one at a time.
std::string MessageCatalogue::Problems() const {
  // Holds views into the specs' own strings, which stay put because the table is not changed
  // during the check.
  std::set<std::string_view> names;
  for (const MethodSpec& m : methods) {
    if (m.name.empty() || !names.insert(m.name).second) return "method name '" + m.name + "' is empty or repeated";
    if (m.arguments.size() > protocol::kMaxArguments) return "method '" + m.name + "' has too many arguments";
    for (const ArgumentSpec& a : m.arguments) {
      if (a.type == NetType::String && (a.maxBytes == 0 || a.maxBytes > protocol::kMaxStringBytes))
        return "method '" + m.name + "' has a string argument without a limit in 1.." +
               std::to_string(protocol::kMaxStringBytes);
      if (a.namesSenderView && a.type != NetType::Int)
        return "method '" + m.name + "' names a view with an argument that is not an int";
      if (std::string problem = RangeProblem(a); !problem.empty()) return "method '" + m.name + "' " + problem;
      if (!a.allowed.empty() && a.type != NetType::String)
        return "method '" + m.name + "' lists allowed values for an argument that is not a string";
      for (const std::string& v : a.allowed) {
        // Tested against the argument's own limit, which the check above has already held to
        // 1..kMaxStringBytes for strings.
        if (v.empty() || v.size() > a.maxBytes)
          return "method '" + m.name + "' allows a value that is empty or longer than its limit: '" + v + "'";
      }
    }
  }
  // A second pass, because a method may share the slot of one that stands later in the table.
  for (const MethodSpec& m : methods) {
    if (std::string problem = BufferProblem(m); !problem.empty()) return "method '" + m.name + "' " + problem;
  }
  if (methods.size() > 250) return "more than 250 methods";
  // Methods and templates are named apart: a template may bear a method's name.
  names.clear();
  for (const NetworkedTemplateSpec& t : templates) {
    if (t.name.empty() || !names.insert(t.name).second) return "template name '" + t.name + "' is empty or repeated";
  }
  // With 10000 views per player, 1 to 9999 are accepted. 0 is refused because onlyView uses it for
  // "no fixed view", and 10000 is already player 1's first number.
  for (int32_t v : sceneViews) {
    if (v <= 0 || v >= protocol::kViewsPerPlayer)
      return "scene view " + std::to_string(v) + " is outside 1.." + std::to_string(protocol::kViewsPerPlayer - 1);
  }
  return {};
}
