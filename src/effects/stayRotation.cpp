/*
 * Overwrites the world rotation late in each frame, undoing what the parent's turn added.
 */
#include "effects/stayRotation.h"

#include "platform/engine/GameObject.h"

void stayRotation::LateUpdate() { transform()->SetEulerAngles(rotation); }
