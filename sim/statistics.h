#pragma once
// What the runs played: games, medals, bonuses, the roles the lottery drew, how runs ended,
// and the slump curves of the first runs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/machine_observer.h"

namespace sim {

// The roles of an ordinary game's lottery, in the lottery table's order.
enum class Role { Big, Reg, Single, Pay15, Replay, Pay8 };
inline constexpr int kRoleCount = 6;
const char* RoleName(Role role);
// The chance of each role per ordinary game with no bonus flag held, as the lottery table gives it.
double RoleChance(Role role);

// One run's medals won or lost after each game, and where its bonuses started.
struct SlumpSeries {
  long long run = 0;
  std::vector<int> net;  // net[g - 1]: credits - 360 after the result of game g
  struct BonusStart {
    long long game;
    bool big;  // else REG
  };
  std::vector<BonusStart> bonuses;
};

struct Statistics {
  long long runs = 0;
  long long games = 0;                 // accepted levers
  std::array<long long, 4> games_by_kind{};  // indexed by GameKind
  long long medals_bet = 0;
  long long medals_paid = 0;
  long long big_count = 0, reg_count = 0;  // bonuses started
  long long jac_ins = 0;
  long long jac_wins = 0;  // JAC games that paid
  // The lottery of ordinary games played with no bonus flag held, and what it drew.
  long long lottery_games = 0;
  std::array<long long, kRoleCount> roles_drawn{};
  std::array<long long, 4> ends{};  // indexed by RunEnd
  uint64_t virtual_ms = 0;         // the machines' own time
  long long refused_presses = 0;   // scripted presses the machine did not take
  std::vector<SlumpSeries> slumps;  // the first runs' curves, in run order

  long long GamesOf(GameKind kind) const { return games_by_kind[static_cast<int>(kind)]; }
  long long RolesDrawn(Role role) const { return roles_drawn[static_cast<int>(role)]; }
  long long Ends(RunEnd reason) const { return ends[static_cast<int>(reason)]; }
  // Adds the statistics of later runs; slump curves are kept up to max_slumps.
  void Merge(const Statistics& later, size_t max_slumps);
};

// Collects one run's statistics from the machine's events.
class StatisticsCollector final : public MachineObserver {
 public:
  StatisticsCollector(Statistics& stats, long long run, bool keep_slump);

  void OnRun(const TForm1& form, uint32_t seed) override;
  void OnLever(const TForm1& form, const LeverEvent& event) override;
  void OnPlan(const TForm1&, const PlanEvent&) override {}
  void OnResult(const TForm1& form, int payout) override;
  void OnBonus(const TForm1& form, BonusTransition what) override;
  void OnEnd(const TForm1& form, RunEnd reason) override;

 private:
  Statistics& stats_;
  SlumpSeries* slump_ = nullptr;
  GameKind kind_ = GameKind::Ordinary;
};

}  // namespace sim
