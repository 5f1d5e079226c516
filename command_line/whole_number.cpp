/*
 * Accepts text made of digits alone, then converts it and tests the range.
 */
#include "command_line/whole_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace command_line {

std::optional<long long> WholeNumberIn(std::string_view text, long long least, long long most) {
  // Refuses "-5" here, since from_chars would read the minus sign.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  long long value = 0;
  // A number too large for long long sets error, so it gives nullopt.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

}  // namespace command_line
