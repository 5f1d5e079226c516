/*
 * Draws by writing straight into the rows of the target surface. Public methods take canvas
 * coordinates, add the origin, and cut the result to both the clip and the surface's bounds before
 * touching a row. They test for a surface with pixels first, because the private helpers use
 * surface_ without asking. Writing sets the surface's dirty flag.
 */
#include "toolkit/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "toolkit/bitmap.h"

namespace toolkit {

void TCanvas::FillSurfaceRect(TRect r, TColor colour) {
  // The clip may reach past the surface, so both cuts are needed before Row's pointer is offset.
  // An empty result leaves dirty alone.
  r = r.Intersect(clip_).Intersect(surface_->Bounds());
  if (r.IsEmpty()) return;
  for (int y = r.Top; y < r.Bottom; ++y) std::fill_n(surface_->Row(y) + r.Left, r.Width(), colour);
  surface_->dirty = true;
}

void TCanvas::CopyPixels(const TRect& dest, const TCanvas& source, const TRect& source_rect) {
  // Both rectangles in surface coordinates.
  TRect d = dest.Offset(origin_x_, origin_y_);
  TRect s = source_rect.Offset(source.origin_x_, source.origin_y_);
  // Nothing is scaled: if the sizes differ, the smaller width and height are copied from the
  // top-left corners.
  const int w = std::min(d.Width(), s.Width());
  const int h = std::min(d.Height(), s.Height());
  d.Right = d.Left + w;
  d.Bottom = d.Top + h;
  // Clip the destination, then the source, moving the other rectangle along.
  TRect dc = d.Intersect(clip_).Intersect(surface_->Bounds());
  if (dc.IsEmpty()) return;
  // The source is cut by its surface only, not by its canvas's clip. If a 10-wide copy from x = 0
  // lands at x = -3, dc covers 0 to 7 and sc becomes 3 to 10.
  TRect sc = dc.Offset(s.Left - d.Left, s.Top - d.Top).Intersect(source.surface_->Bounds());
  if (sc.IsEmpty()) return;
  // Whatever the source lost at its edges is taken off the destination too, so both have the same
  // size again.
  dc = sc.Offset(d.Left - s.Left, d.Top - s.Top);
  const Surface& from = *source.surface_;
  const bool same = &from == surface_;
  // Moving rows 0-9 down by one from the top would overwrite row 1 before it was read, so that
  // case runs from the bottom up. Overlap within a row is left to memmove.
  for (int row = 0; row < dc.Height(); ++row) {
    // Within one surface the rows may overlap; copy in the safe direction.
    const int i = (same && dc.Top > sc.Top) ? dc.Height() - 1 - row : row;
    std::memmove(surface_->Row(dc.Top + i) + dc.Left, from.Row(sc.Top + i) + sc.Left, sizeof(uint32_t) * dc.Width());
  }
  surface_->dirty = true;
}

void TCanvas::DrawImage(int x, int y, const TBitmap& image) {
  CopyRect({x, y, x + image.Width(), y + image.Height()}, image.Canvas(), {0, 0, image.Width(), image.Height()});
}

void TCanvas::FillRect(const TRect& rect) {
  if (!Drawable()) return;
  FillSurfaceRect(rect.Offset(origin_x_, origin_y_), Brush.Color);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (!Drawable()) return;
  const TRect r = TRect{left, top, right, bottom}.Offset(origin_x_, origin_y_);
  // A pen width of zero or less still draws a one-pixel outline.
  const int w = std::max(1, Pen.Width);
  // Like the window system: a one-pixel pen runs along the inside of the rectangle; a wider pen
  // is centred on that outline.
  const int out = (w - 1) / 2;
  // The outline pixel itself plus out and in make up w: a width of 4 puts 1 pixel outside and 2
  // inside. The brush area therefore starts exactly where the pen strips end.
  const int in = w - 1 - out;
  FillSurfaceRect({r.Left + 1 + in, r.Top + 1 + in, r.Right - 1 - in, r.Bottom - 1 - in}, Brush.Color);
  const TRect o{r.Left - out, r.Top - out, r.Right + out, r.Bottom + out};
  FillSurfaceRect({o.Left, o.Top, o.Right, o.Top + w}, Pen.Color);
  FillSurfaceRect({o.Left, o.Bottom - w, o.Right, o.Bottom}, Pen.Color);
  FillSurfaceRect({o.Left, o.Top, o.Left + w, o.Bottom}, Pen.Color);
  FillSurfaceRect({o.Right - w, o.Top, o.Right, o.Bottom}, Pen.Color);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipse_w, int ellipse_h) {
  if (!Drawable()) return;
  const TRect r = TRect{left, top, right, bottom}.Offset(origin_x_, origin_y_);
  const double pen = std::max(1, Pen.Width);
  const double rx = ellipse_w / 2.0, ry = ellipse_h / 2.0;
  // Signed distance to a rounded rectangle, sampled at pixel centres: inside the pen band the
  // pen colour, further in the brush, with one pixel of anti-aliasing at each edge.
  const double outer_l = r.Left - (pen - 1) / 2.0, outer_t = r.Top - (pen - 1) / 2.0;
  // outer_r and outer_b name the last column and row, so the far edges lie at outer_r + 1 and
  // outer_b + 1. With a pen of 3 the right edge is at r.Right + 1.
  const double outer_r = r.Right + (pen - 1) / 2.0 - 1, outer_b = r.Bottom + (pen - 1) / 2.0 - 1;
  // These are the centres of the corner ellipses; between them qx or qy is 0 and the straight-side
  // rule applies.
  const double cx0 = outer_l + rx, cx1 = outer_r + 1 - rx;
  const double cy0 = outer_t + ry, cy1 = outer_b + 1 - ry;
  const TRect area = TRect{static_cast<int>(std::floor(outer_l)), static_cast<int>(std::floor(outer_t)),
                           static_cast<int>(std::ceil(outer_r)) + 1, static_cast<int>(std::ceil(outer_b)) + 1}
                         .Intersect(clip_)
                         .Intersect(surface_->Bounds());
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double qx = px < cx0 ? cx0 - px : (px > cx1 ? px - cx1 : 0.0);
      const double qy = py < cy0 ? cy0 - py : (py > cy1 ? py - cy1 : 0.0);
      double depth;  // how far inside the outer edge, in pixels
      if (qx > 0 && qy > 0) {
        const double nx = qx / rx, ny = qy / ry;
        // k is 1 on the ellipse and 0 at its centre. With both radii 8 and qx = qy = 3, k is about
        // 0.53 and depth about 3.76. For unequal radii the depth is an approximation.
        const double k = std::sqrt(nx * nx + ny * ny);
        depth = (1.0 - k) * std::min(rx, ry);
      } else {
        depth = std::min({px - outer_l, outer_r + 1 - px, py - outer_t, outer_b + 1 - py});
      }
      if (depth <= 0) continue;
      const TColor inner = depth > pen ? Brush.Color : Pen.Color;
      uint32_t& dst = surface_->Row(y)[x];
      // Pixels clear of both edges are written unblended. Along a straight side with a pen of 3,
      // depths 1.5 and 2.5 are plain pen and 3.5 is plain brush, while 0.5 goes on to be blended.
      if (depth >= 1.0 && std::abs(depth - pen) >= 0.5) {
        dst = inner;
        continue;
      }
      // Edge pixels: blend towards what lies on either side.
      const double a = std::clamp(depth, 0.0, 1.0);
      const TColor c = (std::abs(depth - pen) < 0.5 && depth > 0.5) ? Pen.Color : inner;
      const auto mix = [a](uint8_t f, uint8_t b) { return static_cast<uint8_t>(std::lround(f * a + b * (1 - a))); };
      dst = RGB(mix(RedOf(c), RedOf(dst)), mix(GreenOf(c), GreenOf(dst)), mix(BlueOf(c), BlueOf(dst)));
    }
  }
  surface_->dirty = true;
}

TColor TCanvas::Pixel(int x, int y) const {
  if (!surface_) return 0;
  // Reading applies the origin but not the clip, unlike writing.
  return surface_->Pixel(x + origin_x_, y + origin_y_);
}

void TCanvas::SetPixel(int x, int y, TColor colour) {
  if (!Drawable()) return;
  const int sx = x + origin_x_, sy = y + origin_y_;
  if (!clip_.Contains(sx, sy) || !surface_->Bounds().Contains(sx, sy)) return;
  surface_->Row(sy)[sx] = colour;
  surface_->dirty = true;
}

void TCanvas::BlendPixel(int x, int y, TColor colour, uint8_t alpha) {
  // Alpha 0 would change nothing, so it returns before dirty is set.
  if (!Drawable() || alpha == 0) return;
  const int sx = x + origin_x_, sy = y + origin_y_;
  if (!clip_.Contains(sx, sy) || !surface_->Bounds().Contains(sx, sy)) return;
  uint32_t& dst = surface_->Row(sy)[sx];
  const auto mix = [alpha](uint8_t f, uint8_t b) {
    // Adding 127 rounds to the nearest value instead of down. Alpha 255 gives exactly f, and 255
    // over 0 at alpha 128 gives 128.
    return static_cast<uint8_t>((f * alpha + b * (255 - alpha) + 127) / 255);
  };
  dst = RGB(mix(RedOf(colour), RedOf(dst)), mix(GreenOf(colour), GreenOf(dst)), mix(BlueOf(colour), BlueOf(dst)));
  surface_->dirty = true;
}

}  // namespace toolkit
