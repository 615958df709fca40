#pragma once

#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_world_callbacks.h>

class b2World;

// Collects the fixtures whose (enlarged) boxes overlap a box, into storage kept between
// queries so that a steady stream of them allocates nothing.
class FixtureQuery : public b2QueryCallback {
 public:
  FixtureQuery() { found_.reserve(64); }

  const std::vector<b2Fixture*>& Run(const b2World& world, const b2AABB& box);

  bool ReportFixture(b2Fixture* fixture) override;

 private:
  std::vector<b2Fixture*> found_;
};
