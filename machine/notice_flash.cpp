// The notice flash: a pattern of lit cells played on the reels before a noticed game is paid.
#include <span>
#include <string_view>

#include "machine/machine.h"

namespace {

// One step of a pattern: dim the cells listed in `dim` (or all three reels), light the cells
// listed in `lit` in their order, then wait. Cells are given as digits of their index 3 * reel + row.
struct FlashStep {
  bool dim_all;
  std::string_view dim;
  std::string_view lit;
  uint32_t wait_ms;
};

struct FlashPattern {
  int repetitions;
  std::span<const FlashStep> steps;
};

constexpr bool kDimAll = true;

// Spreads out from the centre cell: 2 x 1.2 s.
constexpr FlashStep kCrossThenCorners[] = {
    {false, "", "4", 300},
    {false, "4", "1357", 300},
    {false, "", "0268", 300},
    {kDimAll, "", "", 300},
};
// A fast flicker: 12 x 100 ms.
constexpr FlashStep kFlicker[] = {
    {false, "", "01567", 50},
    {kDimAll, "", "", 50},
};
// A slower X: 5 x 200 ms.
constexpr FlashStep kCrosses[] = {
    {false, "", "02468", 100},
    {kDimAll, "", "", 100},
};

constexpr FlashPattern kPatterns[] = {
    {2, kCrossThenCorners},
    {12, kFlicker},
    {5, kCrosses},
};

constexpr uint32_t kPauseAfterFlash = 200;

int CellOf(char digit) { return digit - '0'; }

}  // namespace

void SlotMachine::NoticeFlash() {
  int pattern;
  if (state_.Flags.big || state_.Flags.reg) {
    // Pattern 0 only ever plays with a bonus held.
    if (state_.RandomInt(10) > 7)
      pattern = 0;
    else if (state_.RandomInt(10) > 0)
      pattern = 1;
    else
      pattern = 2;
  } else {
    pattern = state_.RandomInt(15) == 0 ? 1 : 2;
  }

  const FlashPattern& flash = kPatterns[pattern];
  for (int rep = 0; rep < flash.repetitions; ++rep) {
    for (const FlashStep& step : flash.steps) {
      if (step.dim_all)
        for (int r = 0; r < 3; ++r) host_.ShowReel(r, kWholeReel, false);
      for (char c : step.dim) host_.ShowReel(CellOf(c) / 3, CellOf(c) % 3, false);
      for (char c : step.lit) host_.ShowReel(CellOf(c) / 3, CellOf(c) % 3, true);
      host_.Pause(step.wait_ms);
    }
  }
  host_.Pause(kPauseAfterFlash);
  ShowReelsLit();
}
