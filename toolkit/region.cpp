/*
 * A region is a list of rectangles that never overlap. Add and Subtract both keep it so by cutting
 * rectangles into the pieces that lie outside another one.
 */
#include "toolkit/region.h"

namespace toolkit {
namespace {

// The parts of `from` outside `cut`: up to four rectangles (above, below, left, right).
void AddOutside(const TRect& from, const TRect& cut, std::vector<TRect>& out) {
  const TRect inside = from.Intersect(cut);
  if (inside.IsEmpty()) {
    out.push_back(from);
    return;
  }
  // Above and below take the full width, left and right only the height of the overlap, so no
  // pixel falls in two pieces. Cutting (2,3)-(5,6) from (0,0)-(10,10) leaves (0,0)-(10,3),
  // (0,6)-(10,10), (0,3)-(2,6) and (5,3)-(10,6).
  const TRect pieces[] = {
      {from.Left, from.Top, from.Right, inside.Top},
      {from.Left, inside.Bottom, from.Right, from.Bottom},
      {from.Left, inside.Top, inside.Left, inside.Bottom},
      {inside.Right, inside.Top, from.Right, inside.Bottom},
  };
  for (const TRect& piece : pieces)
    if (!piece.IsEmpty()) out.push_back(piece);
}

}  // namespace

void TRegion::Add(const TRect& rect) {
  if (rect.IsEmpty()) return;
  // Only what is new is added, so the rectangles stay disjoint.
  std::vector<TRect> fresh{rect};
  // Each held rectangle trims what is left; a rectangle already covered ends with no pieces.
  for (const TRect& held : rects_) {
    std::vector<TRect> rest;
    for (const TRect& piece : fresh) AddOutside(piece, held, rest);
    fresh = std::move(rest);
  }
  rects_.insert(rects_.end(), fresh.begin(), fresh.end());
}

void TRegion::Subtract(const TRect& rect) {
  if (rect.IsEmpty()) return;
  std::vector<TRect> rest;
  for (const TRect& held : rects_) AddOutside(held, rect, rest);
  rects_ = std::move(rest);
}

bool TRegion::Intersects(const TRect& rect) const {
  for (const TRect& held : rects_)
    if (!held.Intersect(rect).IsEmpty()) return true;
  return false;
}

TRect TRegion::Bounds() const {
  TRect bounds;
  for (const TRect& held : rects_) bounds = bounds.Union(held);
  return bounds;
}

}  // namespace toolkit
