#pragma once
// A canvas draws on a surface through an origin and a clipping rectangle: the window's canvas,
// a paint box's canvas (origin at the box's corner, clipped to it) or an image's canvas.
#include "toolkit/graphics.h"

namespace toolkit {

class TBitmap;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(Surface* surface, int origin_x, int origin_y, TRect clip)
      : surface_(surface), origin_x_(origin_x), origin_y_(origin_y), clip_(clip) {}

  TPen Pen;
  TBrush Brush;

  // Copies source_rect of source to dest; both rectangles have the same size. Without pixels on
  // either side (the simulator's pictures) nothing can change: it returns at once, as do the
  // other drawing operations.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& source_rect) {
    if (Drawable() && source.Drawable()) CopyPixels(dest, source, source_rect);
  }
  // Draws the whole image with its top-left corner at (x, y).
  void Draw(int x, int y, const TBitmap& image) {
    if (Drawable()) DrawImage(x, y, image);
  }
  // Filled with the brush, outlined with the pen.
  void Rectangle(int left, int top, int right, int bottom);
  void RoundRect(int left, int top, int right, int bottom, int ellipse_w, int ellipse_h);
  // Filled with the brush, no outline.
  void FillRect(const TRect& rect);
  // One pixel, in canvas coordinates; 0 outside the surface.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor colour);
  // Blends a colour into a pixel with alpha 0..255 (text and anti-aliased edges).
  void BlendPixel(int x, int y, TColor colour, uint8_t alpha);

  // The clipping rectangle in surface coordinates.
  const TRect& Clip() const { return clip_; }
  void SetClip(const TRect& clip) { clip_ = clip; }
  int OriginX() const { return origin_x_; }
  int OriginY() const { return origin_y_; }
  Surface* Target() const { return surface_; }
  void Retarget(Surface* surface, int origin_x, int origin_y, TRect clip) {
    surface_ = surface;
    origin_x_ = origin_x;
    origin_y_ = origin_y;
    clip_ = clip;
  }

 private:
  bool Drawable() const { return surface_ != nullptr && surface_->HasPixels(); }
  void FillSurfaceRect(TRect r, TColor colour);  // surface coordinates, clipped here
  void CopyPixels(const TRect& dest, const TCanvas& source, const TRect& source_rect);
  void DrawImage(int x, int y, const TBitmap& image);

  Surface* surface_ = nullptr;
  int origin_x_ = 0, origin_y_ = 0;
  TRect clip_;
};

}  // namespace toolkit
