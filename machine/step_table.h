#pragma once
// The reel step in pixels per frame for each position of the Skip scroll bar (SkipLevel 0 .. 10).
// Not monotonic: level 2 moves 4 pixels and level 3 only 3. Every step divides a symbol's 48.
#include <array>

inline constexpr std::array<int, 11> StepTable{1, 2, 4, 3, 4, 6, 8, 12, 16, 24, 48};
