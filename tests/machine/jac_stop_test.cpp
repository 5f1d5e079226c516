// The stop control of JAC games: the shortest slide to the JAC win, the shortest slide away from
// it for the last reel, and a random 0 or 1 otherwise.
#include <gtest/gtest.h>

#include <string>

#include "machine/reel_window.h"
#include "machine/stop_control.h"

namespace {

using Window = std::array<int, 7>;

constexpr uint64_t kStart = 0x0DDC0FFEE0DDF00DULL;

struct JacCase {
  const char* name;
  Window w;
  bool last_reel;
  bool jac_win;
  int slide;
};

const JacCase kJacCases[] = {
    {"win, replay already in the middle row", {5, 2, 4, 3, 2, 5, 4}, false, true, 0},
    {"win, replay comes in third", {2, 5, 4, 3, 2, 5, 4}, true, true, 3},
    {"win, replay only at the far end", {2, 5, 4, 3, 0, 2, 4}, false, true, 4},
    {"win, replay in neither middle row", {2, 5, 4, 3, 0, 5, 2}, true, true, 0},
    {"no win, last, replay in the middle row", {5, 2, 4, 3, 2, 5, 4}, true, false, 1},
    {"no win, last, middle row clear", {2, 5, 2, 3, 2, 5, 4}, true, false, 0},
    {"no win, last, only replays", {2, 2, 2, 2, 2, 2, 2}, true, false, 0},
};

TEST(JacStop, TakesTheShortestSlide) {
  for (const JacCase& c : kJacCases) {
    RandomGenerator g;
    g.SetState(kStart);
    EXPECT_EQ(stop_control::PlanJac(c.w, c.last_reel, c.jac_win, g), c.slide) << c.name;
    EXPECT_EQ(g.State(), kStart) << c.name << ": no draw expected";
  }
}

TEST(JacStop, ReelsBeforeTheLastSlideZeroOrOneAtRandom) {
  // Even with a replay right in the middle row: the window is not looked at.
  const Window w{5, 2, 4, 3, 2, 5, 4};
  std::array<int, 2> seen{};
  for (uint64_t start = 1; start <= 64; ++start) {
    RandomGenerator g, expected;
    g.SetState(start * 0x9E3779B97F4A7C15ULL);
    expected.SetState(start * 0x9E3779B97F4A7C15ULL);
    const int slide = stop_control::PlanJac(w, false, false, g);
    EXPECT_EQ(slide, expected.RandomInt(2));
    EXPECT_EQ(g.State(), expected.State());
    ++seen[slide];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

// On the real strips the JAC win is always within reach, except on the left reel planned at 144
// or 720; and no strip holds two replays in a row, so the last reel never needs more than 1.
TEST(JacStop, ReachOnTheRealStrips) {
  for (int r = 0; r < 3; ++r) {
    for (int position = 48; position <= 1008; position += kSymbolHeight) {
      const std::string where = "reel " + std::to_string(r) + " at " + std::to_string(position);
      const Window w = reel_window::WindowSymbols(r, position);
      RandomGenerator g;
      const int win_slide = stop_control::PlanJac(w, false, true, g);
      const bool lost = r == 0 && (position == 144 || position == 720);
      EXPECT_EQ(w[win_slide + 1] == SymReplay, !lost) << where;
      if (lost) {
        EXPECT_EQ(win_slide, 0) << where;
      }
      const int clear_slide = stop_control::PlanJac(w, true, false, g);
      EXPECT_LE(clear_slide, 1) << where;
      EXPECT_NE(w[clear_slide + 1], SymReplay) << where;
    }
  }
}

}  // namespace
