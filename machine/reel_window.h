#pragma once
// The arithmetic of a reel's position: the strip indices its window shows, its symbol boundaries
// and one frame's move. A position is the image row at the top edge of the top visible symbol row.
#include <array>

#include "machine/symbols.h"

namespace reel_window {

// The whole strip in pixels: the amount by which a position wraps.
constexpr int kStripPixels = kStripLength * kSymbolHeight;  // 1008
// A position always lies in kLowestPosition .. kLowestPosition + kStripPixels - 1 (48 .. 1055).
constexpr int kLowestPosition = kSymbolHeight;
// The window shows this many rows of the neighbouring symbols above and below the three rows.
constexpr int kWindowMargin = 8;
constexpr int kWindowWidth = 72;
constexpr int kWindowHeight = 3 * kSymbolHeight + 2 * kWindowMargin;  // 160
// The reel image: the strip with one wrap cell above and four below, 26 cells in all.
constexpr int kImageCells = kStripLength + 5;
constexpr int kImageHeight = kImageCells * kSymbolHeight;  // 1248
// The reel's window holds the three visible rows and the four symbols above them.
constexpr int kWindowSymbols = 7;

constexpr bool IsSymbolBoundary(int position) { return position % kSymbolHeight == 0; }

// The strip index of the top visible row; between boundaries, the symbol coming in at the top.
// Worked out unsigned: a position is never below kLowestPosition, and the frame loop reads it for
// every reel in every frame.
constexpr int TopStripIndex(int position) {
  return static_cast<int>(static_cast<unsigned>(position - kLowestPosition) / kSymbolHeight);
}

// The strip index of the bottom visible row.
constexpr int BottomStripIndex(int position) {
  const int d = TopStripIndex(position) + 2;
  return d > kStripLength - 1 ? d - kStripLength : d;
}

// The strip wraps: a position below the lowest comes round again from the top.
constexpr int WrappedPosition(int position) {
  while (position < kLowestPosition) position += kStripPixels;
  return position;
}

// One frame's move by step pixels: the picture slides down, so the strip runs backwards.
constexpr int MovedPosition(int position, int step) { return WrappedPosition(position - step); }

// The move of `frames` frames (0 or more) of `step` pixels, less whole turns of the strip: what
// MovedPosition takes for them. Worked out unsigned, which costs less: a stretch of quiet frames
// asks a few times.
constexpr int PixelsMoved(long long frames, int step) {
  return static_cast<int>(static_cast<unsigned long long>(frames) * static_cast<unsigned>(step) % kStripPixels);
}

// The symbols around reel r's window at a position: [0] bottom row, [1] middle, [2] top, [3] .. [6]
// the symbols above the window in the order in which they come in.
constexpr std::array<int, kWindowSymbols> WindowSymbols(int r, int position) {
  std::array<int, kWindowSymbols> window{};
  const int bottom = BottomStripIndex(position);
  for (int k = 0; k < kWindowSymbols; ++k) window[k] = ReelStrips[r][(bottom - k + kStripLength) % kStripLength];
  return window;
}

// Every reel's window for every top strip index, worked out once when the program is built: the
// frame loop reads the window of every moving reel in every frame.
inline constexpr auto kWindowTable = [] {
  std::array<std::array<std::array<int, kWindowSymbols>, kStripLength>, 3> table{};
  for (int r = 0; r < 3; ++r)
    for (int top = 0; top < kStripLength; ++top)
      table[r][top] = WindowSymbols(r, kLowestPosition + kSymbolHeight * top);
  return table;
}();

constexpr const std::array<int, kWindowSymbols>& WindowAt(int r, int position) {
  return kWindowTable[r][TopStripIndex(position)];
}

}  // namespace reel_window
