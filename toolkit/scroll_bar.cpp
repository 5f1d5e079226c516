/*
 * The bar maps a position between Min and Max to a thumb on its track, and maps a dragged thumb
 * back to a position. A press records the part hit in pressed_; from then on MouseMove drags the
 * thumb, or Tick repeats the step, until MouseUp clears it. Dragging, stepping and keys all go
 * through SetPosition, which clamps, repaints and notifies.
 */
#include "toolkit/scroll_bar.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/form.h"

namespace toolkit {
namespace {
constexpr TColor kFace = clBtnFace;
constexpr TColor kShadow = 0x808080;
constexpr TColor kDark = 0x404040;
constexpr TColor kLight = 0xFFFFFF;
constexpr uint32_t kRepeatDelay = 400, kRepeatInterval = 50;
}  // namespace

TScrollBar::TScrollBar(TForm& parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height) {}

// Sets the range without repainting or calling OnChange. The minimum must not exceed the maximum,
// as std::clamp requires.
void TScrollBar::SetParams(int position, int min, int max) {
  Min = min;
  Max = max;
  position_ = std::clamp(position, min, max);
}

void TScrollBar::SetPosition(int position) {
  position = std::clamp(position, Min, Max);
  // An unchanged position, such as a step at either end, neither repaints nor notifies.
  if (position == position_) return;
  position_ = position;
  RepaintNow();
  if (OnChange) OnChange(this);
}

TRect TScrollBar::ThumbRect() const {
  const int arrow = Height;  // square arrow buttons
  const int track = std::max(0, Width - 2 * arrow);
  // The thumb is at least 8 wide but never wider than the track, so the travel below can't be
  // negative.
  const int thumb = std::min(track, std::max(8, Height));
  const int range = std::max(1, Max - Min);
  // With Width 200, Height 16 and a range of 0 to 100, the track is 168 and the thumb 16; position
  // 50 gives 16 + 152 * 50 / 100 = 92. When Min equals Max, the range of 1 avoids a division by
  // zero and the thumb rests at the left.
  const int x = arrow + (track - thumb) * (position_ - Min) / range;
  return {x, 0, x + thumb, Height};
}

TScrollBar::Part TScrollBar::HitTest(int x) const {
  const int arrow = Height;
  if (x < arrow) return Part::LeftArrow;
  if (x >= Width - arrow) return Part::RightArrow;
  const TRect thumb = ThumbRect();
  if (x < thumb.Left) return Part::TrackLeft;
  if (x >= thumb.Right) return Part::TrackRight;
  return Part::Thumb;
}

void TScrollBar::Step(Part part) {
  switch (part) {
    case Part::LeftArrow: SetPosition(position_ - SmallChange); break;
    case Part::RightArrow: SetPosition(position_ + SmallChange); break;
    case Part::TrackLeft: SetPosition(position_ - LargeChange); break;
    case Part::TrackRight: SetPosition(position_ + LargeChange); break;
    default: break;
  }
}

void TScrollBar::MouseDown(TMouseButton button, TShiftState, int x, int) {
  if (button != TMouseButton::mbLeft) return;
  // Recorded before Step, so a repaint made by the step already shows the part pressed.
  pressed_ = HitTest(x);
  pointer_x_ = x;
  if (pressed_ == Part::Thumb) {
    // Remembers where the thumb was grabbed, so it doesn't jump to put its left edge under the
    // pointer.
    drag_offset_ = x - ThumbRect().Left;
  } else {
    Step(pressed_);
    next_repeat_ = Parent().Application().TimeGetTime() + kRepeatDelay;
  }
  RepaintNow();
}

void TScrollBar::MouseUp(TMouseButton, TShiftState, int, int) {
  pressed_ = Part::None;
  RepaintNow();
}

void TScrollBar::MouseMove(int x, int) {
  pointer_x_ = x;
  if (pressed_ != Part::Thumb) {
    // A held part is drawn pressed only while the pointer is on it, so moving on or off it needs a
    // repaint.
    if (pressed_ != Part::None) RepaintNow();
    return;
  }
  const int arrow = Height;
  const TRect thumb = ThumbRect();
  const int track = std::max(1, Width - 2 * arrow - thumb.Width());
  const int range = Max - Min;
  // The inverse of ThumbRect, rounded to the nearest position by adding half the travel. In the
  // same example a thumb edge at 92 gives (76 * 100 + 76) / 152 = 50. A pointer beyond the track
  // gives a value out of range, which SetPosition clamps.
  const int pos = Min + ((x - drag_offset_ - arrow) * range + track / 2) / track;
  SetPosition(pos);
}

void TScrollBar::Tick() {
  if (pressed_ == Part::None || pressed_ == Part::Thumb) return;
  const uint32_t now = Parent().Application().TimeGetTime();
  // The signed difference keeps the test right when the clock wraps.
  if (static_cast<int32_t>(now - next_repeat_) < 0) return;
  // Counted from now rather than from the missed deadline, so a late call makes one step and not a
  // burst. It is renewed even while the pointer is off the part.
  next_repeat_ = now + kRepeatInterval;
  // A held arrow repeats while the pointer stays on it; a held track pages until the thumb
  // reaches the pointer.
  if (HitTest(pointer_x_) == pressed_) Step(pressed_);
}

bool TScrollBar::KeyDown(WORD key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP: SetPosition(position_ - SmallChange); return true;
    case VK_RIGHT:
    case VK_DOWN: SetPosition(position_ + SmallChange); return true;
    case VK_PRIOR: SetPosition(position_ - LargeChange); return true;
    case VK_NEXT: SetPosition(position_ + LargeChange); return true;
    case VK_HOME: SetPosition(Min); return true;
    case VK_END: SetPosition(Max); return true;
    default: return false;
  }
}

// Draws at once instead of invalidating the area for a later paint.
void TScrollBar::RepaintNow() { Paint(); }

void TScrollBar::Paint() {
  TForm& form = Parent();
  TCanvas c(&form.WindowSurface(), Left, Top, BoundsRect().Intersect(form.PaintClip()));
  const auto fill = [&c](TRect r, TColor colour) {
    c.Brush.Color = colour;
    c.FillRect(r);
  };
  // A raised button: face-coloured and white edges above and left, grey and dark below and right.
  const auto raised = [&fill](TRect r) {
    // Later fills win at the corners: the grey lines cover the ends of the white ones.
    fill(r, kFace);
    fill({r.Left, r.Bottom - 1, r.Right, r.Bottom}, kDark);
    fill({r.Right - 1, r.Top, r.Right, r.Bottom}, kDark);
    fill({r.Left + 1, r.Top + 1, r.Right - 1, r.Top + 2}, kLight);
    fill({r.Left + 1, r.Top + 1, r.Left + 2, r.Bottom - 1}, kLight);
    fill({r.Left + 1, r.Bottom - 2, r.Right - 1, r.Bottom - 1}, kShadow);
    fill({r.Right - 2, r.Top + 1, r.Right - 1, r.Bottom - 1}, kShadow);
  };
  // A pressed button is flat with a grey outline.
  const auto pushed = [&fill](TRect r) {
    fill(r, kShadow);
    fill({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, kFace);
  };
  const auto arrow = [&c](TRect r, bool left, int shift) {
    const int cx = (r.Left + r.Right) / 2 + shift, cy = (r.Top + r.Bottom) / 2 + shift;
    c.Brush.Color = clBlack;
    // Four columns, 1, 3, 5 and 7 pixels tall, widen from the tip towards the base.
    for (int i = 0; i < 4; ++i) {
      const int x = left ? cx - 2 + i : cx + 1 - i;
      c.FillRect({x, cy - i, x + 1, cy + i + 1});
    }
  };
  // The track: white and face colour in a checkerboard; darker where it is held down.
  const bool track_held =
      (pressed_ == Part::TrackLeft || pressed_ == Part::TrackRight) && HitTest(pointer_x_) == pressed_;
  for (int y = 0; y < Height; ++y)
    for (int x = Height; x < Width - Height; ++x) {
      const bool light = (x + y) % 2 == 0;
      c.SetPixel(x, y, light ? (track_held ? kDark : kLight) : kFace);
    }
  const TRect left{0, 0, Height, Height}, right{Width - Height, 0, Width, Height};
  const bool left_down = pressed_ == Part::LeftArrow && HitTest(pointer_x_) == Part::LeftArrow;
  const bool right_down = pressed_ == Part::RightArrow && HitTest(pointer_x_) == Part::RightArrow;
  left_down ? pushed(left) : raised(left);
  arrow(left, true, left_down ? 1 : 0);
  right_down ? pushed(right) : raised(right);
  arrow(right, false, right_down ? 1 : 0);
  // Drawn after the track, which runs the full length between the arrows, so that the thumb covers
  // it.
  const TRect thumb = ThumbRect();
  raised(thumb);
  if (form.Focused() == this) {
    // A dotted focus mark inside the thumb.
    const TRect f{thumb.Left + 3, 3, thumb.Right - 3, Height - 3};
    for (int x = f.Left; x < f.Right; x += 2) {
      c.SetPixel(x, f.Top, clBlack);
      c.SetPixel(x, f.Bottom - 1, clBlack);
    }
    for (int y = f.Top; y < f.Bottom; y += 2) {
      c.SetPixel(f.Left, y, clBlack);
      c.SetPixel(f.Right - 1, y, clBlack);
    }
  }
}

}  // namespace toolkit
