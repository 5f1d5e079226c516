#pragma once
// Colours, rectangles and the pixel surfaces that canvases draw on.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolkit {

// 0x00RRGGBB.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clYellow = 0xFFFF00;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clAqua = 0x00FFFF;
constexpr TColor clBtnFace = 0xD4D0C8;

constexpr uint8_t RedOf(TColor c) { return static_cast<uint8_t>(c >> 16); }
constexpr uint8_t GreenOf(TColor c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(TColor c) { return static_cast<uint8_t>(c); }
constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) { return (TColor{r} << 16) | (TColor{g} << 8) | TColor{b}; }

// (Left, Top)-(Right, Bottom), right and bottom exclusive.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  constexpr TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  constexpr TRect Intersect(const TRect& o) const {
    TRect r{Left > o.Left ? Left : o.Left, Top > o.Top ? Top : o.Top, Right < o.Right ? Right : o.Right,
            Bottom < o.Bottom ? Bottom : o.Bottom};
    if (r.IsEmpty()) return {};
    return r;
  }
  constexpr TRect Union(const TRect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {Left < o.Left ? Left : o.Left, Top < o.Top ? Top : o.Top, Right > o.Right ? Right : o.Right,
            Bottom > o.Bottom ? Bottom : o.Bottom};
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// Whether a surface stores its pixels. A backend without a screen (the simulator's) makes its
// surfaces without them: they then have a size but no storage, and drawing on them does nothing.
enum class PixelStorage : bool { Off, On };

// A rectangle of 0x00RRGGBB pixels.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, PixelStorage pixels) : storage_(pixels) { Resize(width, height); }

  // Keeps the surface's choice of storing pixels or not.
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelStorage Storage() const { return storage_; }
  bool HasPixels() const { return !pixels_.empty(); }
  TRect Bounds() const { return {0, 0, width_, height_}; }

  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  TColor Pixel(int x, int y) const { return HasPixels() && Bounds().Contains(x, y) ? Row(y)[x] : 0; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

  // Set by every drawing operation; the window shows its surface again only when it is dirty.
  bool dirty = false;

 private:
  PixelStorage storage_ = PixelStorage::On;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace toolkit
