/*
 * Turns the server's arguments into a checked configuration, or into one message saying what was
 * refused. Parse walks the arguments left to right, matches each name against a fixed list, finds
 * its value and hands both to Apply, which validates and stores it. The first error ends the walk,
 * and rules that span several options are checked after it, so options may come in any order.
 * Fields may already have been changed when an error is returned, so a caller must look at the
 * error before using the rest.
 */
#include "server/ServerCommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include <enet/enet.h>

namespace {

// Accepts the text only if the number fills it completely: "80x" stops at the x and is refused, as
// are an empty text, a leading space and a value too large for T, such as 65536 for a uint16_t.
// With "80x", out has already become 80, so false does not mean out is untouched.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// Returns an empty string for success. A name that matches no branch also counts as success, so an
// option added to kOptions in Parse needs its branch here or it would be silently ignored.
std::string Apply(ServerCommandLine& c, const std::string& name, const std::string& value) {
  if (name == "--bind") {
    ENetAddress address{};
    // The parsed address is thrown away; the call only checks the form, and the text itself is
    // kept.
    if (enet_address_set_host_ip(&address, value.c_str()) != 0) return "--bind needs an IPv4 address, got '" + value + "'";
    c.config.bindAddress = value;
  } else if (name == "--port") {
    if (!ParseNumber(value, c.config.port)) return "--port needs a port number (0 picks a free one), got '" + value + "'";
  } else if (name == "--max-rooms") {
    if (!ParseNumber(value, c.config.maxRooms) || c.config.maxRooms < 1 || c.config.maxRooms > 200)
      return "--max-rooms needs a number from 1 to 200, got '" + value + "'";
  } else if (name == "--directory") {
    auto colon = value.rfind(':');
    uint16_t port = 0;
    if (value.rfind("redis://", 0) != 0 || colon == std::string::npos || colon <= 8 ||
        !ParseNumber(value.substr(colon + 1), port) || port == 0)
      return "--directory needs redis://HOST:PORT, got '" + value + "'";
    c.config.directory = value;
  } else if (name == "--public-address") {
    auto colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0 || !ParseNumber(value.substr(colon + 1), c.config.publicPort) ||
        c.config.publicPort == 0)
      return "--public-address needs HOST:PORT, got '" + value + "'";
    c.config.publicHost = value.substr(0, colon);
  } else if (name == "--max-per-address") {
    if (!ParseNumber(value, c.config.maxConnectionsPerAddress) || c.config.maxConnectionsPerAddress < 1 ||
        c.config.maxConnectionsPerAddress > 4096)
      return "--max-per-address needs a number from 1 to 4096, got '" + value + "'";
  } else if (name == "--seat-hold") {
    // Written as a negated >= so that NaN, which from_chars reads from "nan" and which fails every
    // ordering test, is refused too.
    if (!ParseNumber(value, c.config.seatHoldSeconds) || !(c.config.seatHoldSeconds >= 0.0) ||
        c.config.seatHoldSeconds > 600.0)
      return "--seat-hold needs seconds from 0 to 600, got '" + value + "'";
  } else if (name == "--bot-fill") {
    // The 20 in the message and in Help is plain text, so it has to follow kMaxPlayersPerRoom by
    // hand.
    if (!ParseNumber(value, c.config.defaultBotFill) || c.config.defaultBotFill < 0 ||
        c.config.defaultBotFill > protocol::kMaxPlayersPerRoom)
      return "--bot-fill needs a number from 0 to 20, got '" + value + "'";
  } else if (name == "--log-level") {
    if (value == "debug") c.logLevel = Log::Level::Debug;
    else if (value == "info") c.logLevel = Log::Level::Info;
    else if (value == "warning") c.logLevel = Log::Level::Warning;
    else if (value == "error") c.logLevel = Log::Level::Error;
    else return "--log-level needs debug, info, warning or error, got '" + value + "'";
  }
  return {};
}

}  // namespace

ServerCommandLine ServerCommandLine::Parse(const std::vector<std::string>& args) {
  ServerCommandLine c;
  for (size_t i = 0; i < args.size() && c.error.empty(); ++i) {
    std::string name = args[i];
    // Help does not stop the walk: a bad option after it still sets the error.
    if (name == "--help") {
      c.showHelp = true;
      continue;
    }
    std::string value;
    // Without an '=' find gives npos, and substr then keeps the whole name.
    std::string bare = name.substr(0, name.find('='));
    static const char* const kOptions[] = {"--bind",           "--port",           "--max-rooms", "--log-level",
                                           "--directory",      "--public-address", "--max-per-address", "--seat-hold",
                                           "--bot-fill"};
    if (std::find(std::begin(kOptions), std::end(kOptions), bare) == std::end(kOptions)) {
      c.error = "unknown option '" + args[i] + "' (see --help)";
      break;
    }
    // "--port=7000" is split at its first '='; "--port 7000" takes the next argument, whatever it
    // looks like, and steps past it.
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      c.error = name + " needs a value";
      break;
    }
    c.error = Apply(c, name, value);
  }
  // Other servers send players to this address: one that names every interface reaches nobody.
  if (c.error.empty() && !c.config.directory.empty() && c.config.publicHost.empty() && c.config.bindAddress == "0.0.0.0")
    c.error = "--directory with --bind 0.0.0.0 needs --public-address HOST:PORT (the address players reach)";
  return c;
}

std::string ServerCommandLine::Help() {
  return "usage: skyfray-server [options]\n\n"
         "  --bind ADDRESS     listen on this IPv4 address (default 127.0.0.1)\n"
         "  --port PORT        listen on this UDP port (default " + std::to_string(protocol::kDefaultPort) +
         "; 0 picks a free one)\n"
         "  --max-rooms N      rooms at once, 1 to 200 (default 100)\n"
         "  --directory redis://HOST:PORT\n"
         "                     share one room directory with the other servers on this Redis\n"
         "  --public-address HOST:PORT\n"
         "                     where players reach this server (default the bind address and port)\n"
         "  --max-per-address N  connections from one address, 1 to 4096 (default 32)\n"
         "  --seat-hold SECONDS  keep a dropped player's seat this long for its return, 0 to 600\n"
         "                     (default 10; 0: a drop is a leave at once)\n"
         "  --bot-fill N       bots make up rooms placed here by the directory to N players, 0 to 20\n"
         "                     (default 0; a room's creator chooses its own)\n"
         "  --log-level LEVEL  debug, info, warning or error (default info)\n"
         "  --help             show this help\n";
}
