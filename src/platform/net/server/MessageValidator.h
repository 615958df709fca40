#pragma once

#include <cstdint>

#include "platform/net/wire/MessageCatalogue.h"
#include "platform/net/server/Room.h"
#include "platform/net/wire/WireMessages.h"

// Decides whether a room message from a player may be passed on: checked against the
// catalogue (methods, argument types and lengths, targets, templates) and the room (who owns
// which view, who is master). The peers are not trusted; nothing that fails is relayed.
class MessageValidator {
 public:
  enum class Verdict {
    Accepted,
    Stale,   // names a view that is not there (it may have just gone): dropped quietly
    Forged,  // not allowed: dropped and counted
  };
  struct Result {
    Verdict verdict = Verdict::Accepted;
    const char* reason = "";
  };

  explicit MessageValidator(const MessageCatalogue& catalogue) : catalogue_(catalogue) {}

  Result CheckCall(const Room& room, int32_t sender, const wire::CallRequest& call) const;
  Result CheckCreate(const Room& room, int32_t sender, const wire::CreateObject& create) const;
  // For a network destroy and for an owner's local removal.
  Result CheckDestroy(const Room& room, int32_t sender, int32_t view) const;
  Result CheckPosition(const Room& room, int32_t sender, const wire::PositionEntry& entry) const;

 private:
  const MessageCatalogue& catalogue_;
};
