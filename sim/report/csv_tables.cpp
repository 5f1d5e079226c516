#include "sim/report/csv_tables.h"

#include <cstdio>

#include "machine/value_names.h"

namespace sim {

std::string RunsCsvHeader() {
  // total_games is the machine's TotalGames: the ordinary games of the run, those outside BIG and REG.
  return "run,seed,games,total_games,big,reg,bet,paid,peak_credits,lowest_credits,credits_at_end,end\n";
}

// The games table's lines are written by the statistics collector as the games are played.
std::string GamesCsvHeader() { return "run,game,kind,bet,paid,credits,roles,bonus\n"; }

std::string RunsCsvLine(const RunFigures& f) {
  char line[256];
  std::snprintf(line, sizeof line, "%lld,%u,%lld,%lld,%lld,%lld,%lld,%lld,%d,%d,%d,%s\n", f.run, f.seed, f.games,
                f.total_games, f.big, f.reg, f.bet, f.paid, f.peak_credits, f.lowest_credits, f.credits_at_end,
                RunEndName(f.end).data());
  return line;
}

}  // namespace sim
