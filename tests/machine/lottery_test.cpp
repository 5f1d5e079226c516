// The role lottery: the roles each game kind draws at every boundary of its ranges, and the
// notice level's three tables.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "machine/lottery.h"
#include "tests/machine/forced_draws.h"

using forced_draws::StateAfter;
using forced_draws::StateDrawing;
using lottery::BonusState;

namespace {

// Flags from names joined by '+': "big+single"; "" for none.
RoleFlags Flags(std::string_view names) {
  RoleFlags f;
  std::stringstream in{std::string(names)};
  std::string name;
  while (std::getline(in, name, '+')) {
    if (name == "big") f.big = true;
    if (name == "reg") f.reg = true;
    if (name == "single") f.single = true;
    if (name == "pay15") f.pay15 = true;
    if (name == "replay") f.replay = true;
    if (name == "pay8") f.pay8 = true;
  }
  return f;
}

std::string Names(const RoleFlags& f) {
  std::string s;
  const auto add = [&s](bool set, const char* name) {
    if (set) s += (s.empty() ? "" : "+") + std::string(name);
  };
  add(f.big, "big"), add(f.reg, "reg"), add(f.single, "single"), add(f.pay15, "pay15");
  add(f.replay, "replay"), add(f.pay8, "pay8");
  return s.empty() ? "none" : s;
}

constexpr BonusState kOrdinary{};
constexpr BonusState kBigOrdinary{true, false, 0};
constexpr BonusState kBigJac{true, false, 8};
constexpr BonusState kRegJac{false, true, 8};
constexpr BonusState kRegNoJac{false, true, 0};

constexpr uint64_t kAnyState = 0x0123456789ABCDEFULL;

struct RoleCase {
  BonusState state;
  const char* held;           // bonus flags held before the lever
  int v;                      // LotteryValue
  std::optional<int> forced;  // the first draw of the game, when there is one
  const char* expected;
  int draws;
};

const RoleCase kRoleCases[] = {
    // Ordinary game, no bonus held.
    {kOrdinary, "", 0, {}, "single", 0},
    {kOrdinary, "", 8, {}, "single", 0},
    {kOrdinary, "", 9, {}, "", 0},
    {kOrdinary, "", 20, {}, "", 0},
    {kOrdinary, "", 31, {}, "", 0},
    {kOrdinary, "", 69, {}, "", 0},
    {kOrdinary, "", 70, {}, "pay15", 0},
    {kOrdinary, "", 75, {}, "pay15", 0},
    {kOrdinary, "", 76, {}, "", 0},
    {kOrdinary, "", 114, {}, "", 0},
    {kOrdinary, "", 115, 0, "", 1},
    {kOrdinary, "", 115, 1, "reg", 1},
    {kOrdinary, "", 115, 2, "reg", 1},
    {kOrdinary, "", 116, {}, "", 0},
    {kOrdinary, "", 119, {}, "", 0},
    {kOrdinary, "", 120, {}, "replay", 0},
    {kOrdinary, "", 149, {}, "replay", 0},
    {kOrdinary, "", 150, {}, "", 0},
    {kOrdinary, "", 199, {}, "", 0},
    {kOrdinary, "", 200, {}, "pay8", 0},
    {kOrdinary, "", 220, {}, "pay8", 0},
    {kOrdinary, "", 221, {}, "", 0},
    {kOrdinary, "", 234, {}, "", 0},
    {kOrdinary, "", 235, {}, "big", 0},
    {kOrdinary, "", 236, {}, "", 0},
    {kOrdinary, "", 239, {}, "", 0},
    // BIG held: the single's range widens to 0 .. 31 and REG cannot be won (no draw at 115).
    {kOrdinary, "big", 0, {}, "big+single", 0},
    {kOrdinary, "big", 9, {}, "big+single", 0},
    {kOrdinary, "big", 20, {}, "big+single", 0},
    {kOrdinary, "big", 31, {}, "big+single", 0},
    {kOrdinary, "big", 32, {}, "big", 0},
    {kOrdinary, "big", 70, {}, "big+pay15", 0},
    {kOrdinary, "big", 115, {}, "big", 0},
    {kOrdinary, "big", 149, {}, "big+replay", 0},
    {kOrdinary, "big", 200, {}, "big+pay8", 0},
    {kOrdinary, "big", 235, {}, "big", 0},
    // REG held: BIG cannot be won; 115 still draws, and a REG won again stays held.
    {kOrdinary, "reg", 8, {}, "reg+single", 0},
    {kOrdinary, "reg", 31, {}, "reg+single", 0},
    {kOrdinary, "reg", 32, {}, "reg", 0},
    {kOrdinary, "reg", 75, {}, "reg+pay15", 0},
    {kOrdinary, "reg", 115, 0, "reg", 1},
    {kOrdinary, "reg", 120, {}, "reg+replay", 0},
    {kOrdinary, "reg", 220, {}, "reg+pay8", 0},
    {kOrdinary, "reg", 235, {}, "reg", 0},
    // JAC games, in BIG and in REG: the JAC win with x = 6 .. 99; the lottery value is ignored.
    {kBigJac, "", 0, 0, "", 1},
    {kBigJac, "", 0, 5, "", 1},
    {kBigJac, "", 0, 6, "replay", 1},
    {kBigJac, "", 235, 99, "replay", 1},
    {kRegJac, "", 120, 5, "", 1},
    {kRegJac, "", 0, 6, "replay", 1},
    // Ordinary games of BIG: exactly one small role.
    {kBigOrdinary, "", 0, 0, "single", 1},
    {kBigOrdinary, "", 0, 1, "pay15", 1},
    {kBigOrdinary, "", 0, 2, "replay", 1},
    {kBigOrdinary, "", 235, 7, "replay", 1},
    {kBigOrdinary, "", 0, 8, "pay8", 1},
    {kBigOrdinary, "", 120, 17, "pay8", 1},
    {kBigOrdinary, "big", 0, 8, "big+pay8", 1},
};

TEST(RoleLottery, DrawsTheRolesOfEveryRangeInEveryGameKind) {
  for (const RoleCase& c : kRoleCases) {
    // Small roles left from the last game must never carry over.
    for (const char* stale : {"", "+single+pay15+replay+pay8"}) {
      const RoleFlags held = Flags(std::string(c.held) + stale);
      const uint64_t start = c.forced ? StateDrawing(*c.forced) : kAnyState;
      RandomGenerator g;
      g.SetState(start);
      const RoleFlags drawn = lottery::DrawRoles(held, c.state, c.v, g);
      const std::string where = "held " + Names(held) + ", v " + std::to_string(c.v) + ", first draw " +
                                (c.forced ? std::to_string(*c.forced) : "-") + ", jac " +
                                std::to_string(c.state.jac_wins_left);
      EXPECT_EQ(Names(drawn), Names(Flags(c.expected))) << where;
      EXPECT_EQ(g.State(), StateAfter(start, c.draws)) << where << ": wrong number of draws";
    }
  }
}

TEST(RoleLottery, NoBlockRunsInAnOrdinaryGameOfRegWithoutJacWins) {
  RandomGenerator g;
  g.SetState(kAnyState);
  const RoleFlags held = Flags("reg+pay8");
  EXPECT_EQ(lottery::DrawRoles(held, kRegNoJac, 0, g), held);
  EXPECT_EQ(g.State(), kAnyState);
}

struct NoticeCase {
  BonusState state;
  const char* flags;
  std::optional<int> forced;
  int expected;
  int draws;
};

const NoticeCase kNoticeCases[] = {
    // A bonus held (or won this game): 4 in 24 for level 3, whatever the small role.
    {kOrdinary, "big", 0, 3, 1},
    {kOrdinary, "big", 3, 3, 1},
    {kOrdinary, "big", 4, 0, 1},
    {kOrdinary, "reg", 23, 0, 1},
    {kOrdinary, "reg+single", 3, 3, 1},
    {kOrdinary, "big+replay", 4, 0, 1},
    // A small role: 15 first, then below 8, then above 21.
    {kOrdinary, "single", 15, 3, 1},
    {kOrdinary, "pay15", 0, 2, 1},
    {kOrdinary, "replay", 7, 2, 1},
    {kOrdinary, "pay8", 8, 0, 1},
    {kOrdinary, "replay", 14, 0, 1},
    {kOrdinary, "replay", 16, 0, 1},
    {kOrdinary, "single", 21, 0, 1},
    {kOrdinary, "pay8", 22, 1, 1},
    {kOrdinary, "pay15", 79, 1, 1},
    // No role: 155 first, then above 275, then below 5.
    {kOrdinary, "", 155, 3, 1},
    {kOrdinary, "", 154, 0, 1},
    {kOrdinary, "", 156, 0, 1},
    {kOrdinary, "", 275, 0, 1},
    {kOrdinary, "", 276, 2, 1},
    {kOrdinary, "", 279, 2, 1},
    {kOrdinary, "", 0, 1, 1},
    {kOrdinary, "", 4, 1, 1},
    {kOrdinary, "", 5, 0, 1},
    // Bonus games draw no notice.
    {kBigOrdinary, "replay", {}, 0, 0},
    {kBigJac, "replay", {}, 0, 0},
    {kRegJac, "", {}, 0, 0},
    {kRegNoJac, "big", {}, 0, 0},
};

TEST(NoticeLevel, FollowsItsThreeTables) {
  for (const NoticeCase& c : kNoticeCases) {
    const uint64_t start = c.forced ? StateDrawing(*c.forced) : kAnyState;
    RandomGenerator g;
    g.SetState(start);
    const std::string where =
        std::string("flags ") + Names(Flags(c.flags)) + ", draw " + (c.forced ? std::to_string(*c.forced) : "-");
    EXPECT_EQ(lottery::DrawNoticeLevel(Flags(c.flags), c.state, g), c.expected) << where;
    EXPECT_EQ(g.State(), StateAfter(start, c.draws)) << where << ": wrong number of draws";
  }
}

}  // namespace
