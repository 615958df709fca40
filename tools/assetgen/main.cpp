// skyfray-assetgen: draws every sprite and synthesises every sound and music loop of the
// asset catalogue into a folder.
//
//   skyfray-assetgen --out DIR [--only PREFIX]... [--seed N] [--jobs N] [--list]
//
// --only keeps the catalogue paths that start with TEXT (repeatable). The same seed gives the same
// bytes.
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Canvas.h"
#include "Producers.h"
#include "Speech.h"
#include "WavFile.h"
#include "content/kit/AssetCatalog.h"

namespace {

struct Options {
  std::string out;
  std::vector<std::string> only;
  // Applies when --seed is absent, so plain runs repeat each other too.
  uint64_t seed = 20240611;
  // Zero or less means one thread per hardware thread.
  int jobs = 0;
  bool list = false;
};

// Returns false on an unknown option, a missing value, or when neither --list nor --out is given;
// main then prints the usage text.
bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advances the loop's own i past the value it takes, so the value is not parsed again as an
    // option.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--out") {
      if (!value(o.out)) return false;
    } else if (a == "--only") {
      if (!value(v)) return false;
      o.only.push_back(v);
    } else if (a == "--seed") {
      if (!value(v)) return false;
      o.seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--jobs") {
      if (!value(v)) return false;
      o.jobs = std::atoi(v.c_str());
    } else if (a == "--list") {
      o.list = true;
    } else {
      std::fprintf(stderr, "assetgen: unknown argument '%s'\n", a.c_str());
      return false;
    }
  }
  return o.list || !o.out.empty();
}

// One unit of work for the thread pool. Exactly one of the two pointers is set, and path() and the
// worker choose their branch by testing sprite, so a job with neither would dereference null.
struct Job {
  const AssetCatalog::Sprite* sprite = nullptr;
  const AssetCatalog::Clip* clip = nullptr;
  // Rough cost, so the long jobs start first and the threads finish together.
  double cost = 1;
  const std::string& path() const { return sprite ? sprite->path : clip->path; }
};

// With no --only given everything is wanted; otherwise one matching prefix is enough. The rfind
// from position 0 can match only at the start, so "Sounds/" accepts "Sounds/x" but not
// "My/Sounds/x".
bool Wanted(const Options& o, const std::string& path) {
  if (o.only.empty()) return true;
  return std::any_of(o.only.begin(), o.only.end(), [&](const std::string& t) { return path.rfind(t, 0) == 0; });
}

// Writes to a temporary name first, so an interrupted run never leaves a half file under the
// final name.
std::string TempName(const std::string& file) { return file + ".part"; }

// Paints the frames one by one and joins them left to right into a single strip image. The painter
// is used unchecked because main stops earlier if a wanted sprite has none.
bool MakeSprite(const Producers& producers, const AssetCatalog::Sprite& s, const Options& o, std::string& error) {
  const SpritePainter* painter = producers.FindSprite(s.path);
  Canvas strip(s.stripWidth(), s.height);
  // Seeded from the run's seed and the path alone, so the picture does not depend on which thread
  // draws it or when. The frames share this one generator, so what one frame draws from it shifts
  // the numbers the next frame gets.
  Rng rng = Rng::For(o.seed, s.path);
  for (int f = 0; f < s.frames; ++f) {
    Canvas frame(s.width, s.height);
    SpriteJob job{s, f, s.frames, rng};
    (*painter)(frame, job);
    // Frame 2 of a 64-pixel-wide sprite lands at x = 128.
    strip.Draw(frame, static_cast<float>(f * s.width), 0);
  }
  std::string file = o.out + "/" + s.path + std::string(AssetCatalog::kSpriteExtension);
  if (!strip.SavePng(TempName(file), &error)) return false;
  std::filesystem::rename(TempName(file), file);
  return true;
}

// Synthesises one sound, voice line or music loop, and writes it only if its length fits the
// catalogue's limits. As with sprites, main has already made sure that the maker exists.
bool MakeClip(const Producers& producers, const Speech& speech, const AssetCatalog::Clip& c, const Options& o,
              std::string& error) {
  const SoundMaker* maker = producers.FindSound(c.path);
  Rng rng = Rng::For(o.seed, c.path);
  SoundJob job{c, rng, speech};
  Signal sig = (*maker)(job);
  double len = sig.Seconds();
  // Checked before anything is written, so a clip of the wrong length leaves an earlier file under
  // that name untouched. Both limits are themselves allowed.
  if (len < c.minSeconds || len > c.maxSeconds) {
    error = "length " + std::to_string(len) + " s is outside [" + std::to_string(c.minSeconds) + ", " +
            std::to_string(c.maxSeconds) + "]";
    return false;
  }
  std::string file = o.out + "/" + c.path + std::string(AssetCatalog::kAudioExtension);
  if (!WavFile::Write(TempName(file), sig, &error)) return false;
  std::filesystem::rename(TempName(file), file);
  return true;
}

}  // namespace

// Runs in stages: parse the options, register the makers, match them against the catalogue, filter
// and sort the jobs, create the folders, then let the threads work. Exit code 2 means bad
// arguments, 1 a mismatch, a folder that could not be made or a failed asset, and 0 success.
int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr, "usage: skyfray-assetgen --out DIR [--only PREFIX]... [--seed N] [--jobs N] [--list]\n");
    return 2;
  }
  Producers producers;
  RegisterPlanes(producers);
  RegisterEnemies(producers);
  RegisterEffects(producers);
  RegisterScenery(producers);
  RegisterPickups(producers);
  RegisterUi(producers);
  RegisterSfx(producers);
  RegisterVoices(producers);
  RegisterMusic(producers);

  // Every catalogue entry needs a maker, and every maker a catalogue entry: a typo on either
  // side fails the build here instead of leaving a missing file.
  std::vector<Job> jobs;
  // Counted rather than returned at once, so a single run reports every mismatch.
  int problems = 0;
  // With --only, only the chosen entries need makers, so a partial run works while the rest
  // is being written.
  for (const auto& s : AssetCatalog::Sprites()) {
    if (!producers.FindSprite(s.path) && Wanted(o, s.path)) {
      std::fprintf(stderr, "assetgen: no painter for %s\n", s.path.c_str());
      ++problems;
    }
    // The cost grows with the strip's area: 400 by 100 pixels gives 20, the same as a sound effect
    // without text.
    jobs.push_back({&s, nullptr, static_cast<double>(s.stripWidth()) * s.height / 2000.0});
  }
  for (const auto* list : {&AssetCatalog::Sounds(), &AssetCatalog::Music()}) {
    for (const auto& c : *list) {
      if (!producers.FindSound(c.path) && Wanted(o, c.path)) {
        std::fprintf(stderr, "assetgen: no synthesiser for %s\n", c.path.c_str());
        ++problems;
      }
      // Only the order of these numbers matters: music first, then spoken lines, then plain
      // effects, with sprites falling in between by area.
      double cost = c.path.rfind("Music/", 0) == 0 ? 5000 : c.text.empty() ? 20 : 400;
      jobs.push_back({nullptr, &c, cost});
    }
  }
  // The reverse check ignores --only, so a maker with a mistyped path is reported even in a
  // partial run.
  for (const auto& [path, painter] : producers.sprites()) {
    if (!AssetCatalog::FindSprite(path)) {
      std::fprintf(stderr, "assetgen: painter for %s, which the catalogue does not list\n", path.c_str());
      ++problems;
    }
  }
  for (const auto& [path, maker] : producers.sounds()) {
    if (!AssetCatalog::FindClip(path)) {
      std::fprintf(stderr, "assetgen: synthesiser for %s, which the catalogue does not list\n", path.c_str());
      ++problems;
    }
  }
  if (problems > 0) return 1;

  // Returns before any folder or file is touched, which is why --list works without --out.
  if (o.list) {
    for (const Job& j : jobs) std::printf("%s\n", j.path().c_str());
    return 0;
  }

  jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [&](const Job& j) { return !Wanted(o, j.path()); }), jobs.end());
  // Jobs of equal cost keep their catalogue order.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });

  std::error_code ec;
  // Made up front on the main thread, so the workers can open their files without creating
  // folders. Folders that already exist are not an error.
  for (const char* folder : {"PlayerSprites", "Sprites", "Sounds", "Music"}) {
    std::filesystem::create_directories(o.out + "/" + folder, ec);
    if (ec) {
      std::fprintf(stderr, "assetgen: cannot create %s/%s: %s\n", o.out.c_str(), folder, ec.message().c_str());
      return 1;
    }
  }

  IMG_Init(IMG_INIT_PNG);
  Speech speech;
  // Looks at the filtered jobs, so a run that makes no voice lines gives no warning about
  // espeak-ng.
  bool needsSpeech = std::any_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.clip && !j.clip->text.empty(); });
  if (needsSpeech && !speech.Available()) {
    std::fprintf(stderr,
                 "assetgen: warning: espeak-ng was not found; radio voice lines are synthesised bursts "
                 "without words. Install espeak-ng for spoken lines.\n");
  }

  auto start = std::chrono::steady_clock::now();
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex logMutex;
  // Each thread keeps taking the next index until the list runs out. The atomic increment gives
  // every job to exactly one thread, and the jobs vector must not change while the threads run. A
  // failed job is logged and counted, and the rest carry on.
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const Job& j = jobs[i];
      std::string error;
      bool ok = j.sprite ? MakeSprite(producers, *j.sprite, o, error) : MakeClip(producers, speech, *j.clip, o, error);
      if (!ok) {
        // Keeps messages from different threads from mixing.
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "assetgen: %s: %s\n", j.path().c_str(), error.c_str());
        ++failures;
      }
    }
  };
  // hardware_concurrency may return 0 when the count is unknown, so at least one thread is forced;
  // with none, no job would run.
  int threads = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  // All threads must finish before IMG_Quit and before failures is read for the exit code.
  for (std::thread& t : pool) t.join();
  IMG_Quit();

  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %zu assets into %s in %.1f s on %d threads\n", jobs.size(), o.out.c_str(), secs, threads);
  return failures > 0 ? 1 : 0;
}
