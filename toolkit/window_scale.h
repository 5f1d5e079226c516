#pragma once
// The whole-number scale at which a window shows its picture: asked for by the player, or the
// largest at which the window sits comfortably on the screen.
#include <string>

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

}  // namespace toolkit
