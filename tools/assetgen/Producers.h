#pragma once

#include <functional>
#include <map>
#include <string>

#include "Canvas.h"
#include "Rng.h"
#include "Signal.h"
#include "content/kit/AssetCatalog.h"

class Speech;

// What a painter is asked to draw: one frame of a catalogue sprite.
struct SpriteJob {
  const AssetCatalog::Sprite& asset;
  int frame;
  int frames;
  Rng& rng;
  // 0 at the first frame, 1 at the last.
  float Progress() const { return frames > 1 ? static_cast<float>(frame) / (frames - 1) : 0.0f; }
};

struct SoundJob {
  const AssetCatalog::Clip& clip;
  Rng& rng;
  const Speech& speech;
};

using SpritePainter = std::function<void(Canvas&, SpriteJob&)>;
using SoundMaker = std::function<Signal(SoundJob&)>;

// The maker of every catalogue path. Each drawing and synthesis file registers its own.
class Producers {
 public:
  void Sprite(const std::string& path, SpritePainter painter) { sprites_[path] = std::move(painter); }
  void Sound(const std::string& path, SoundMaker maker) { sounds_[path] = std::move(maker); }

  const SpritePainter* FindSprite(const std::string& path) const {
    auto it = sprites_.find(path);
    return it == sprites_.end() ? nullptr : &it->second;
  }
  const SoundMaker* FindSound(const std::string& path) const {
    auto it = sounds_.find(path);
    return it == sounds_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, SpritePainter>& sprites() const { return sprites_; }
  const std::map<std::string, SoundMaker>& sounds() const { return sounds_; }

 private:
  std::map<std::string, SpritePainter> sprites_;
  std::map<std::string, SoundMaker> sounds_;
};

void RegisterPlanes(Producers& p);
void RegisterEnemies(Producers& p);
void RegisterEffects(Producers& p);
void RegisterScenery(Producers& p);
void RegisterPickups(Producers& p);
void RegisterUi(Producers& p);
void RegisterSfx(Producers& p);
void RegisterVoices(Producers& p);
void RegisterMusic(Producers& p);
