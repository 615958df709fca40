/*
 * Looks up the physics system on every call and forwards the query to it.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsSystem.h"

Collider2D* Physics2D::OverlapCircle(glm::vec2 point, float radius) {
  PhysicsSystem* physics = PhysicsSystem::Find();
  return physics ? physics->OverlapCircle(point, radius) : nullptr;
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance) {
  PhysicsSystem* physics = PhysicsSystem::Find();
  // With no system the caller gets a default hit, the same as a miss.
  return physics ? physics->Raycast(origin, direction, distance) : RaycastHit2D{};
}
