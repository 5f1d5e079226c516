// The window's scale: the largest at which the window and its title bar fit the screen's usable
// height (a fraction in quarters below 2, a whole number from 2 up), or the one asked for when it
// is a number from 1 up that fits; anything else is refused with a message and the default used.
#include "toolkit/window_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "layout/window_layout.h"

namespace {

// The game's widest client area (the data panel open) and its height.
constexpr int kWidth = 483, kHeight = 441;

struct Case {
  const char* asked;
  int screen_width, screen_height;
  int usable_height;  // the screen's height less the desktop's panels
  double scale;
  const char* message;  // a part of the message; "" when there must be none
};

TEST(WindowScale, TheLargestThatFitsOrTheOneAskedFor) {
  const Case cases[] = {
      // The largest that fits the usable height with a title bar: in quarters below 2, whole above.
      {"", 1366, 768, 768, 1.5, ""},    // 736 / 441 = 1.67: 480 x 662
      {"", 1366, 768, 728, 1.5, ""},    // a panel of 40: 1.58
      {"", 1280, 800, 800, 1.5, ""},    // 1.74: not yet 1.75
      {"", 1024, 600, 600, 1.25, ""},   // a netbook: 1.22 ... 1.29
      {"", 1280, 1024, 1024, 2, ""},    // 2.25: whole from 2 up, for the sharpest picture
      {"", 1920, 1080, 1080, 2, ""},    // 2.38
      {"", 1920, 1080, 1040, 2, ""},    // 2.29
      {"", 2560, 1440, 1400, 3, ""},    // 3.1
      {"", 3840, 2160, 2160, 4, ""},    // 4.8
      {"", 1024, 768, 768, 1.5, ""},    // 1.67 high; 1024 / 483 = 2.1 across
      {"", 1366, 768, 500, 1, ""},      // a panel taking most of the screen
      {"", 400, 300, 300, 1, ""},       // a screen smaller than the machine still gets 1x
      {"", 640, 1024, 1024, 1.25, ""},  // portrait: the open panel's width limits (1.33)
      {"1", 3840, 2160, 2160, 1, ""},
      {"1", 400, 300, 300, 1, ""},     // too large for the screen, but no scale is smaller
      {"3", 1920, 1440, 1440, 3, ""},  // 1323 high: larger than the default, but on the screen
      {"1.5", 1920, 1080, 1080, 1.5, ""},
      {"1.75", 1280, 800, 800, 1.75, ""},  // 772 high: larger than the default, but on the screen
      {"2.5", 1920, 1200, 1200, 2.5, ""},
      {"0", 1280, 1024, 1024, 2, "--scale 0: the scale must be a number from 1 up, such as 2 or 1.5; using 2"},
      {"0.5", 1280, 1024, 1024, 2, "from 1 up"},
      {"-2", 1280, 1024, 1024, 2, "from 1 up"},
      {"1,5", 1366, 768, 768, 1.5, "--scale 1,5: the scale must be a number"},
      {"1e0", 1280, 1024, 1024, 2, "from 1 up"},
      {"two", 1280, 1024, 1024, 2, "from 1 up"},
      {"nan", 1280, 1024, 1024, 2, "from 1 up"},
      {"99999999999999999999", 1280, 1024, 1024, 2, "from 1 up"},
      {"100", 1280, 1024, 1024, 2, "--scale 100: the window would be larger than the screen (1280 x 1024); using 2"},
      {"3", 1920, 1080, 1080, 2, "larger than the screen (1920 x 1080)"},
      {"2.5", 1280, 1024, 1024, 2, "larger than the screen (1280 x 1024)"},
      {"2", 1366, 768, 768, 1.5, "larger than the screen (1366 x 768); using 1.5, the largest"},
  };
  for (const Case& c : cases) {
    const toolkit::WindowScale chosen =
        toolkit::ChooseWindowScale(c.asked, "--scale", kWidth, kHeight,
                                   {c.screen_width, c.screen_height, c.screen_width, c.usable_height});
    const std::string what = std::string("'") + c.asked + "' on " + std::to_string(c.screen_width) + " x " +
                             std::to_string(c.screen_height) + " (" + std::to_string(c.usable_height) + " usable)";
    EXPECT_EQ(chosen.scale, c.scale) << what;
    if (*c.message == '\0')
      EXPECT_EQ(chosen.message, "") << what;
    else
      EXPECT_NE(chosen.message.find(c.message), std::string::npos) << what << ": " << chosen.message;
  }
}

// The window with its title bar fits the usable height at the chosen scale.
TEST(WindowScale, TheChosenWindowFitsWithItsTitleBar) {
  for (int height = 441 + toolkit::kTitleBarAllowance; height <= 2400; height += 7) {
    const double scale = toolkit::ChooseWindowScale("", "--scale", kWidth, kHeight, {4000, height, 4000, height}).scale;
    EXPECT_LE(toolkit::ScaledLength(kHeight, scale) + toolkit::kTitleBarAllowance, height) << scale;
    EXPECT_EQ(scale * 4, std::floor(scale * 4)) << height << ": " << scale;
    if (scale >= 2) {
      EXPECT_EQ(scale, std::floor(scale)) << height;
    }
  }
}

// A scale reads back from the text written for it.
TEST(WindowScale, ScalesAreWrittenAsTheyAreRead) {
  for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0, 1.2}) {
    const std::string text = toolkit::ScaleText(scale);
    EXPECT_EQ(toolkit::ParseScale(text), scale) << text;
  }
  EXPECT_EQ(toolkit::ScaleText(2), "2");
  EXPECT_EQ(toolkit::ScaleText(1.5), "1.5");
  for (const char* text : {"", ".", "1.", ".5", "+1", "1 ", " 1", "1.5.5", "0x2", "inf", "1e2", "1,5"})
    EXPECT_EQ(toolkit::ParseScale(text), std::nullopt) << "'" << text << "'";
}

// Full screen: the largest scale at which the machine with its data panel open fits, a whole
// number from twice up and a fraction below, centred; the scale stays when the panel opens.
TEST(FullScreenPlacement, AsLargeAsFitsCentredOnBlack) {
  struct Placed {
    int width, screen_width, screen_height;
    toolkit::TRect area;
    int whole;  // the whole scale, 0 for a fraction
  };
  const Placed cases[] = {
      {320, 1366, 768, {404, 0, 961, 768}, 0},     // 1.74: fills the height
      {483, 1366, 768, {262, 0, 1103, 768}, 0},    // the panel open: the same scale
      {320, 1920, 1080, {640, 99, 1280, 981}, 2},  // 2.45 fits: 2, sharp
      {483, 1920, 1080, {477, 99, 1443, 981}, 2}, {320, 3840, 2160, {1280, 198, 2560, 1962}, 4},
      {320, 1024, 768, {233, 0, 790, 768}, 0},  // the height limits: 768 / 441
      {320, 800, 1280, {0, 0, 0, 0}, 0},        // portrait: the open panel's width limits
      {320, 400, 300, {0, 0, 0, 0}, 0},         // smaller than the machine: shrunk to fit
  };
  for (const Placed& c : cases) {
    const toolkit::PicturePlacement placed =
        toolkit::FullScreenPlacement(c.width, kHeight, kWidth, c.screen_width, c.screen_height);
    const std::string what = std::to_string(c.width) + " wide on " + std::to_string(c.screen_width) + " x " +
                             std::to_string(c.screen_height);
    EXPECT_LE(placed.area.Right, c.screen_width) << what;
    EXPECT_LE(placed.area.Bottom, c.screen_height) << what;
    EXPECT_GE(placed.area.Left, 0) << what;
    EXPECT_LE(std::abs(placed.area.Left - (c.screen_width - placed.area.Right)), 1) << what << ": centred across";
    EXPECT_LE(std::abs(placed.area.Top - (c.screen_height - placed.area.Bottom)), 1) << what << ": centred down";
    EXPECT_EQ(placed.WholeScale(), c.whole) << what;
    if (!c.area.IsEmpty()) {
      EXPECT_EQ(placed.area, c.area) << what;
    }
    // The widest picture always fits across at this scale.
    EXPECT_LE(static_cast<long long>(kWidth) * placed.area.Height(), static_cast<long long>(c.screen_width) * kHeight)
        << what;
  }
}

// A click lands on the picture pixel drawn under it, and a click on the black beside the picture
// lands outside the picture, never on its edge.
TEST(FullScreenPlacement, WindowPixelsMapBackToThePicture) {
  const toolkit::PicturePlacement fraction = toolkit::FullScreenPlacement(320, kHeight, kWidth, 1366, 768);
  const toolkit::PicturePlacement twice = toolkit::FullScreenPlacement(320, kHeight, kWidth, 1920, 1080);
  const toolkit::PicturePlacement windowed = toolkit::WindowedPlacement(320, kHeight, 3);
  const toolkit::PicturePlacement laptop = toolkit::WindowedPlacement(320, kHeight, 1.5);
  struct Mapped {
    const toolkit::PicturePlacement& placement;
    int x, y;
    int picture_x, picture_y;
  };
  const Mapped cases[] = {
      {fraction, 404, 0, 0, 0},        // the top-left corner
      {fraction, 960, 767, 319, 440},  // the bottom-right corner
      {fraction, 403, 10, -1, 5},      // just left of the picture
      {fraction, 961, 10, 320, 5},     // just right of it
      {fraction, 0, 0, -233, 0},
      {twice, 640, 99, 0, 0},
      {twice, 641, 100, 0, 0},
      {twice, 642, 101, 1, 1},
      {twice, 639, 98, -1, -1},
      {twice, 1279, 980, 319, 440},
      {twice, 1280, 981, 320, 441},
      {windowed, 0, 0, 0, 0},
      {windowed, 959, 1322, 319, 440},
      // A window at 1.5: 480 x 662, every two picture pixels three of the window's.
      {laptop, 0, 0, 0, 0},
      {laptop, 1, 1, 0, 0},
      {laptop, 2, 2, 1, 1},
      {laptop, 3, 0, 2, 0},
      {laptop, 479, 661, 319, 440},
      {laptop, 480, 662, 320, 441},
  };
  for (const Mapped& c : cases) {
    int x = 0, y = 0;
    c.placement.ToPicture(c.x, c.y, x, y);
    EXPECT_EQ(x, c.picture_x) << c.x << "," << c.y;
    EXPECT_EQ(y, c.picture_y) << c.x << "," << c.y;
  }
  // The lever, clicked at its middle as the screen shows it at 1.74x.
  const sheet::Box lever = layout::kLever;
  int x = 0, y = 0;
  fraction.ToPicture(404 + (lever.left + lever.right) * 557 / 640, (lever.top + lever.bottom) * 768 / 882, x, y);
  EXPECT_TRUE(lever.left <= x && x < lever.right && lever.top <= y && y < lever.bottom) << x << "," << y;
  EXPECT_EQ(laptop.area, (toolkit::TRect{0, 0, 480, 662}));
  EXPECT_EQ(laptop.WholeScale(), 0);
  // Every window pixel of a 1.5 window lands on the picture pixel whose scaled square holds it.
  for (int wx = 0; wx < 480; ++wx) {
    laptop.ToPicture(wx, 0, x, y);
    EXPECT_TRUE(x * 3 <= wx * 2 && wx * 2 < (x + 1) * 3) << wx << " -> " << x;
  }
}

}  // namespace
