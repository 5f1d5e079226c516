#pragma once
// The whole-number scale at which a window shows its picture: asked for by the player, or the
// largest at which the window sits comfortably on the screen.
#include <string>

#include "toolkit/graphics.h"

namespace toolkit {

struct WindowScale {
  int scale = 1;
  // Why the scale asked for was not used ("" when it was, or when none was asked for).
  std::string message;
};

// The window's largest client area is width x height; the screen is screen_width x
// screen_height. asked is the text given by the player ("" for none), named by `source` in the
// message (e.g. "--scale"). By default the window takes at most seven eighths of the screen's
// height and its whole width; an asked scale must be a whole number from 1 up that keeps the
// window within the screen (or is no larger than the default), else the default is used and the
// message says why.
WindowScale ChooseWindowScale(const std::string& asked, const std::string& source, int width, int height,
                              int screen_width, int screen_height);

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

// In a window: from its top-left corner, each pixel a scale x scale square.
PicturePlacement WindowedPlacement(int width, int height, int scale);

// On a whole screen: centred, as large as the widest picture the window will show (widest_width x
// height, so that opening the data panel keeps the scale) fits. The scale is a whole number when
// the screen holds the picture at least twice over, so that every pixel stays a sharp square;
// on a smaller screen it is the fraction that fills the screen's height or width.
PicturePlacement FullScreenPlacement(int width, int height, int widest_width, int screen_width, int screen_height);

}  // namespace toolkit
