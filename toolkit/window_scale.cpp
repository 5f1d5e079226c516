#include "toolkit/window_scale.h"

#include <algorithm>
#include <climits>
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
  if (!value)
    return {comfortable, source + " " + asked + ": the scale must be a whole number from 1 up" + fallback};
  // The default itself is never refused: on a screen smaller than the window even 1 is too large,
  // but there is no smaller scale to use instead.
  if (*value > comfortable && (*value > screen_width / width || *value > screen_height / height))
    return {comfortable, source + " " + asked + ": the window would be larger than the screen (" +
                             std::to_string(screen_width) + " x " + std::to_string(screen_height) + ")" + fallback};
  return {static_cast<int>(*value), ""};
}

}  // namespace toolkit
