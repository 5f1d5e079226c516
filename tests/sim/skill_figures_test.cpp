// Where skill pays: the roles each player lines up of those drawn, how long a won bonus waits to
// be lined up, and the players side by side in one table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "machine/symbols.h"
#include "sim/report/player_comparison.h"
#include "sim/figures/statistics.h"
#include "tests/sim/sim_program.h"

namespace {

// A snapshot whose reels rest with `code` on the centre line and nothing else lined up.
MachineSnapshot ShowingOnCentreLine(int code) {
  MachineSnapshot m;
  for (int r = 0; r < 3; ++r) m.ReelWindow[r] = {SymPay8, code, SymReplay, 0, 0, 0, 0};
  m.ReelWindow[1][0] = SymPay15;  // no bottom line
  m.ReelWindow[2][2] = SymPay15;  // no top line
  return m;
}

TEST(SkillFigures, CountRolesLinedUpAndTheGamesAWonBonusWaits) {
  sim::Statistics stats;
  sim::StatisticsCollector collector(stats, 1, false);
  MachineSnapshot m;
  collector.OnRun(m, 1);
  const auto game = [&](RoleFlags flags, RoleFlags held, const MachineSnapshot& after) {
    MachineSnapshot lever;
    lever.flags = flags;
    collector.OnLever(lever, {GameKind::Ordinary, 3, 0, 0, held});
    collector.OnResult(after, 0);
  };
  RoleFlags big_won, big_held_pay8, pay15;
  big_won.big = true;
  big_held_pay8.big = big_held_pay8.pay8 = true;
  pay15.pay15 = true;
  game(pay15, {}, ShowingOnCentreLine(SymPay8));               // the 15 drawn, an 8 shown: missed
  game(big_won, {}, ShowingOnCentreLine(SymSingle));           // the BIG won, not lined up
  game(big_held_pay8, big_won, ShowingOnCentreLine(SymPay8));  // held; the 8 lined up
  game(big_won, big_won, ShowingOnCentreLine(SymBig));         // lined up two games after it was won
  collector.OnBonus(m, BonusTransition::BigStart);

  const sim::SkillFigures& k = stats.skill;
  EXPECT_EQ(k.Drawn(sim::SmallRole::Pay15), 1);
  EXPECT_EQ(k.LinedUp(sim::SmallRole::Pay15), 0);
  EXPECT_EQ(k.Drawn(sim::SmallRole::Pay8), 1);
  EXPECT_EQ(k.LinedUp(sim::SmallRole::Pay8), 1);
  EXPECT_EQ(k.Drawn(sim::SmallRole::Single), 0) << "a cherry shown without its role is not a capture";
  EXPECT_EQ(k.big_lined_up, 1);
  EXPECT_EQ(k.big_delay_games, 2);
  EXPECT_EQ(k.BigDelay(), 2.0);
  EXPECT_FALSE(k.RegDelay()) << "no REG: no mean";
}

TEST(SkillFigures, AllPlayersInOneTableAsTextJsonAndPlot) {
  const std::string dir = testing::TempDir() + "skill_table";
  std::filesystem::create_directories(dir);
  const std::string plot = dir + "/skill.svg";
  const auto text = sim_testing::Sim({"--player", "all", "--games", "1500", "--threads", "2", "--skill-plot", plot});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  for (const char* player : {"\nauto ", "\ncasual ", "\nrandom ", "\nexpert ", "\nperfect "})
    EXPECT_NE(text.out.find(player), std::string::npos) << player << " in\n" << text.out;
  EXPECT_NE(text.out.find("payout rate: medals paid / medals bet"), std::string::npos) << text.out;
  std::ifstream svg_file(plot);
  std::stringstream svg;
  svg << svg_file.rdbuf();
  for (const char* panel : {"payout rate (95% interval)", "single lined up", "pay15 lined up", "replay lined up",
                            "pay8 lined up", "JAC wins of those drawn", "BIG line-up delay", "REG line-up delay"})
    EXPECT_NE(svg.str().find(panel), std::string::npos) << panel;
  EXPECT_EQ(svg.str().find("nan"), std::string::npos);

  const auto json = sim_testing::Sim({"--player", "all", "--games", "1500", "--threads", "2", "--json"});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\"players\":[{", 0), 0u) << json.out.substr(0, 80);
  for (const char* player : {"\"player\":\"auto\"", "\"player\":\"casual\"", "\"player\":\"random\"",
                             "\"player\":\"expert\"", "\"player\":\"perfect\""})
    EXPECT_NE(json.out.find(player), std::string::npos) << player;
  EXPECT_NE(json.out.find("\"run_seeds\":{\"first\":1,"), std::string::npos);
}

}  // namespace
