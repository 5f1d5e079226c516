#pragma once
// The scale at which a window shows its picture: asked for by the player, or the largest at which
// the window with its title bar fits the screen's usable height. Below twice the picture's size it
// may be a fraction (in quarters); from twice up it is a whole number, so every pixel stays a
// sharp square.
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/graphics.h"

namespace toolkit {

struct WindowScale {
  double scale = 1;
  // Why the scale asked for was not used ("" when it was, or when none was asked for).
  std::string message;
};

// The screen a window opens on: its whole size, and what is left of it beside the desktop's panels
// (0: all of it).
struct ScreenSpace {
  int width = 0, height = 0;
  int usable_width = 0, usable_height = 0;
};

// What a window manager's title bar is assumed to take above the client area, in screen pixels:
// the window must be chosen before it is made, when its frame cannot be asked for yet.
inline constexpr int kTitleBarAllowance = 32;

// A scale as people and files write it: a decimal number ("2", "1.5", "1.25"), read the same
// whatever the locale; nullopt for anything else (a sign, an exponent, a comma, a blank).
std::optional<double> ParseScale(std::string_view text);
// The shortest decimal text that reads back as the same scale ("2", "1.5").
std::string ScaleText(double scale);

// The window's largest client area is width x height. asked is the text given by the player (""
// for none), named by `source` in the message (e.g. "--scale"). By default the window takes the
// largest scale at which it and its title bar fit the usable area (at least 1); an asked scale
// must be a number from 1 up that keeps the window within the whole screen (or is no larger than
// the default), else the default is used and the message says why.
WindowScale ChooseWindowScale(const std::string& asked, const std::string& source, int width, int height,
                              const ScreenSpace& screen);

// Where a window shows its picture (the client area, width x height of its own pixels): a
// rectangle of the window's pixels.
struct PicturePlacement {
  TRect area;
  int width = 0, height = 0;

  // The whole number of window pixels each picture pixel spans across and down, or 0 when the
  // picture is stretched by a fraction.
  int WholeScale() const;
  // The picture pixel under a window pixel; a window pixel beside the picture gives one outside
  // 0 .. width - 1 or 0 .. height - 1.
  void ToPicture(int x, int y, int& picture_x, int& picture_y) const;
};

// The window's size in its own pixels for a client area of width x height at a scale.
int ScaledLength(int length, double scale);

// In a window: from its top-left corner, the picture at the window's scale.
PicturePlacement WindowedPlacement(int width, int height, double scale);

// On a whole screen: centred, as large as the widest picture the window will show (widest_width x
// height, so that opening the data panel keeps the scale) fits. The scale is a whole number when
// the screen holds the picture at least twice over, so that every pixel stays a sharp square;
// on a smaller screen it is the fraction that fills the screen's height or width.
PicturePlacement FullScreenPlacement(int width, int height, int widest_width, int screen_width, int screen_height);

}  // namespace toolkit
