// The stop control of ordinary games: the candidate lists each situation builds, the draws it
// makes, and what the slides achieve on the real strips.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "machine/reel_window.h"
#include "machine/stop_control.h"

using stop_control::OrdinaryPlan;
using stop_control::StopSituation;

namespace {

using Window = std::array<int, 7>;
using Cells = std::array<int, 3>;  // a reel at rest: bottom, middle, top

RoleFlags Flags(bool big, bool reg, bool single, bool pay15, bool replay, bool pay8) {
  return {big, reg, single, pay15, replay, pay8};
}
const RoleFlags kNoRole{};
const RoleFlags kBig = Flags(true, false, false, false, false, false);
const RoleFlags kReg = Flags(false, true, false, false, false, false);
const RoleFlags kSingle = Flags(false, false, true, false, false, false);
const RoleFlags kReplay = Flags(false, false, false, false, true, false);
const RoleFlags kPay8 = Flags(false, false, false, false, false, true);
const RoleFlags kBigSingle = Flags(true, false, true, false, false, false);
const RoleFlags kBigReplay = Flags(true, false, false, false, true, false);

// How the call set the slide last.
enum class Ending { Pick, RandomSlide, BeyondReach };

struct PlanCase {
  const char* name;
  int reel;
  Window w;
  std::array<std::optional<Cells>, 3> rest;  // the other reels at rest
  RoleFlags flags;
  std::vector<int> candidates;
  int draws;
  Ending ending;
};

StopSituation SituationOf(const PlanCase& c) {
  StopSituation s;
  s.window = c.w;
  for (int q = 0; q < 3; ++q) {
    s.rests[q] = c.rest[q].has_value();
    if (c.rest[q]) s.rest_cells[q] = *c.rest[q];
  }
  s.flags = c.flags;
  return s;
}

constexpr uint64_t kStart = 0x5DEECE66D1234567ULL;
const std::nullopt_t _ = std::nullopt;

// clang-format off
const PlanCase kPlanCases[] = {
    // The worked example: left reel first, windows (0,3,1) (3,1,5) (1,5,2) (5,2,4) (2,4,0).
    {"left first, BIG", 0, {0, 3, 1, 5, 2, 4, 0}, {_, _, _}, kBig, {4}, 1, Ending::Pick},
    {"left first, BIG and replay", 0, {0, 3, 1, 5, 2, 4, 0}, {_, _, _}, kBigReplay, {4, 2, 3, 4}, 2, Ending::Pick},
    {"left first, single", 0, {0, 3, 1, 5, 2, 4, 0}, {_, _, _}, kSingle, {0, 1}, 1, Ending::Pick},
    {"left first, no role", 0, {0, 3, 1, 5, 2, 4, 0}, {_, _, _}, kNoRole, {2, 3, 4}, 1, Ending::Pick},
    {"left first, BIG and single", 0, {0, 3, 1, 5, 2, 4, 0}, {_, _, _}, kBigSingle, {0, 0, 1}, 2, Ending::Pick},
    // Left reel last, no role: 0 .. 2 hold the single, 3 completes three replays on LineTop, 4 three
    // 8-medal symbols on LineDiagDown: nothing is left and the reel slides on.
    {"left last, slide of nine", 0, {5, 1, 3, 0, 5, 2, 5}, {_, Cells{3, 5, 2}, Cells{5, 3, 2}}, kNoRole, {}, 0,
     Ending::BeyondReach},
    // Step 2.1 finds slide 0 (single in the window, BIG on LineCenter with the centre reel), so
    // 2.2 and 2.3 add nothing; the single step finds no line and picks again from [0].
    {"left after centre, BIG and single", 0, {3, 0, 5, 2, 5, 1, 2}, {_, Cells{4, 0, 3}, _}, kBigSingle, {0}, 2,
     Ending::Pick},
    // Step 2.2: no window with the single holds BIG, so every window holding BIG counts.
    {"left first, BIG and single, step 2.2", 0, {3, 5, 2, 0, 5, 2, 4}, {_, _, _}, kBigSingle, {1, 2, 3, 0}, 2,
     Ending::Pick},
    // Step 2.3: the centre reel shows no BIG, so the windows with the single are taken as they are.
    {"left after centre, BIG and single, step 2.3", 0, {3, 5, 2, 0, 5, 2, 4}, {_, Cells{5, 5, 5}, _}, kBigSingle,
     {0}, 2, Ending::Pick},
    // The small step keeps windows with the single out, even when they hold the role.
    {"left first, replay, single filter", 0, {2, 3, 5, 2, 0, 5, 2}, {_, _, _}, kReplay, {2, 3, 4}, 1, Ending::Pick},
    // The right reel at rest: the bonus rule wants a bonus symbol, either one, on the right reel.
    {"left after right, BIG", 0, {4, 0, 5, 2, 5, 3, 2}, {_, _, Cells{1, 0, 0}}, kBig, {0, 1, 1}, 1, Ending::Pick},
    // Left last, BIG held: LineCenter BIG BIG REG pays nothing but is a bonus candidate.
    {"left last, BIG, mixed line", 0, {4, 0, 5, 2, 5, 3, 2}, {_, Cells{5, 0, 4}, Cells{5, 1, 4}}, kBig, {0}, 1,
     Ending::Pick},
    // Left last with the single drawn and no single on the other reels: the role is lost and the
    // fallback keeps the single off the left reel and every line open.
    {"left last, single lost", 0, {4, 3, 5, 2, 5, 4, 0}, {_, Cells{5, 4, 2}, Cells{4, 5, 2}}, kSingle, {2, 4}, 1,
     Ending::Pick},
    // Centre reel first with no role: a random slide of 0 .. 2.
    {"centre first, no role", 1, {3, 4, 2, 5, 3, 4, 2}, {_, _, _}, kNoRole, {}, 1, Ending::RandomSlide},
    // The centre reel has no single filter.
    {"centre first, single", 1, {5, 3, 4, 2, 5, 3, 4}, {_, _, _}, kSingle, {0, 1, 3, 4}, 1, Ending::Pick},
    {"centre after left, replay", 1, {3, 4, 2, 5, 3, 4, 2}, {Cells{2, 5, 2}, _, _}, kReplay, {0, 1, 1, 2, 4}, 1,
     Ending::Pick},
    {"centre after left, replay not in line", 1, {3, 4, 2, 5, 3, 4, 2}, {Cells{5, 5, 5}, _, _}, kReplay, {}, 1,
     Ending::RandomSlide},
    // Centre after the right reel: the bonus rule, then the small role, in one list.
    {"centre after right, BIG and replay", 1, {3, 0, 2, 5, 3, 1, 2}, {_, _, Cells{1, 2, 5}}, kBigReplay,
     {0, 1, 1}, 2, Ending::Pick},
    // Centre last, no role: only slides that complete no line.
    {"centre last, no role", 1, {3, 4, 2, 5, 3, 4, 2}, {Cells{5, 2, 4}, _, Cells{3, 2, 4}}, kNoRole, {0, 2, 4}, 1,
     Ending::Pick},
    // Centre last, no role: REG on the left and BIG on the right of LineCenter; a REG in the
    // centre would line up two REGs with a bonus symbol on the right, so slides 0 and 3 are refused.
    {"centre last, no role, bonus pair", 1, {3, 1, 2, 0, 1, 4, 5}, {Cells{4, 1, 3}, _, Cells{2, 0, 5}}, kNoRole,
     {1, 2, 4}, 1, Ending::Pick},
    // Right reel last, no role: two BIGs on LineCenter refuse either bonus symbol on the right.
    {"right last, no role, bonus pair", 2, {5, 1, 3, 0, 4, 2, 5}, {Cells{4, 0, 3}, Cells{3, 0, 5}, _}, kNoRole,
     {1, 3, 4}, 1, Ending::Pick},
    // Right reel first, a bonus held: windows with BIG and windows with REG, a window with both twice.
    {"right first, BIG", 2, {5, 0, 1, 4, 3, 2, 5}, {_, _, _}, kBig, {0, 0, 1, 1, 2}, 1, Ending::Pick},
    {"right first, REG", 2, {5, 0, 1, 4, 3, 2, 5}, {_, _, _}, kReg, {0, 0, 1, 1, 2}, 1, Ending::Pick},
    {"right first, BIG and replay", 2, {5, 0, 1, 4, 3, 2, 5}, {_, _, _}, kBigReplay, {0, 0, 1, 1, 2, 3, 4}, 2,
     Ending::Pick},
    {"right first, no role", 2, {5, 0, 1, 4, 3, 2, 5}, {_, _, _}, kNoRole, {}, 1, Ending::RandomSlide},
    // Right after the left or centre reel, BIG held and no small role: a slide that completes BIG
    // is entered twice, one with REG on the right once.
    {"right after left, BIG doubled", 2, {3, 0, 1, 4, 5, 2, 3}, {Cells{2, 0, 5}, _, _}, kBig, {0, 1, 0}, 2,
     Ending::Pick},
    {"right after centre, BIG doubled", 2, {3, 0, 1, 4, 5, 2, 3}, {_, Cells{2, 0, 5}, _}, kBig, {0, 0, 1, 1, 2, 0, 1}, 2,
     Ending::Pick},
    // With a small role the target step looks for the small role instead.
    {"right after left, BIG and replay", 2, {3, 0, 1, 4, 5, 2, 3}, {Cells{2, 0, 5}, _, _}, kBigReplay, {0, 1, 3}, 2,
     Ending::Pick},
    {"right after left, nothing lines up", 2, {3, 4, 3, 4, 5, 2, 3}, {Cells{2, 0, 5}, _, _}, kBig, {}, 1,
     Ending::RandomSlide},
    // Right reel last, BIG held, no small role.
    {"right last, BIG doubled", 2, {3, 0, 1, 4, 5, 2, 3}, {Cells{2, 0, 5}, Cells{4, 0, 3}, _}, kBig, {0, 1, 0}, 2,
     Ending::Pick},
    // Right reel last, 8-medal role: every line of three 5s.
    {"right last, pay8", 2, {5, 3, 5, 4, 2, 3, 5}, {Cells{5, 2, 5}, Cells{5, 5, 4}, _}, kPay8, {0, 0, 0, 2, 2, 4}, 1,
     Ending::Pick},
    // Right reel last, no role: the guard refuses every slide that completes three 5s.
    {"right last, no role", 2, {5, 3, 5, 4, 2, 3, 5}, {Cells{5, 2, 5}, Cells{5, 5, 4}, _}, kNoRole, {1, 3}, 1,
     Ending::Pick},
};
// clang-format on

TEST(OrdinaryStop, BuildsTheCandidateListOfEverySituation) {
  for (const PlanCase& c : kPlanCases) {
    RandomGenerator g;
    g.SetState(kStart);
    const OrdinaryPlan plan = stop_control::PlanOrdinary(c.reel, SituationOf(c), g);
    const std::vector<int> candidates(plan.candidates.begin(), plan.candidates.end());
    EXPECT_EQ(candidates, c.candidates) << c.name;

    // The last draw decides: the pick from the whole list, or the random slide.
    RandomGenerator expected;
    expected.SetState(kStart);
    for (int i = 0; i + 1 < c.draws; ++i) expected.RandomInt(1);
    int slide = stop_control::kSlideBeyondReach;
    if (c.ending == Ending::Pick) slide = c.candidates[expected.RandomInt(static_cast<int>(c.candidates.size()))];
    if (c.ending == Ending::RandomSlide) slide = expected.RandomInt(3);
    EXPECT_EQ(plan.slide, slide) << c.name;
    EXPECT_EQ(g.State(), expected.State()) << c.name << ": wrong number of draws";
  }
}

TEST(OrdinaryStop, EveryPickDrawsEvenFromOneCandidate) {
  // BIG alone on the worked example: the list is [4], and picking from it still draws once.
  for (uint64_t start : {0ULL, 1ULL, 0xFFFFFFFFFFFFFFFFULL}) {
    RandomGenerator g;
    g.SetState(start);
    StopSituation s;
    s.window = {0, 3, 1, 5, 2, 4, 0};
    s.flags = kBig;
    EXPECT_EQ(stop_control::PlanOrdinary(0, s, g).slide, 4);
    RandomGenerator once;
    once.SetState(start);
    once.RandomInt(1);
    EXPECT_EQ(g.State(), once.State());
  }
}

TEST(OrdinaryStop, RandomSlideNeverReachesThreeOrFour) {
  StopSituation s;
  s.window = {3, 4, 2, 5, 3, 4, 2};
  std::array<int, 5> seen{};
  for (uint64_t start = 0; start < 300; ++start) {
    RandomGenerator g;
    g.SetState(start * 0x9E3779B97F4A7C15ULL);
    const int slide = stop_control::PlanOrdinary(1, s, g).slide;
    ASSERT_GE(slide, 0);
    ASSERT_LE(slide, 2);
    ++seen[slide];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

// The three plans of a recorded game (seed 42, stopped right, left, centre, no role drawn), with
// the generator state each one started from.
TEST(OrdinaryStop, ReplaysARecordedGame) {
  struct Recorded {
    int reel;
    uint64_t state;
    Window w;
    std::array<std::optional<Cells>, 3> rest;
    int slide;
  };
  const Recorded plans[] = {
      {2, 0x93c37fc769e48144ULL, {5, 3, 2, 4, 5, 3, 2}, {_, _, _}, 2},
      {0, 0x34a65b91b5facc80ULL, {1, 2, 5, 0, 3, 1, 4}, {_, _, Cells{2, 4, 5}}, 1},
      {1, 0x29a9fbd0340fdf54ULL, {3, 5, 2, 4, 3, 5, 2}, {Cells{2, 5, 0}, _, Cells{2, 4, 5}}, 4},
  };
  for (const Recorded& r : plans) {
    RandomGenerator g;
    g.SetState(r.state);
    const PlanCase c{"recorded", r.reel, r.w, r.rest, kNoRole, {}, 0, Ending::Pick};
    EXPECT_EQ(stop_control::PlanOrdinary(r.reel, SituationOf(c), g).slide, r.slide) << "reel " << r.reel;
  }
}

// ---- What the slides achieve on the real strips ----

// The cells (bottom, middle, top) of reel r at rest after sliding `slide` symbols from `position`.
Cells RestingCells(int r, int position, int slide) {
  const int rest = reel_window::MovedPosition(position, slide * kSymbolHeight);
  const Window w = reel_window::WindowSymbols(r, rest);
  return {w[0], w[1], w[2]};
}

bool FlagOf(const RoleFlags& f, int code) {
  switch (code) {
    case SymBig: return f.big;
    case SymReg: return f.reg;
    case SymReplay: return f.replay;
    case SymPay15: return f.pay15;
    case SymPay8: return f.pay8;
    default: return f.single;
  }
}

// Rows of the five lines on reels 0, 1, 2: 0 bottom, 1 middle, 2 top.
constexpr std::array<Cells, 5> kLines{{{2, 2, 2}, {2, 1, 0}, {1, 1, 1}, {0, 1, 2}, {0, 0, 0}}};

// Plays the three stops of many games with random positions, stop orders and flags. With no role
// drawn the last reel completes no line, except by the left reel's slide of nine, which never lines
// up a bonus symbol. With roles drawn, a completed line is a drawn role, except when the left reel
// stops last with a bonus and the single: its steps 2.2 and 2.3 place the single without looking at
// the other lines.
TEST(OrdinaryStop, LastReelCompletesOnlyDrawnLinesOnTheRealStrips) {
  const RoleFlags kFlagSets[] = {kNoRole,    kNoRole,
                                 kNoRole,    kNoRole,
                                 kSingle,    kReplay,
                                 kPay8,      Flags(false, false, false, true, false, false),
                                 kBig,       kReg,
                                 kBigSingle, Flags(false, true, true, false, false, false),
                                 kBigReplay, Flags(false, true, false, false, false, true)};
  std::mt19937 random_source(20261216);
  RandomGenerator g;
  g.Seed(7);
  int slides_beyond_reach = 0, games_without_role = 0;
  for (int game = 0; game < 40000; ++game) {
    std::array<int, 3> order{0, 1, 2};
    std::shuffle(order.begin(), order.end(), random_source);
    const RoleFlags flags = kFlagSets[random_source() % std::size(kFlagSets)];
    std::array<int, 3> position{};
    for (int& p : position) p = kSymbolHeight * (1 + static_cast<int>(random_source() % kStripLength));

    StopSituation s;
    s.flags = flags;
    std::array<Cells, 3> cells{};
    int slide = 0;
    for (int r : order) {
      s.window = reel_window::WindowSymbols(r, position[r]);
      slide = stop_control::PlanOrdinary(r, s, g).slide;
      ASSERT_TRUE((slide >= 0 && slide <= 4) || (slide == 9 && r == 0 && r == order[2])) << "reel " << r;
      cells[r] = RestingCells(r, position[r], slide);
      s.rests[r] = true;
      s.rest_cells[r] = cells[r];
    }
    const bool no_role = flags == kNoRole;
    const bool beyond_reach = slide == stop_control::kSlideBeyondReach;
    const bool single_placed_blind = order[2] == 0 && flags.single && (flags.big || flags.reg);
    games_without_role += no_role;
    slides_beyond_reach += beyond_reach;
    const std::string where =
        "game " + std::to_string(game) + ", last reel " + std::to_string(order[2]) + " slid " + std::to_string(slide);
    for (const Cells& line : kLines) {
      const int left = cells[0][line[0]], centre = cells[1][line[1]], right = cells[2][line[2]];
      if (left != centre || centre != right) continue;
      if (beyond_reach) {
        EXPECT_FALSE(IsBonusSymbol(left)) << where;
      } else if (no_role) {
        ADD_FAILURE() << where << ": three of " << left << " with no role drawn";
      } else if (!single_placed_blind) {
        EXPECT_TRUE(FlagOf(flags, left)) << where << ": three of " << left << " not drawn";
      }
    }
    // The single shows on the left reel only when drawn, or after the slide beyond reach.
    const bool single_on_left = cells[0][0] == SymSingle || cells[0][1] == SymSingle || cells[0][2] == SymSingle;
    if (single_on_left && !beyond_reach) {
      EXPECT_TRUE(flags.single) << where;
    }
  }
  EXPECT_GT(games_without_role, 5000);
  EXPECT_GT(slides_beyond_reach, 0);
}

}  // namespace
