#pragma once
// The game's pace counted in SymbolTicks, the symbol heights the reels have passed since the
// lever (or since the last stop press): when the stop buttons light and accept presses, and when
// the lever takes the next game.
namespace symbol_ticks {

// The stop buttons light when SymbolTicks reaches this value and accept presses above it; auto
// mode presses them from then on.
constexpr int kStopButtonsReady = 10;
// A press restarts the count from here, so the next press waits six symbol heights.
constexpr int kAfterStopPress = 5;
// The lever takes a game only from this count on.
constexpr int kLeverReady = 13;
// The frame counters stop counting here.
constexpr int kCap = 999;

}  // namespace symbol_ticks
