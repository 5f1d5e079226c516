#pragma once
// Whole numbers as people and files write them for the programs: the options' values, the key
// script's times, the shard labels, the summaries' counts, the window's scale.
#include <optional>
#include <string_view>

namespace command_line {

// `text` as a whole number from `least` to `most` (least >= 0), written in decimal digits and
// nothing else (no sign, space, point or exponent); nullopt for anything else.
std::optional<long long> WholeNumberIn(std::string_view text, long long least, long long most);

}  // namespace command_line
