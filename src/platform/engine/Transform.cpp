/*
 * Keeps a tree of transforms whose local position, rotation and scale are the source of truth,
 * with world values cached from them. A setter writes the local value and marks the subtree stale;
 * a world getter goes through Fresh(), and Refresh rebuilds the cache from the parent's. World
 * setters convert into the parent's space first. A transform without a parent answers position,
 * rotation and scale directly from its local values.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace {

glm::quat Normalised(glm::quat q) {
  float length = glm::length(q);
  // The negated comparison also catches NaN, so a zero, NaN or infinite quaternion becomes the
  // identity.
  if (!(length > 1e-12f) || !std::isfinite(length)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return q / length;
}

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Adding 360 to a tiny negative angle such as -0.000001 rounds to exactly 360 in float; this
  // brings it back to 0 and keeps the range [0, 360).
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// Z-X-Y order: roll about z first, then pitch about x, then yaw about y.
glm::quat FromEuler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

// Inverse of FromEuler, but only up to an equivalent rotation: asin limits pitch to [-90, 90]
// before wrapping, so (120, 0, 0) reads back as (60, 180, 180) and a pitch of -30 as 330.
glm::vec3 ToEuler(glm::quat q) {
  glm::mat3 m = glm::mat3_cast(Normalised(q));
  // For R = Ry * Rx * Rz: m[2][1] = -sin(x) (column 2, row 1).
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near straight up or down, yaw and roll turn about the same axis and only their combination
    // is known. Roll is set to 0 and yaw takes it all: (90, 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

}  // namespace

void Transform::Changed() {
  ++changeCount_;
  // Invariant: below a stale transform everything is stale, since refreshing a child refreshes its
  // ancestors first. An already stale subtree therefore needs no second walk, and its descendants'
  // change counts rise only when they go from fresh to stale.
  if (stale_) return;
  stale_ = true;
  for (Transform* child : children_) child->MarkSubtreeStale();
}

void Transform::MarkSubtreeStale() {
  if (stale_) return;
  ++changeCount_;
  stale_ = true;
  for (Transform* child : children_) child->MarkSubtreeStale();
}

void Transform::Refresh() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    const Transform& p = parent_->Fresh();
    world_ = p.world_ * local;
    worldRotation_ = p.worldRotation_ * localRotation_;
    // A plain product per axis. Unlike the matrix, it leaves out the skew that a rotated child
    // gets under an unevenly scaled parent.
    worldScale_ = p.worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  stale_ = false;
}

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(glm::quat q) {
  localRotation_ = Normalised(q);
  Changed();
}

void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  Changed();
}

const glm::mat4& Transform::localToWorldMatrix() const { return Fresh().world_; }

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return glm::vec3(Fresh().world_[3]);
}

void Transform::SetPosition(glm::vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

glm::quat Transform::rotation() const { return parent_ ? Fresh().worldRotation_ : localRotation_; }

void Transform::SetRotation(glm::quat q) {
  q = Normalised(q);
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  localRotation_ = parent_ ? Normalised(glm::inverse(parent_->rotation()) * q) : q;
  Changed();
}

glm::vec3 Transform::lossyScale() const { return parent_ ? Fresh().worldScale_ : localScale_; }

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(Fresh().world_ * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(Fresh().world_) * glm::vec4(world, 1.0f));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Changed();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->IsChildOf(this))) return;  // no cycles
  // Read the world values before detaching; afterwards the getters would answer from the local
  // values alone.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  Changed();
  // Without this branch the local values are kept, so the object moves along into the new parent's
  // space.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
      // World scale 2 under a parent scale of 4 gives local 0.5. An axis where the parent's scale
      // is 0 cannot be divided and takes the world scale as it is.
      localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    }
    Changed();
  }
  owner_->OnHierarchyChanged();
}

// Searches direct children only; the first match in sibling order wins.
Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->owner_->name == name) return child;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The size no longer includes this transform, so the upper bound is the last place. In [A, B,
  // C], moving A to 1 gives [B, A, C].
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }
