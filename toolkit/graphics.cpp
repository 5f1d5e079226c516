#include "toolkit/graphics.h"

namespace toolkit {
namespace {
thread_local bool pixels_enabled = true;
}

bool PixelsEnabled() { return pixels_enabled; }
void SetPixelsEnabled(bool enabled) { pixels_enabled = enabled; }

void Surface::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.clear();
  if (pixels_enabled) pixels_.assign(static_cast<size_t>(width) * height, 0);
  dirty = true;
}

}  // namespace toolkit
