#include "effects/ScrollRectCustomizer.h"

#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

void ScrollRectCustomizer::SnapTo(RectTransform* target) { LerpToChild(target); }

// A jump, not a glide: the content's new place follows from where both stand now, so the
// layout is brought up to date first. The content moves by what separates the target from the
// offset (offset − b); where the content's anchoredPosition is its place in the view (a), this
// is offset + a − b, and it also holds for content anchored anywhere else.
void ScrollRectCustomizer::LerpToChild(RectTransform* target) {
  if (!scrollRet || !content || !target) return;
  Canvas::ForceUpdateCanvases();
  Transform* view = scrollRet->transform();
  glm::vec2 b = glm::vec2(view->InverseTransformPoint(target->transform()->position()));
  scrollRet->StopMovement();
  content->SetAnchoredPosition(content->anchoredPosition() + offset - b);
}
