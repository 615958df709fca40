/*
 * Sizes a group from its children and places them in a row or column. Both passes pick children
 * through LaidOutChild, so a skipped child takes up neither length nor spacing. FitToChildren
 * changes the group's sizeDelta, and ArrangeChildren then reads the resulting size, which must be
 * settled by that time.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {

RectTransform* LaidOutChild(const Transform* child) {
  GameObject* object = child->gameObject();
  if (!object->activeSelf()) return nullptr;
  return object->GetComponent<RectTransform>();
}

}  // namespace

float LayoutGroup::ContentLength() const {
  bool horizontal = axis == Axis::Horizontal;
  float length = horizontal ? paddingLeft + paddingRight : paddingTop + paddingBottom;
  int count = 0;
  for (const Transform* child : transform()->children()) {
    RectTransform* rt = LaidOutChild(child);
    if (!rt) continue;
    length += horizontal ? rt->sizeDelta.x : rt->sizeDelta.y;
    ++count;
  }
  // Spacing lies only between children: three children with spacing 10 add 20.
  if (count > 1) length += spacing * static_cast<float>(count - 1);
  return length;
}

void LayoutGroup::FitToChildren() {
  if (!fitToChildren) return;
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  // If the anchors add 200 and sizeDelta is 50, content of 300 makes sizeDelta 50 + 300 - 250 =
  // 100, for a size of 300.
  int i = axis == Axis::Horizontal ? 0 : 1;
  // Whatever the anchors add to the size stays; sizeDelta takes up the difference.
  own->sizeDelta[i] += ContentLength() - own->size()[i];
}

void LayoutGroup::ArrangeChildren() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  bool horizontal = axis == Axis::Horizontal;
  glm::vec2 size = own->size();
  float innerCross = horizontal ? size.y - paddingTop - paddingBottom : size.x - paddingLeft - paddingRight;
  // Offsets from the top-left corner: x grows right, `down` grows downwards.
  float along = horizontal ? paddingLeft : paddingTop;
  for (const Transform* child : transform()->children()) {
    RectTransform* rt = LaidOutChild(child);
    if (!rt) continue;
    // With both anchors at one point the child's size equals its sizeDelta, which the steps below
    // rely on.
    rt->SetAnchor(glm::vec2(0.0f, 1.0f));
    int crossIndex = horizontal ? 1 : 0;
    if (expandCross) rt->sizeDelta[crossIndex] = innerCross;
    glm::vec2 s = rt->sizeDelta;
    float childAlong = horizontal ? s.x : s.y;
    float childCross = horizontal ? s.y : s.x;
    // Negative for a child larger than the inner space; when centred it then overhangs both sides
    // equally.
    float slack = innerCross - childCross;
    float cross = (horizontal ? paddingTop : paddingLeft) +
                  (crossAlign == CrossAlign::Center ? slack * 0.5f : crossAlign == CrossAlign::End ? slack : 0.0f);
    float left = horizontal ? along : cross;
    float down = horizontal ? cross : along;
    // Positions grow upwards from the top-left anchor, hence the minus: down = 10, height 40 and
    // pivot.y 0.5 give y = -30.
    glm::vec2 pivotPoint(left + rt->pivot.x * s.x, -(down + (1.0f - rt->pivot.y) * s.y));
    rt->SetAnchoredPosition(pivotPoint);
    along += childAlong + spacing;
  }
}
