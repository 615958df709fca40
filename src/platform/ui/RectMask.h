#pragma once

#include "platform/engine/Component.h"

// Clips the children of its object to its rectangle (the screen box around it when rotated),
// both when drawing and when hit testing: a scroll view's viewport.
class RectMask : public Component {};
