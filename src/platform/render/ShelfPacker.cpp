/*
 * Only the last shelf is open: a rectangle too wide for its remainder closes it for good, and the
 * next shelf starts below its tallest rectangle.
 */
#include "platform/render/ShelfPacker.h"

#include <algorithm>

std::optional<ShelfPacker::Spot> ShelfPacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
  if (cursorX_ + width > width_) {
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
    cursorX_ = 0;
  }
  if (shelfY_ + height > height_) return std::nullopt;
  Spot spot{cursorX_, shelfY_};
  cursorX_ += width;
  shelfHeight_ = std::max(shelfHeight_, height);
  return spot;
}
