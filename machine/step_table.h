#pragma once
// The reel step in pixels per frame for each position of the Skip scroll bar (SkipLevel 0 .. 10).
// Not monotonic: level 2 moves 4 pixels and level 3 only 3. Every step divides a symbol's 48.
#include <array>

#include "machine/symbols.h"

inline constexpr std::array<int, 11> StepTable{1, 2, 4, 3, 4, 6, 8, 12, 16, 24, 48};
static_assert([] {
  for (const int step : StepTable)
    if (kSymbolHeight % step != 0) return false;
  return true;
}());

// The frames a reel takes to pass one symbol at a step, kSymbolHeight / step: read from a table,
// for the frame loop asks in every frame and a division costs more than the rest of its count.
inline constexpr auto kFramesPerSymbolTable = [] {
  std::array<int, kSymbolHeight + 1> table{};
  for (int step = 1; step <= kSymbolHeight; ++step) table[step] = kSymbolHeight / step;
  return table;
}();

constexpr int FramesPerSymbol(int step) {
  return step >= 1 && step <= kSymbolHeight ? kFramesPerSymbolTable[step] : kSymbolHeight / step;
}
