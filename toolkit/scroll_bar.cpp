#include <algorithm>

#include "platform/clock.h"
#include "toolkit/form.h"

namespace toolkit {
namespace {
constexpr TColor kFace = clBtnFace;
constexpr TColor kTrack = 0xE8E6E1;
constexpr TColor kShadow = 0x808080;
constexpr TColor kDark = 0x404040;
constexpr TColor kLight = 0xFFFFFF;
constexpr uint32_t kRepeatDelay = 400, kRepeatInterval = 50;
}  // namespace

TScrollBar::TScrollBar(TForm& parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height) {}

void TScrollBar::SetParams(int position, int min, int max) {
  Min = min;
  Max = max;
  position_ = std::clamp(position, min, max);
}

void TScrollBar::SetPosition(int position) {
  position = std::clamp(position, Min, Max);
  if (position == position_) return;
  position_ = position;
  RepaintNow();
  if (OnChange) OnChange(this);
}

TRect TScrollBar::ThumbRect() const {
  const int arrow = Height;  // square arrow buttons
  const int track = std::max(0, Width - 2 * arrow);
  const int thumb = std::min(track, std::max(8, Height));
  const int range = std::max(1, Max - Min);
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
  pressed_ = HitTest(x);
  if (pressed_ == Part::Thumb) {
    drag_offset_ = x - ThumbRect().Left;
  } else {
    Step(pressed_);
    next_repeat_ = platform::timeGetTime() + kRepeatDelay;
  }
  RepaintNow();
}

void TScrollBar::MouseUp(TMouseButton, TShiftState, int, int) {
  pressed_ = Part::None;
  RepaintNow();
}

void TScrollBar::MouseMove(int x, int) {
  if (pressed_ != Part::Thumb) return;
  const int arrow = Height;
  const TRect thumb = ThumbRect();
  const int track = std::max(1, Width - 2 * arrow - thumb.Width());
  const int range = Max - Min;
  const int pos = Min + ((x - drag_offset_ - arrow) * range + track / 2) / track;
  SetPosition(pos);
}

void TScrollBar::Tick() {
  if (pressed_ == Part::None || pressed_ == Part::Thumb) return;
  const uint32_t now = platform::timeGetTime();
  if (static_cast<int32_t>(now - next_repeat_) < 0) return;
  next_repeat_ = now + kRepeatInterval;
  Step(pressed_);
}

bool TScrollBar::KeyDown(WORD key) {
  switch (key) {
    case VK_LEFT: case VK_UP: SetPosition(position_ - SmallChange); return true;
    case VK_RIGHT: case VK_DOWN: SetPosition(position_ + SmallChange); return true;
    case VK_PRIOR: SetPosition(position_ - LargeChange); return true;
    case VK_NEXT: SetPosition(position_ + LargeChange); return true;
    case VK_HOME: SetPosition(Min); return true;
    case VK_END: SetPosition(Max); return true;
    default: return false;
  }
}

void TScrollBar::RepaintNow() { Paint(); }

void TScrollBar::Paint() {
  TForm& form = Parent();
  TCanvas c(&form.WindowSurface(), Left, Top, BoundsRect().Intersect(form.ClientRect()));
  const auto bevel = [&c](TRect r, bool sunken) {
    c.Brush.Color = kFace;
    c.FillRect(r);
    c.Brush.Color = sunken ? kShadow : kLight;
    c.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
    c.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
    c.Brush.Color = sunken ? kLight : kDark;
    c.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
    c.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
  };
  const auto arrow = [&c](TRect r, bool left) {
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    c.Brush.Color = clBlack;
    for (int i = 0; i < 4; ++i) {
      const int x = left ? cx - 2 + i : cx + 1 - i;
      c.FillRect({x, cy - i, x + 1, cy + i + 1});
    }
  };
  c.Brush.Color = kTrack;
  c.FillRect({0, 0, Width, Height});
  const TRect left{0, 0, Height, Height}, right{Width - Height, 0, Width, Height};
  bevel(left, pressed_ == Part::LeftArrow);
  arrow(left, true);
  bevel(right, pressed_ == Part::RightArrow);
  arrow(right, false);
  const TRect thumb = ThumbRect();
  bevel(thumb, false);
  if (form.Focused() == this) {
    // A dotted focus mark on the thumb.
    for (int x = thumb.Left + 3; x < thumb.Right - 3; x += 2) {
      c.SetPixel(x, 3, clBlack);
      c.SetPixel(x, Height - 4, clBlack);
    }
  }
}

}  // namespace toolkit
