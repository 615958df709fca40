#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class RectTransform;
class ScrollView;

// Brings a child of a scroll view's content into view at once: the content jumps so that the
// child sits at `offset` in the scroll view's own space (a tab opening on its first item, say).
class ScrollRectCustomizer : public Component {
 public:
  Ref<ScrollView> scrollRet;
  Ref<RectTransform> content;
  glm::vec2 offset{0.0f};
  float prevY = 0.0f;

  void SnapTo(RectTransform* target);
  void LerpToChild(RectTransform* target);
};
