#include "app/App.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/SettingsSetup.h"
#include "content/Content.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

int RunApp(const Options& options) {
  try {
    if (options.seed) Random::InitState(*options.seed);
    std::string error;
    if (!SetUpSettings(options, error)) {
      std::fprintf(stderr, "skyfray: %s\n", error.c_str());
      return 1;
    }
    Engine engine;
    RegisterContent(engine, options);
    std::string first = options.scene.empty() ? "Menu" : options.scene;
    if (!engine.HasScene(first)) {
      std::fprintf(stderr, "skyfray: there is no scene named '%s'\n", first.c_str());
      return 2;
    }
    engine.LoadSceneNow(first);
    HeadlessRunner runner(engine, options.frameTime);
    runner.Run(options.frames.value_or(UINT64_MAX));
    engine.Quit();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyfray: %s\n", e.what());
    return 1;
  }
}
