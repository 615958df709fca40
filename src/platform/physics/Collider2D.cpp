/*
 * Registers the collider with the physics system on enable and withdraws it on disable; the system
 * fills in its body and fixture.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // While listed, null is a real answer: the collider follows its transform.
  if (listed_) return rigidbody_;
  return GetComponent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
  system_ = PhysicsSystem::Find();
  if (!system_) {
    PhysicsSystem::WarnMissing(gameObject()->name);
    return;
  }
  system_->AddCollider(*this);
}

void Collider2D::OnDisable() {
  // Unlisted when enabling found no system, so system_ may be null.
  if (listed_) system_->RemoveCollider(*this);
}
