// The window's scale: the largest that sits comfortably on the screen, or the one asked for when
// it is a whole number that fits; anything else is refused with a message and the default used.
#include "toolkit/window_scale.h"

#include <gtest/gtest.h>

namespace {

// The game's widest client area (the data panel open) and its height.
constexpr int kWidth = 483, kHeight = 441;

struct Case {
  const char* asked;
  int screen_width, screen_height;
  int scale;
  const char* message;  // a part of the message; "" when there must be none
};

TEST(WindowScale, TheLargestThatFitsOrTheOneAskedFor) {
  const Case cases[] = {
      {"", 1280, 1024, 2, ""},   // 882 high on 1024: fits with room for the title bar
      {"", 1920, 1080, 2, ""},   // 3x would be 1323 high
      {"", 3840, 2160, 4, ""},   // 1764 high on 2160
      {"", 1024, 768, 1, ""},
      {"", 400, 300, 1, ""},     // a screen smaller than the machine still gets 1x
      {"1", 3840, 2160, 1, ""},
      {"1", 400, 300, 1, ""},    // too large for the screen, but no scale is smaller
      {"3", 1920, 1440, 3, ""},  // 1323 high: larger than comfortable, but on the screen
      {"0", 1280, 1024, 2, "--scale 0: the scale must be a whole number from 1 up; using 2"},
      {"-2", 1280, 1024, 2, "whole number"},
      {"2.5", 1280, 1024, 2, "whole number"},
      {"two", 1280, 1024, 2, "whole number"},
      {"99999999999999999999", 1280, 1024, 2, "whole number"},
      {"100", 1280, 1024, 2, "--scale 100: the window would be larger than the screen (1280 x 1024); using 2"},
      {"3", 1920, 1080, 2, "larger than the screen (1920 x 1080)"},
  };
  for (const Case& c : cases) {
    const toolkit::WindowScale chosen =
        toolkit::ChooseWindowScale(c.asked, "--scale", kWidth, kHeight, c.screen_width, c.screen_height);
    const std::string what = std::string("'") + c.asked + "' on " + std::to_string(c.screen_width) + " x " +
                             std::to_string(c.screen_height);
    EXPECT_EQ(chosen.scale, c.scale) << what;
    if (*c.message == '\0') EXPECT_EQ(chosen.message, "") << what;
    else EXPECT_NE(chosen.message.find(c.message), std::string::npos) << what << ": " << chosen.message;
  }
}

}  // namespace
