/*
 * Resizing never keeps old pixels: a storing surface restarts all zero, marked dirty.
 */
#include "toolkit/graphics.h"

namespace toolkit {
void Surface::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.clear();
  if (storage_ == PixelStorage::On) pixels_.assign(static_cast<size_t>(width) * height, 0);
  dirty = true;
}

}  // namespace toolkit
