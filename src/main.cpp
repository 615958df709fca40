/*
 * Turns the command line into an exit code: 2 with a message on stderr for a parse error, 0 after
 * help or version, otherwise RunApp's result. Help wins over version.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  OptionsResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "skyfray: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.showHelp) {
    std::fputs(OptionsHelp().c_str(), stdout);
    return 0;
  }
  if (parsed.options.showVersion) {
    std::printf("skyfray %s\n", SKYFRAY_VERSION);
    return 0;
  }
  return RunApp(parsed.options);
}
