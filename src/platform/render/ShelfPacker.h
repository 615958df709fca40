#pragma once

#include <optional>

// Places rectangles on a fixed page in rows ("shelves"), left to right, each row as tall as
// its tallest rectangle. Space is never reused: a page lives until all its pictures are gone.
class ShelfPacker {
 public:
  struct Spot {
    int x = 0;
    int y = 0;
  };

  ShelfPacker(int width, int height) : width_(width), height_(height) {}

  // Where a `width` × `height` rectangle goes, or nothing when the page is full for it.
  std::optional<Spot> Place(int width, int height);

 private:
  int width_;
  int height_;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  int cursorX_ = 0;
};
