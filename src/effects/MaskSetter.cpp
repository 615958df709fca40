/*
 * Copies the skin's current sprite into the mask once; a later change of currentSprite is not
 * picked up.
 */
#include "effects/MaskSetter.h"

#include "frontend/imageSkin.h"
#include "platform/render/SpriteMask.h"

void MaskSetter::Start() {
  if (skin && mask) mask->sprite = skin->currentSprite;
}
