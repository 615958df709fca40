/*
 * Builds the background of every world up front, each under its own root, so that changing worlds
 * is only a matter of switching roots on and off. A root holds a still sky, pairs of scrolling
 * tiles and a set of drifting clouds. Tiles and clouds are placed here once, and the component on
 * each of them carries the movement from then on. Sprites are found by putting the world's id into
 * the file name, so a new world needs pictures named the same way.
 */
#include "content/game/Scenery.h"

#include <memory>
#include <vector>

#include "content/data/SceneryData.h"
#include "content/kit/Kit.h"
#include "core/Game.h"
#include "effects/BackgroundCloud.h"
#include "effects/CloudParticle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "shared/Worlds.h"

namespace {

using Kit::kViewHalfHeight;
using Kit::kViewHalfWidth;

// Two tiles of each layer side by side; a tile that has scrolled a screen off starts again.
void BuildLayers(Transform* root, Game* game, const SceneryData& scenery, const std::string& world) {
  for (const SceneryData::Layer& layer : scenery.layers) {
    for (int tile = 0; tile < 2; ++tile) {
      SpriteRenderer* r = Kit::MakeSprite(layer.part + " " + std::to_string(tile), root,
                                          "Sprites/Background" + world + layer.part,
                                          glm::vec3(static_cast<float>(tile) * 2.0f * kViewHalfWidth, 0.0f, 0.0f), layer.order);
      auto* scroll = r->gameObject()->AddComponent<BackgroundCloud>();
      scroll->speed = layer.speed;
      scroll->game = game;
      // One screen width left of where the tile starts. With a half width of 8, tile 0 starts at 0
      // and has its reset point at -16, while tile 1 starts at 16 and has it at 0.
      scroll->resetX = static_cast<float>(tile) * 2.0f * kViewHalfWidth - 2.0f * kViewHalfWidth;
    }
  }
}

// Clouds spread evenly across the screen to begin with, at random heights.
void BuildClouds(Transform* root, const SceneryData::Clouds& clouds, const std::string& world) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 1; i <= 3; ++i) sprites.push_back(Kit::LoadSprite("Sprites/Cloud" + world + std::to_string(i)));
  for (int i = 0; i < clouds.count; ++i) {
    SpriteRenderer* r = Kit::MakeSprite("Cloud", root, "", glm::vec3(0), clouds.order);
    // Deals the three pictures out in turn, so cloud 3 gets the first one again.
    r->sprite = sprites[static_cast<size_t>(i) % sprites.size()];
    r->color = glm::vec4(1, 1, 1, 0.9f);
    // The span is the screen plus 3 units. With a half width of 8 and 4 clouds the step is 19 / 4
    // = 4.75, giving -8, -3.25, 1.5 and 6.25. A count of 0 skips the loop, so it never divides by
    // zero.
    float x = -kViewHalfWidth + (2.0f * kViewHalfWidth + 3.0f) * static_cast<float>(i) / static_cast<float>(clouds.count);
    r->transform()->SetLocalPosition(glm::vec3(x, Random::Range(-kViewHalfHeight, kViewHalfHeight), 0.0f));
    auto* cloud = r->gameObject()->AddComponent<CloudParticle>();
    cloud->speed = clouds.speed;
    cloud->width = clouds.width;
    cloud->min = clouds.min;
    cloud->max = clouds.max;
    cloud->randSprites = sprites;
    cloud->rend = r;
    cloud->randomness = false;
  }
}

}  // namespace

void BuildScenery(Transform* parent, Game* game, const SceneryData& scenery, const std::string& chosen) {
  for (const WorldInfo& info : Worlds::kAll) {
    std::string world(info.id);
    GameObject* root = GameObject::Create("Scenery " + world, parent);
    Kit::MakeSprite("Sky", root->transform(), "Sprites/Background" + world + "Sky", glm::vec3(0), -100);
    BuildLayers(root->transform(), game, scenery, world);
    BuildClouds(root->transform(), scenery.clouds, world);
    // An id that matches no world leaves all the roots off.
    root->SetActive(chosen == world);
  }
}
