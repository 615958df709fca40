// Launch to the first menu frame on the screen: the data files read, a window opened, the
// game's systems installed, the content registered, the menu scene built, and its first frame
// run and presented. Each iteration starts cold (no cached picture or clip), in a hidden
// window, with an in-memory store and no network. Reports milliseconds: the whole way
// (first_frame_ms) and its parts. The audio device is a case of its own, since what opening
// one costs is the machine's sound system's business, not the game's.
#include <chrono>
#include <memory>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGraphics.h"
#include "platform/render/SdlWindow.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_MenuFirstFrame(benchmark::State& state, AudioSystem::Output output) {
  Log::SetMinimumLevel(Log::Level::Error);
  double data = 0, window = 0, systems = 0, content = 0, scene = 0, frame = 0, total = 0;
  for (auto _ : state) {
    Settings::UseInMemory();
    AudioClip::ClearCache();
    Clock::time_point t0 = Clock::now();
    GameData gameData = GameData::Load();
    Clock::time_point t1 = Clock::now();
    SdlWindow::Config config;
    config.hidden = true;
    std::string error;
    auto sdlWindow = SdlWindow::Open(config, error);
    if (!sdlWindow) {
      state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
      return;
    }
    Clock::time_point t2 = Clock::now();
    {
      SdlGraphics graphics(sdlWindow->renderer());
      Engine engine;
      engine.AddSystem(std::make_unique<PhysicsSystem>());
      EventSystem::Install(engine);
      engine.AddSystem(std::make_unique<Renderer>(graphics));
      AudioSystem::Install(engine, output);
      Clock::time_point t3 = Clock::now();
      RegisterContent(engine, ContentOptions{}, gameData);
      Clock::time_point t4 = Clock::now();
      engine.LoadSceneNow("Menu");
      Clock::time_point t5 = Clock::now();
      SDL_PumpEvents();
      engine.Frame(1.0 / 60.0);
      graphics.Present();
      Clock::time_point t6 = Clock::now();
      data += Ms(t0, t1);
      window += Ms(t1, t2);
      systems += Ms(t2, t3);
      content += Ms(t3, t4);
      scene += Ms(t4, t5);
      frame += Ms(t5, t6);
      total += Ms(t0, t6);
      state.PauseTiming();
      engine.Quit();
    }
    sdlWindow.reset();
    state.ResumeTiming();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["first_frame_ms"] = total / n;
  state.counters["data_ms"] = data / n;
  state.counters["window_ms"] = window / n;
  state.counters["systems_ms"] = systems / n;
  state.counters["content_ms"] = content / n;
  state.counters["menu_scene_ms"] = scene / n;
  state.counters["frame_ms"] = frame / n;
}
BENCHMARK_CAPTURE(BM_MenuFirstFrame, silent, AudioSystem::Output::Null)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_MenuFirstFrame, audio_device, AudioSystem::Output::Device)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
