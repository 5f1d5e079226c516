/*
 * Turns a requested or automatic scale into the window's size, and maps window pixels back to
 * picture pixels. ChooseWindowScale works out the largest fitting scale first, since that is both
 * the default and the fallback, then checks a requested one through ParseScale and ScaledLength.
 * The two placement functions turn a scale into a rectangle, which PicturePlacement then uses to
 * carry window positions back to the picture.
 */
#include "toolkit/window_scale.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

namespace toolkit {

std::optional<double> ParseScale(std::string_view text) {
  // Digits, then at most one point with digits after it: nothing a locale or an exponent changes.
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    // An empty part fails, so ".5" and "2." are refused; each side of the point may have at most
    // 12 digits.
    return !part.empty() && part.size() <= 12 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(whole) || (point != std::string_view::npos && !digits(fraction))) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ScaleText(double scale) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, scale);
  return error == std::errc() ? std::string(text, end) : std::string("1");
}

namespace {

// The largest scale at which width x height fits the space: in quarters below 2, whole from 2 up.
double LargestFitting(int width, int height, int space_width, int space_height) {
  // The tighter side decides: 485 x 440 in a space of 1366 x 736 gives min(2.82, 1.67) = 1.67,
  // which becomes floor(6.69) / 4 = 1.5.
  const double fit = std::min(static_cast<double>(space_width) / width, static_cast<double>(space_height) / height);
  if (fit >= 2) return std::floor(fit);
  return std::max(1.0, std::floor(fit * 4) / 4);
}

}  // namespace

WindowScale ChooseWindowScale(const std::string& asked, const std::string& source, int width, int height,
                              const ScreenSpace& screen) {
  // The picture's sizes are divisors below, so without usable sizes the result is scale 1 and no
  // message.
  if (width <= 0 || height <= 0 || screen.width <= 0 || screen.height <= 0) return {};
  const int usable_width = screen.usable_width > 0 ? screen.usable_width : screen.width;
  const int usable_height = screen.usable_height > 0 ? screen.usable_height : screen.height;
  // If the allowance leaves no height at all, LargestFitting still answers 1.
  const double fitting = LargestFitting(width, height, usable_width, usable_height - kTitleBarAllowance);
  if (asked.empty()) return {fitting, ""};
  const std::string fallback = "; using " + ScaleText(fitting) + ", the largest that fits the screen";
  const std::optional<double> value = ParseScale(asked);
  if (!value || *value < 1)
    return {fitting, source + " " + asked + ": the scale must be a number from 1 up, such as 2 or 1.5" + fallback};
  // The default itself is never refused: on a screen smaller than the window even 1 is too large,
  // but there is no smaller scale to use instead.
  if (*value > fitting && (ScaledLength(width, *value) > screen.width || ScaledLength(height, *value) > screen.height))
    return {fitting, source + " " + asked + ": the window would be larger than the screen (" +
                         std::to_string(screen.width) + " x " + std::to_string(screen.height) + ")" + fallback};
  return {*value, ""};
}

namespace {

// Rounds towards minus infinity, so that a window pixel left of or above the picture maps to a
// negative picture pixel rather than to 0.
int FloorDivide(long long dividend, long long divisor) {
  // Integer division drops the fraction towards zero: -320 / 640 gives 0 with remainder -320, so
  // one is subtracted to reach -1.
  const long long quotient = dividend / divisor;
  return static_cast<int>(dividend % divisor != 0 && (dividend < 0) != (divisor < 0) ? quotient - 1 : quotient);
}

}  // namespace

int PicturePlacement::WholeScale() const {
  // Both sides must divide evenly and by the same factor: for a 485 x 440 picture, an area of 970
  // x 880 gives 2 but 970 x 440 gives 0.
  if (width <= 0 || height <= 0 || area.Width() % width != 0 || area.Height() % height != 0) return 0;
  const int scale = area.Width() / width;
  return area.Height() / height == scale ? scale : 0;
}

void PicturePlacement::ToPicture(int x, int y, int& picture_x, int& picture_y) const {
  if (area.IsEmpty()) {
    picture_x = picture_y = -1;
    return;
  }
  // Widened before the multiplication, so that the product does not overflow an int.
  picture_x = FloorDivide(static_cast<long long>(x - area.Left) * width, area.Width());
  picture_y = FloorDivide(static_cast<long long>(y - area.Top) * height, area.Height());
}

int ScaledLength(int length, double scale) {
  // Capped before the cast, because ChooseWindowScale measures a requested scale of up to 12
  // digits here before refusing it.
  return static_cast<int>(std::min<double>(INT_MAX, std::round(length * scale)));
}

PicturePlacement WindowedPlacement(int width, int height, double scale) {
  return {{0, 0, ScaledLength(width, scale), ScaledLength(height, scale)}, width, height};
}

PicturePlacement FullScreenPlacement(int width, int height, int widest_width, int screen_width, int screen_height) {
  widest_width = std::max(width, widest_width);
  if (width <= 0 || height <= 0 || screen_width <= 0 || screen_height <= 0) return {{}, width, height};
  // For 320 x 440 with a widest width of 485 on 1920 x 1080 this is min(3.96, 2.45), floored to 2:
  // an area of 640 x 880 at left 640, top 100.
  double scale =
      std::min(static_cast<double>(screen_width) / widest_width, static_cast<double>(screen_height) / height);
  if (scale >= 2) scale = std::floor(scale);
  const int area_width = std::min(screen_width, static_cast<int>(std::lround(width * scale)));
  const int area_height = std::min(screen_height, static_cast<int>(std::lround(height * scale)));
  const int left = (screen_width - area_width) / 2, top = (screen_height - area_height) / 2;
  return {{left, top, left + area_width, top + area_height}, width, height};
}

}  // namespace toolkit
