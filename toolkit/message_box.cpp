/*
 * The constructor works out the whole layout once, from the wrapped text down to the button and
 * the outer size, and Paint only reads it. Both take their font from TextFont, so the measured
 * widths match what is drawn. The button's rectangle is kept so that a caller can test clicks
 * against it.
 */
#include "toolkit/message_box.h"

#include <algorithm>

#include "toolkit/canvas.h"
#include "toolkit/text.h"

namespace toolkit {
namespace {
constexpr int kMargin = 16;
constexpr int kMaxTextWidth = 420;
constexpr int kMinWidth = 200;
constexpr int kButtonWidth = 88, kButtonHeight = 26;
constexpr int kGap = 14;
constexpr TColor kLight = clWhite, kShadow = clGray, kDark = 0x404040;
}  // namespace

TFont MessageBoxView::TextFont() {
  TFont font;
  font.Name = "ＭＳ Ｐゴシック";
  font.Height = 14;
  font.Color = clBlack;
  return font;
}

MessageBoxView::MessageBoxView(const std::string& text) {
  const TFont font = TextFont();
  lines_ = WrapText(text, font, kMaxTextWidth);
  // An empty string is measured for its height alone, with a floor of 14 + 2 = 16.
  line_height_ = std::max(MeasureText("", font).height, font.Height + 2);
  int text_width = 0;
  for (const std::string& line : lines_) text_width = std::max(text_width, MeasureText(line, font).width);
  const int text_height = line_height_ * static_cast<int>(lines_.size());
  width_ = std::max(kMinWidth, text_width + 2 * kMargin);
  text_area_ = {kMargin, kMargin, kMargin + text_width, kMargin + text_height};
  const int button_top = text_area_.Bottom + kGap;
  const int button_left = (width_ - kButtonWidth) / 2;
  button_ = {button_left, button_top, button_left + kButtonWidth, button_top + kButtonHeight};
  height_ = button_.Bottom + 12;
}

void MessageBoxView::Paint(Surface& surface, bool button_pressed) const {
  TCanvas c(&surface, 0, 0, surface.Bounds());
  c.Brush.Color = clBtnFace;
  c.FillRect(surface.Bounds());
  const TFont font = TextFont();
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int top = text_area_.Top + line_height_ * static_cast<int>(i);
    DrawText(c, {text_area_.Left, top, text_area_.Right, top + line_height_}, lines_[i], font,
             TAlignment::taLeftJustify);
  }

  // The default button: a dark outer frame, a bevel inside it, and a dotted focus mark.
  const TRect b = button_;
  const auto line = [&c](TRect r, TColor colour) {
    c.Brush.Color = colour;
    c.FillRect(r);
  };
  line({b.Left, b.Top, b.Right, b.Top + 1}, clBlack);
  line({b.Left, b.Bottom - 1, b.Right, b.Bottom}, clBlack);
  line({b.Left, b.Top, b.Left + 1, b.Bottom}, clBlack);
  line({b.Right - 1, b.Top, b.Right, b.Bottom}, clBlack);
  // The bevel lies inside the one-pixel black frame: two shades deep at the bottom and right when
  // raised, a single grey edge at the top and left when pressed.
  const TRect in{b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1};
  if (button_pressed) {
    line({in.Left, in.Top, in.Right, in.Top + 1}, kShadow);
    line({in.Left, in.Top, in.Left + 1, in.Bottom}, kShadow);
  } else {
    line({in.Left, in.Top, in.Right, in.Top + 1}, kLight);
    line({in.Left, in.Top, in.Left + 1, in.Bottom}, kLight);
    line({in.Left, in.Bottom - 1, in.Right, in.Bottom}, kDark);
    line({in.Right - 1, in.Top, in.Right, in.Bottom}, kDark);
    line({in.Left + 1, in.Bottom - 2, in.Right - 1, in.Bottom - 1}, kShadow);
    line({in.Right - 2, in.Top + 1, in.Right - 1, in.Bottom - 1}, kShadow);
  }
  // The caption moves one pixel right and down with the press, while the focus mark stays put.
  const int shift = button_pressed ? 1 : 0;
  TFont button_font = font;
  button_font.Name = "Arial";
  DrawText(c, in.Offset(shift, shift), "OK", button_font, TAlignment::taCenter);
  const TRect focus{in.Left + 3, in.Top + 3, in.Right - 3, in.Bottom - 3};
  // Every second pixel is set, on both opposite edges in one pass; Right and Bottom are exclusive,
  // hence the - 1.
  for (int x = focus.Left; x < focus.Right; x += 2) {
    c.SetPixel(x, focus.Top, clBlack);
    c.SetPixel(x, focus.Bottom - 1, clBlack);
  }
  for (int y = focus.Top; y < focus.Bottom; y += 2) {
    c.SetPixel(focus.Left, y, clBlack);
    c.SetPixel(focus.Right - 1, y, clBlack);
  }
}

}  // namespace toolkit
