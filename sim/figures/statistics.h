#pragma once
// What the runs played: games, medals, bonuses, the roles the lottery drew, how runs ended,
// and the slump curves of the first runs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine_observer.h"
#include "sim/figures/confidence.h"
#include "sim/figures/run_figures.h"

namespace sim {

// The roles of an ordinary game's lottery, in the lottery table's order.
enum class Role { Big, Reg, Single, Pay15, Replay, Pay8 };
inline constexpr int kRoleCount = 6;
const char* RoleName(Role role);
// The chance of each role per ordinary game with no bonus flag held, as the lottery table gives it.
double RoleChance(Role role);

// The small roles of an ordinary game, whose lining up is up to the player.
enum class SmallRole { Single, Pay15, Replay, Pay8 };
inline constexpr int kSmallRoleCount = 4;
const char* SmallRoleName(SmallRole role);

// Where skill pays: what the player lined up of what the lottery drew.
struct SkillFigures {
  // Ordinary games outside bonuses that drew each small role, and those that lined it up (the
  // cherry shown on the left reel; three 15s, replays or 8s on a line).
  std::array<long long, kSmallRoleCount> drawn{}, lined_up{};
  // Bonuses lined up, with the ordinary games each bonus flag was held after the game that won
  // it (0: lined up in that very game).
  long long big_lined_up = 0, big_delay_games = 0;
  long long reg_lined_up = 0, reg_delay_games = 0;
  // JAC games that drew the JAC win (JAC games that won are jac_wins).
  long long jac_wins_drawn = 0;
  // Replays won outside a BIG: each starts a game without a bet.
  long long replays = 0;

  long long Drawn(SmallRole role) const { return drawn[static_cast<int>(role)]; }
  long long LinedUp(SmallRole role) const { return lined_up[static_cast<int>(role)]; }
  // The shares and means the summaries show; nullopt when nothing was counted.
  std::optional<double> LinedUpShare(SmallRole role) const { return Share(LinedUp(role), Drawn(role)); }
  std::optional<double> BigDelay() const { return Share(big_delay_games, big_lined_up); }
  std::optional<double> RegDelay() const { return Share(reg_delay_games, reg_lined_up); }
  std::optional<double> JacHitShare(long long jac_wins) const { return Share(jac_wins, jac_wins_drawn); }
  static std::optional<double> Share(long long part, long long whole) {
    if (whole <= 0) return std::nullopt;
    return static_cast<double>(part) / static_cast<double>(whole);
  }
  void Merge(const SkillFigures& later);
};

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

// The windows of games over which the type tests of pachislot machines measure the payout rate,
// with the limits the rules of 2004 on set for them: a window pays less than upper_percent of
// what it bets and, over the longest window, at least lower_percent (0: no lower limit).
struct TypeTestWindow {
  int games;
  int upper_percent;
  int lower_percent;
};
inline constexpr TypeTestWindow kTypeTestWindows[] = {{400, 300, 0}, {6000, 150, 0}, {17500, 120, 55}};
inline constexpr int kTypeTestWindowCount = 3;

// The payout rates of whole windows of one length, played one after another from a run's start
// (a run's last, unfinished window is left out): each window's rate in thousandths, rounded down,
// and how many broke each limit.
struct WindowFigures {
  long long windows = 0;
  long long over = 0;   // paid at least the upper limit
  long long under = 0;  // paid less than the lower limit
  Histogram rates;      // per mille of medals paid / medals bet; a window betting nothing counts as paying 0
  // Where a run counts its windows' rates, so that a game allocates nothing; Merge moves them into
  // rates. Rates of 4 and more are rare enough to cost an allocation.
  std::array<long long, 4000> short_rates{};
  void Count(const TypeTestWindow& window, long long bet, long long paid);
  void Merge(const WindowFigures& later);
};

// A window's rate in thousandths, rounded down (0 when it bet nothing).
long long WindowRatePerMille(long long bet, long long paid);

struct Statistics {
  long long runs = 0;
  // The numbers of the first and last runs played (0 when none): what a shard's label promises.
  long long first_run = 0, last_run = 0;
  long long games = 0;                       // accepted levers
  std::array<long long, 4> games_by_kind{};  // indexed by GameKind
  long long medals_bet = 0;
  long long medals_paid = 0;
  long long big_count = 0, reg_count = 0;  // bonuses started
  long long jac_ins = 0;
  long long jac_wins = 0;  // JAC games that paid
  SkillFigures skill;
  // The lottery of ordinary games played with no bonus flag held, and what it drew.
  long long lottery_games = 0;
  std::array<long long, kRoleCount> roles_drawn{};
  std::array<long long, 4> ends{};  // indexed by RunEnd
  uint64_t virtual_ms = 0;          // the machines' own time
  long long refused_presses = 0;    // scripted presses the machine did not take
  long long total_games = 0;        // the machines' own TotalGames at the ends of the runs
  // One sample per run, for the margins of error: medals bet and paid, and ordinary games with
  // the BIGs and REGs they started.
  RatioSample payout_sample, big_sample, reg_sample;
  // Runs that ended by themselves (not cut off by the game limit): medals at the end, games.
  Histogram medals_at_end, run_lengths;
  // Ordinary games up to each bonus start, counted from the run's start or the last bonus's end
  // (the game that lined the bonus up included); first_bonus: those from the run's start.
  Histogram bonus_intervals, first_bonus;
  // A run counts its bonus intervals here, so that a game allocates nothing; Merge moves them
  // into bonus_intervals. The lottery makes a longer wait about once in a million bonuses.
  std::array<long long, 2048> short_bonus_intervals{};
  void CountBonusInterval(long long wait);
  // The payout rate over each of kTypeTestWindows.
  std::array<WindowFigures, kTypeTestWindowCount> windows;
  // Each run's longest drought: the most ordinary games in a row that started no bonus (the game
  // that lines a bonus up ends a drought and is not part of it).
  Histogram longest_droughts;
  // The run that the game limit cut off, reported apart.
  std::optional<RunFigures> cut_run;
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
  // figures: where the run's own figures go; games_csv: where its lines of the games table go
  // (nullptr: none).
  StatisticsCollector(Statistics& stats, long long run, bool keep_slump, RunFigures* figures = nullptr,
                      std::string* games_csv = nullptr);

  void OnRun(const MachineSnapshot& machine, uint32_t seed) override;
  void OnLever(const MachineSnapshot& machine, const LeverEvent& event) override;
  bool WantsPlans() const override { return false; }
  void OnResult(const MachineSnapshot& machine, int payout) override;
  void OnBonus(const MachineSnapshot& machine, BonusTransition what) override;
  void OnEnd(const MachineSnapshot& machine, RunEnd reason) override;

 private:
  void SeeCredits(int credits);
  void AppendGameLine(const MachineSnapshot& machine, int payout);
  // Closes the windows that this game's result completes.
  void CountWindows(int payout);

  Statistics& stats_;
  SlumpSeries* slump_ = nullptr;
  GameKind kind_ = GameKind::Ordinary;
  RunFigures own_figures_;
  RunFigures& figures_;
  std::string* games_csv_;
  long long ordinary_since_bonus_ = 0;
  long long drought_ = 0, longest_drought_ = 0;
  // The windows being played: games, medals bet and paid so far.
  struct OpenWindow {
    long long games = 0, bet = 0, paid = 0;
  };
  std::array<OpenWindow, kTypeTestWindowCount> open_windows_{};
  bool had_bonus_ = false;
  long long first_bonus_ = 0;

  // The game in play: its flags at the lever, and where each bonus flag held was won.
  RoleFlags flags_;
  long long big_won_at_ = -1, reg_won_at_ = -1;  // ordinary games of the run then; -1: none held
  void CountSkill(const MachineSnapshot& machine);

  // This game's lever and bonus start, for its line of the games table.
  int bet_ = 0;
  RoleFlags drawn_;
  const char* bonus_started_ = "";
};

}  // namespace sim
