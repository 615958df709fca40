/*
 * Copies both objects' positions into the line's first two points, provided all three references
 * are set.
 */
#include "effects/DrawTwoPoints.h"

#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"

void DrawTwoPoints::Update() {
  if (!line || !a || !b) return;
  // Points 0 and 1 must exist before they are set.
  if (line->positionCount() < 2) line->SetPositionCount(2);
  line->SetPosition(0, a->transform()->position());
  line->SetPosition(1, b->transform()->position());
}
