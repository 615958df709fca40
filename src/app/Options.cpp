/*
 * Turns the command line into an Options value and prints the help, both from one table of option
 * specs. ParseOptions splits each argument into a name and a value, finds the spec by name and
 * calls its apply function, which checks the text and stores it. Apply reports a problem as a
 * message, and the first one ends the parse. The options are meant for use only when the result's
 * error is empty, because some fields may already be set when an error comes back.
 */
#include "app/Options.h"

#include <charconv>
#include <functional>
#include <sstream>

#include "shared/Worlds.h"
#include "platform/net/wire/Utf8.h"

namespace {

// One row of the table. Whether `value` is null decides how ParseOptions reads the argument: a
// flag refuses a value, any other option requires one.
struct OptionSpec {
  const char* name;
  const char* value;  // shown in the help; null for a flag
  const char* help;   // null for an option that the help does not list
  std::function<std::string(Options&, const std::string&)> apply;  // returns an error or ""
};

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // The whole text must be the number: "12x" stops short of the end and fails, and so does an
  // empty text. Unsigned types refuse "-1", and a number too large for T is an error rather than
  // wrapped. `out` can be written even on failure, as "12x" stores 12, so a caller that must keep
  // its old value parses into a local.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::string DevSeconds(const char* name, const std::string& text, double& out) {
  double t = 0;
  // Written as !(t > 0.0) because from_chars accepts "nan", which would slip past t <= 0.0. Zero
  // is refused as well, while exactly 3600 passes.
  if (!ParseNumber(text, t) || !(t > 0.0) || t > 3600.0)
    return std::string(name) + " needs seconds in (0, 3600], got '" + text + "'";
  out = t;
  return std::string();
}

// The link conditioner's settings: whole or fractional numbers in [0, max].
std::string NetAmount(const char* name, const char* unit, double max, const std::string& text, double& out) {
  double v = 0;
  // Unlike DevSeconds, zero is allowed here; the negated test again catches "nan". The cast makes
  // the message say 600 rather than 600.000000.
  if (!ParseNumber(text, v) || !(v >= 0.0) || v > max)
    return std::string(name) + " needs " + unit + " in [0, " + std::to_string(static_cast<int>(max)) + "], got '" +
           text + "'";
  out = v;
  return std::string();
}

// Built once, on the first call, and constant afterwards, so ParseOptions can hold a pointer to a
// row. The order of the rows is the order of the help.
const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
      {"--help", nullptr, "show this help and exit",
       [](Options& o, const std::string&) { o.showHelp = true; return std::string(); }},
      {"--version", nullptr, "print the version and exit",
       [](Options& o, const std::string&) { o.showVersion = true; return std::string(); }},
      {"--headless", nullptr, "run without a window or sound, at a fixed frame time",
       [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--frames", "N", "stop after N frames (N >= 0)",
       [](Options& o, const std::string& v) {
         uint64_t n = 0;
         // Zero is a valid count and differs from leaving the option out: with no value stored,
         // the app runs with no practical frame limit.
         if (!ParseNumber(v, n)) return std::string("--frames needs a whole number, got '" + v + "'");
         o.frames = n;
         return std::string();
       }},
      {"--frame-time", "SECONDS", "headless frame time (default 1/60)",
       [](Options& o, const std::string& v) {
         double t = 0;
         // Only a plain decimal such as 0.02 is read; "1/60" fails because parsing stops at the
         // slash.
         if (!ParseNumber(v, t) || !(t > 0.0) || t > 1.0)
           return std::string("--frame-time needs seconds in (0, 1], got '" + v + "'");
         o.frameTime = t;
         return std::string();
       }},
      {"--data-dir", "DIR", "keep the settings store in DIR",
       [](Options& o, const std::string& v) {
         // An empty value (a script's unset variable) must not quietly mean the player's own store.
         if (v.empty()) return std::string("--data-dir needs a folder, got an empty value");
         o.dataDir = v;
         return std::string();
       }},
      {"--assets", "DIR", "load sprites and sounds from DIR",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--assets needs a folder, got an empty value");
         o.assetsDir = v;
         return std::string();
       }},
      {"--scene", "NAME", "start in the scene NAME instead of the menu",
       [](Options& o, const std::string& v) {
         // The app takes an empty scene as the menu, so an empty value would be ignored without a
         // word. Whether the scene exists is checked later, once the content is registered.
         if (v.empty()) return std::string("--scene needs a scene name, got an empty value");
         o.scene = v;
         return std::string();
       }},
      {"--world", "WORLD", "world for a single-player scene started directly (Overworld, Atlantis, ...)",
       [](Options& o, const std::string& v) {
         // Refused here: an unknown world would start a run with no waves, no music and no end.
         if (!Worlds::Find(v)) return "--world needs one of " + Worlds::IdList() + ", got '" + v + "'";
         o.world = v;
         return std::string();
       }},
      {"--gun", "GUN", "use GUN (Pistol, Minigun, Cannon) for this run without saving it",
       [](Options& o, const std::string& v) {
         if (v != "Pistol" && v != "Minigun" && v != "Cannon")
           return std::string("--gun needs Pistol, Minigun or Cannon, got '" + v + "'");
         o.gun = v;
         return std::string();
       }},
      {"--shake", "off|half|full", "screen shake for this run, without changing the stored setting",
       [](Options& o, const std::string& v) {
         if (v != "off" && v != "half" && v != "full")
           return std::string("--shake needs off, half or full, got '" + v + "'");
         o.shake = v;
         return std::string();
       }},
      {"--server", "HOST:PORT", "play online on this room server instead of the embedded one",
       [](Options& o, const std::string& v) {
         // The last colon splits off the port, so a host may hold colons itself: "[::1]:7000"
         // gives port 7000. A 16-bit port makes 70000 fail to parse, 0 is refused separately, and
         // a colon in first place means the host is absent.
         auto colon = v.rfind(':');
         uint16_t port = 0;
         if (colon == std::string::npos || colon == 0 || !ParseNumber(v.substr(colon + 1), port) || port == 0)
           return std::string("--server needs HOST:PORT, got '" + v + "'");
         o.server = v;
         return std::string();
       }},
      {"--bot", nullptr, "with --headless: join the online match and fly and shoot by a simple policy",
       [](Options& o, const std::string&) { o.bot = true; return std::string(); }},
      {"--name", "NAME", "the nickname online (1 to 14 characters)",
       [](Options& o, const std::string& v) {
         if (!Utf8::IsValidNickname(v, 14))
           return std::string("--name needs 1 to 14 characters, got '" + v + "'");
         o.name = v;
         return std::string();
       }},
      {"--status-file", "PATH", "with --bot: write what the bot saw to PATH as JSON when it stops",
       [](Options& o, const std::string& v) {
         // The bot runner takes an empty path as no report wanted, so an empty value would lose
         // the report silently.
         if (v.empty()) return std::string("--status-file needs a file name, got an empty value");
         o.statusFile = v;
         return std::string();
       }},
      {"--bot-reload-points", "N", nullptr,
       [](Options& o, const std::string& v) {
         // This parses straight into the options, so 9 is already stored when its error is
         // returned. Zero, though accepted, makes the bot spend nothing.
         if (!ParseNumber(v, o.botReloadPoints) || o.botReloadPoints < 0 || o.botReloadPoints > 8)
           return std::string("--bot-reload-points needs 0 to 8, got '" + v + "'");
         return std::string();
       }},
      {"--bot-fill", "N", "with --bot: a room it creates is filled with bots up to N players (default 0)",
       [](Options& o, const std::string& v) {
         if (!ParseNumber(v, o.botFill) || o.botFill < 0 || o.botFill > 20)
           return std::string("--bot-fill needs 0 to 20, got '" + v + "'");
         return std::string();
       }},
      {"--seed", "N", "seed the random generator",
       [](Options& o, const std::string& v) {
         uint32_t n = 0;
         if (!ParseNumber(v, n)) return std::string("--seed needs a whole number, got '" + v + "'");
         // Any stored seed counts as given, 0 included. It starts the game's random generator and
         // also seeds the simulated network link, which otherwise uses 1.
         o.seed = n;
         return std::string();
       }},
      {"--autopilot", nullptr, "with --headless: a bot plays the run and prints one result line at its end",
       [](Options& o, const std::string&) { o.autopilot = true; return std::string(); }},
      {"--screenshot", "PATH", "with a window: save the last frame as a PNG at PATH",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--screenshot needs a file name, got an empty value");
         o.screenshot = v;
         return std::string();
       }},
      {"--no-ads", nullptr, "show no ads (a revive's video closes at once)",
       [](Options& o, const std::string&) { o.noAds = true; return std::string(); }},
      {"--net-lag", "MS", "testing bad links: delay what this client sends and receives by MS",
       [](Options& o, const std::string& v) { return NetAmount("--net-lag", "milliseconds", 10000, v, o.netLagMs); }},
      {"--net-jitter", "MS", "testing bad links: add a random delay of up to MS to each packet",
       [](Options& o, const std::string& v) { return NetAmount("--net-jitter", "milliseconds", 10000, v, o.netJitterMs); }},
      {"--net-loss", "PERCENT", "testing bad links: lose PERCENT of position packets (reliable ones come late)",
       [](Options& o, const std::string& v) { return NetAmount("--net-loss", "a percentage", 100, v, o.netLossPercent); }},
      {"--net-cut", "AFTER:SECONDS", "testing dropped links: AFTER seconds into the room, carry nothing for SECONDS",
       [](Options& o, const std::string& v) {
         auto colon = v.find(':');
         // Both halves share this message; NetAmount's own text is dropped and only tells success
         // from failure.
         std::string problem = "--net-cut needs AFTER:SECONDS, each in [0, 600], got '" + v + "'";
         if (colon == std::string::npos) return problem;
         // "30:5" means 30 seconds into the room, then 5 seconds of silence. The split is at the
         // first colon, so "30:5:1" leaves "5:1" for the second half, which is not a number and
         // fails.
         if (!NetAmount("--net-cut", "seconds", 600, v.substr(0, colon), o.netCutAfter).empty() ||
             !NetAmount("--net-cut", "seconds", 600, v.substr(colon + 1), o.netCutSeconds).empty())
           return problem;
         return std::string();
       }},
      {"--dev-lose-after", "SECONDS", "development: lose each life after SECONDS",
       [](Options& o, const std::string& v) { return DevSeconds("--dev-lose-after", v, o.devLoseAfter); }},
      {"--dev-revive-after", "SECONDS", "development: press revive SECONDS into each game over",
       [](Options& o, const std::string& v) { return DevSeconds("--dev-revive-after", v, o.devReviveAfter); }},
      // For working on the bosses; a player never needs these.
      {"--start-on-boss", nullptr, nullptr,
       [](Options& o, const std::string&) { o.startOnBoss = true; return std::string(); }},
      {"--record-boss", "FILE", nullptr,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--record-boss needs a file name, got an empty value");
         o.recordBoss = v;
         return std::string();
       }},
  };
  return specs;
}

}  // namespace

// Expects the arguments without the program's name, since args[0] is read as an option too. A
// repeated option is applied again, so the last one wins. --help and --version only set a flag, so
// a bad argument after them is still an error.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
  OptionsResult result;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first equals sign, so "--assets=a=b" gives the value "a=b". The separate flag
    // keeps "--scene=" as an empty value for apply to judge, instead of taking the next argument.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const OptionSpec* spec = nullptr;
    for (const auto& s : Specs()) {
      // Names must match exactly, with no abbreviations. The loop runs to the end of the table, so
      // if two rows shared a name the later one would win.
      if (arg == s.name) spec = &s;
    }
    if (!spec) {
      result.error = "unknown option '" + args[i] + "' (see --help)";
      return result;
    }
    if (spec->value && !inlineValue) {
      if (i + 1 >= args.size()) {
        result.error = std::string(spec->name) + " needs a value " + spec->value;
        return result;
      }
      // Advancing i keeps the value from being read as an option on the next turn. Whatever comes
      // next is taken, even a word with dashes: "--scene --bot" asks for a scene named "--bot".
      value = args[++i];
    } else if (!spec->value && inlineValue) {
      result.error = std::string(spec->name) + " takes no value";
      return result;
    }
    if (std::string e = spec->apply(result.options, value); !e.empty()) {
      result.error = e;
      return result;
    }
  }
  // The bot plays through the scripted pointer of a headless run; a window has its own.
  if (result.options.autopilot && !result.options.headless) result.error = "--autopilot needs --headless";
  // Checked after the loop so that the order does not matter: "--bot --headless" passes. When both
  // checks fail, this message replaces the autopilot's.
  if (result.options.bot && !result.options.headless) result.error = "--bot needs --headless";
  return result;
}

std::string OptionsHelp() {
  std::ostringstream out;
  out << "usage: skyfray [options]\n\n";
  for (const auto& s : Specs()) {
    // Unlisted options are left out here but still parse.
    if (!s.help) continue;
    std::string left = std::string(s.name) + (s.value ? std::string(" ") + s.value : "");
    out << "  " << left;
    for (size_t pad = left.size(); pad < 22; ++pad) out << ' ';
    // The help text starts at column 22 past the indent. "--net-cut AFTER:SECONDS" is 23
    // characters long and gets no padding, so this one space keeps it apart from its text.
    if (left.size() >= 22) out << ' ';
    out << s.help << '\n';
  }
  return out.str();
}
