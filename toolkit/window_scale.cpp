#include "toolkit/window_scale.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "command_line/whole_number.h"

namespace toolkit {

WindowScale ChooseWindowScale(const std::string& asked, const std::string& source, int width, int height,
                              int screen_width, int screen_height) {
  if (width <= 0 || height <= 0 || screen_width <= 0 || screen_height <= 0) return {};
  const int comfortable = std::max(1, std::min(screen_width / width, screen_height * 7 / 8 / height));
  if (asked.empty()) return {comfortable, ""};
  const std::string fallback = "; using " + std::to_string(comfortable) + ", the largest that fits the screen";
  const std::optional<long long> value = command_line::WholeNumberIn(asked, 1, INT_MAX);
  if (!value) return {comfortable, source + " " + asked + ": the scale must be a whole number from 1 up" + fallback};
  // The default itself is never refused: on a screen smaller than the window even 1 is too large,
  // but there is no smaller scale to use instead.
  if (*value > comfortable && (*value > screen_width / width || *value > screen_height / height))
    return {comfortable, source + " " + asked + ": the window would be larger than the screen (" +
                             std::to_string(screen_width) + " x " + std::to_string(screen_height) + ")" + fallback};
  return {static_cast<int>(*value), ""};
}

namespace {

// Rounds towards minus infinity, so that a window pixel left of or above the picture maps to a
// negative picture pixel rather than to 0.
int FloorDivide(long long dividend, long long divisor) {
  const long long quotient = dividend / divisor;
  return static_cast<int>(dividend % divisor != 0 && (dividend < 0) != (divisor < 0) ? quotient - 1 : quotient);
}

}  // namespace

int PicturePlacement::WholeScale() const {
  if (width <= 0 || height <= 0 || area.Width() % width != 0 || area.Height() % height != 0) return 0;
  const int scale = area.Width() / width;
  return area.Height() / height == scale ? scale : 0;
}

void PicturePlacement::ToPicture(int x, int y, int& picture_x, int& picture_y) const {
  if (area.IsEmpty()) {
    picture_x = picture_y = -1;
    return;
  }
  picture_x = FloorDivide(static_cast<long long>(x - area.Left) * width, area.Width());
  picture_y = FloorDivide(static_cast<long long>(y - area.Top) * height, area.Height());
}

PicturePlacement WindowedPlacement(int width, int height, int scale) {
  return {{0, 0, width * scale, height * scale}, width, height};
}

PicturePlacement FullScreenPlacement(int width, int height, int widest_width, int screen_width, int screen_height) {
  widest_width = std::max(width, widest_width);
  if (width <= 0 || height <= 0 || screen_width <= 0 || screen_height <= 0) return {{}, width, height};
  double scale =
      std::min(static_cast<double>(screen_width) / widest_width, static_cast<double>(screen_height) / height);
  if (scale >= 2) scale = std::floor(scale);
  const int area_width = std::min(screen_width, static_cast<int>(std::lround(width * scale)));
  const int area_height = std::min(screen_height, static_cast<int>(std::lround(height * scale)));
  const int left = (screen_width - area_width) / 2, top = (screen_height - area_height) / 2;
  return {{left, top, left + area_width, top + area_height}, width, height};
}

}  // namespace toolkit
