#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Object.h"

class GameObject;

// Position, rotation and scale relative to the parent, and the ordered children.
// World values are worked out from the parent chain when first read after a change and
// kept until this transform or an ancestor changes again, so that reading them is cheap.
class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s);

  glm::vec3 position() const;
  void SetPosition(glm::vec3 p);
  glm::quat rotation() const;
  // Assigning a rotation normalises it (a zero quaternion becomes the identity).
  void SetRotation(glm::quat q);
  glm::vec3 lossyScale() const;

  // Degrees, each in [0, 360).
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::vec3 forward() const;

  void Translate(glm::vec3 delta) { SetPosition(position() + delta); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  const glm::mat4& localToWorldMatrix() const;

  // Changes whenever the world pose of this transform may have changed (its own local
  // values, an ancestor's, or its parent); equal values mean it has certainly not.
  uint32_t changeCount() const { return changeCount_; }

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale; otherwise the local
  // values stay and the object moves with its new parent.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  // A direct child by object name, or null.
  Transform* Find(std::string_view name) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  // This transform's pose changed: its world values and those of its subtree are stale.
  void Changed();
  void MarkSubtreeStale();
  void Refresh() const;
  const Transform& Fresh() const {
    if (stale_) Refresh();
    return *this;
  }

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // World values, valid while not stale_. A stale transform has only stale descendants,
  // so marking a subtree stops at a transform that already is.
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable bool stale_ = false;
  uint32_t changeCount_ = 0;
};
