#pragma once
// An area of the window made of rectangles, as the window system keeps the part that needs
// repainting: two labels far apart are two rectangles, not the box around both.
#include <vector>

#include "toolkit/graphics.h"

namespace toolkit {

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& rect) { Add(rect); }

  void Add(const TRect& rect);
  void Subtract(const TRect& rect);
  bool IsEmpty() const { return rects_.empty(); }
  bool Intersects(const TRect& rect) const;
  // The smallest rectangle holding the whole region (empty for an empty region).
  TRect Bounds() const;
  // Disjoint rectangles that together make the region.
  const std::vector<TRect>& Rects() const { return rects_; }

 private:
  std::vector<TRect> rects_;
};

}  // namespace toolkit
