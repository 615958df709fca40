/*
 * Gathers fixtures through Box2D's query callback.
 */
#include "platform/physics/FixtureQuery.h"

#include <box2d/b2_world.h>

// The returned list is overwritten by the next Run.
const std::vector<b2Fixture*>& FixtureQuery::Run(const b2World& world, const b2AABB& box) {
  found_.clear();
  world.QueryAABB(this, box);
  return found_;
}

bool FixtureQuery::ReportFixture(b2Fixture* fixture) {
  found_.push_back(fixture);
  // Returning false would end the query at this fixture.
  return true;
}
