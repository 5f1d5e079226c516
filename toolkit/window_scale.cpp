#include "toolkit/window_scale.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace toolkit {

WindowScale ChooseWindowScale(const std::string& asked, const std::string& source, int width, int height,
                              int screen_width, int screen_height) {
  if (width <= 0 || height <= 0 || screen_width <= 0 || screen_height <= 0) return {};
  const int comfortable = std::max(1, std::min(screen_width / width, screen_height * 7 / 8 / height));
  if (asked.empty()) return {comfortable, ""};
  const std::string fallback = "; using " + std::to_string(comfortable) + ", the largest that fits the screen";
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(asked.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || end == asked.c_str() || value < 1)
    return {comfortable, source + " " + asked + ": the scale must be a whole number from 1 up" + fallback};
  // The default itself is never refused: on a screen smaller than the window even 1 is too large,
  // but there is no smaller scale to use instead.
  if (value > comfortable && (value > screen_width / width || value > screen_height / height))
    return {comfortable, source + " " + asked + ": the window would be larger than the screen (" +
                             std::to_string(screen_width) + " x " + std::to_string(screen_height) + ")" + fallback};
  return {static_cast<int>(value), ""};
}

}  // namespace toolkit
