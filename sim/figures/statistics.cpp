/*
 * Gathers the figures of simulated runs from the events a machine reports. For each run a
 * StatisticsCollector takes OnRun first, then for each game OnLever followed by OnResult, with
 * OnBonus between or after them, and OnEnd last. OnLever stores the game's kind and flags, which
 * OnResult relies on to sort the payout and judge the reels. Counts go straight into the shared
 * Statistics, while the run's own totals build up in figures_ and enter the samples and histograms
 * at the end. Statistics::Merge then joins separately gathered parts.
 */
#include "sim/figures/statistics.h"

#include <algorithm>

#include "machine/lottery.h"
#include "machine/medals.h"
#include "machine/pay_lines.h"
#include "machine/symbols.h"
#include "sim/figures/checked_sum.h"
#include "machine/value_names.h"

namespace sim {

const char* RoleName(Role role) {
  static constexpr const char* kNames[kRoleCount] = {"big", "reg", "single", "pay15", "replay", "pay8"};
  return kNames[static_cast<int>(role)];
}

const char* SmallRoleName(SmallRole role) {
  static constexpr const char* kNames[kSmallRoleCount] = {"single", "pay15", "replay", "pay8"};
  return kNames[static_cast<int>(role)];
}

void SkillFigures::Merge(const SkillFigures& later) {
  for (int i = 0; i < kSmallRoleCount; ++i) {
    AddChecked(drawn[i], later.drawn[i]);
    AddChecked(lined_up[i], later.lined_up[i]);
  }
  AddChecked(big_lined_up, later.big_lined_up);
  AddChecked(big_delay_games, later.big_delay_games);
  AddChecked(reg_lined_up, later.reg_lined_up);
  AddChecked(reg_delay_games, later.reg_delay_games);
  AddChecked(jac_wins_drawn, later.jac_wins_drawn);
  AddChecked(replays, later.replays);
}

double RoleChance(Role role) {
  constexpr double kValues = lottery::kLotteryValues;
  switch (role) {
    // The REG: one lottery value of them all, then two draws in three.
    case Role::Big: return 1.0 / kValues;
    case Role::Reg: return 2.0 / (3 * kValues);
    case Role::Single: return 9.0 / kValues;
    case Role::Pay15: return 6.0 / kValues;
    case Role::Replay: return 30.0 / kValues;
    case Role::Pay8: return 21.0 / kValues;
  }
  // Reached only by a value that is none of the enumerators.
  return 0;
}

// The division drops the fraction: 1000 paid for 1200 bet gives 833. A bet of zero gives 0 rather
// than a division by zero.
long long WindowRatePerMille(long long bet, long long paid) { return bet > 0 ? 1000 * paid / bet : 0; }

void WindowFigures::Count(const TypeTestWindow& window, long long bet, long long paid) {
  windows += 1;
  // paid / bet >= upper / 100, and paid / bet < lower / 100, in whole numbers.
  if (100 * paid >= window.upper_percent * bet) over += 1;
  if (100 * paid < window.lower_percent * bet) under += 1;
  const long long rate = WindowRatePerMille(bet, paid);
  // Rates within the array's size are counted there without touching the map; only higher ones go
  // to the map.
  if (rate < static_cast<long long>(short_rates.size())) {
    short_rates[static_cast<size_t>(rate)] += 1;
  } else {
    rates[rate] += 1;
  }
}

void WindowFigures::Merge(const WindowFigures& later) {
  AddChecked(windows, later.windows);
  AddChecked(over, later.over);
  AddChecked(under, later.under);
  MergeHistogram(rates, later.rates);
  // The other side's array is folded into this side's map, not into this side's array. After a
  // merge one rate can have counts in both places, so a reader must add the two.
  for (size_t rate = 0; rate < later.short_rates.size(); ++rate)
    if (later.short_rates[rate] > 0) AddChecked(rates[static_cast<long long>(rate)], later.short_rates[rate]);
}

void Statistics::Merge(const Statistics& later, size_t max_slumps) {
  // A part without runs has no run numbers to offer, and must not pull first_run down to its
  // initial value.
  if (later.runs > 0) {
    first_run = runs == 0 ? later.first_run : std::min(first_run, later.first_run);
    last_run = std::max(last_run, later.last_run);
  }
  AddChecked(runs, later.runs);
  AddChecked(games, later.games);
  for (size_t i = 0; i < games_by_kind.size(); ++i) AddChecked(games_by_kind[i], later.games_by_kind[i]);
  AddChecked(medals_bet, later.medals_bet);
  AddChecked(medals_paid, later.medals_paid);
  AddChecked(big_count, later.big_count);
  AddChecked(reg_count, later.reg_count);
  AddChecked(jac_ins, later.jac_ins);
  AddChecked(jac_wins, later.jac_wins);
  skill.Merge(later.skill);
  AddChecked(lottery_games, later.lottery_games);
  for (size_t i = 0; i < roles_drawn.size(); ++i) AddChecked(roles_drawn[i], later.roles_drawn[i]);
  for (size_t i = 0; i < ends.size(); ++i) AddChecked(ends[i], later.ends[i]);
  AddChecked(virtual_ms, later.virtual_ms);
  AddChecked(refused_presses, later.refused_presses);
  AddChecked(total_games, later.total_games);
  payout_sample.Merge(later.payout_sample);
  big_sample.Merge(later.big_sample);
  reg_sample.Merge(later.reg_sample);
  MergeHistogram(medals_at_end, later.medals_at_end);
  MergeHistogram(run_lengths, later.run_lengths);
  MergeHistogram(bonus_intervals, later.bonus_intervals);
  // Folded into the map as in WindowFigures::Merge: the array here keeps only what was counted
  // directly into this object.
  for (size_t wait = 0; wait < later.short_bonus_intervals.size(); ++wait)
    if (later.short_bonus_intervals[wait] > 0)
      AddChecked(bonus_intervals[static_cast<long long>(wait)], later.short_bonus_intervals[wait]);
  MergeHistogram(first_bonus, later.first_bonus);
  for (int i = 0; i < kTypeTestWindowCount; ++i) windows[i].Merge(later.windows[i]);
  MergeHistogram(longest_droughts, later.longest_droughts);
  // The order of merging matters from here on: the last part holding a cut run wins, while the
  // slumps already here keep their places and later ones only fill the room left.
  if (later.cut_run) cut_run = later.cut_run;
  for (const SlumpSeries& s : later.slumps)
    if (slumps.size() < max_slumps) slumps.push_back(s);
}

// figures_ refers to the caller's record when one is given and to the collector's own otherwise,
// so the other methods need not ask which. slump_ points into stats_.slumps, so that element must
// stay where it is until the run is over.
StatisticsCollector::StatisticsCollector(Statistics& stats, long long run, bool keep_slump, RunFigures* figures,
                                         std::string* games_csv)
    : stats_(stats), figures_(figures ? *figures : own_figures_), games_csv_(games_csv) {
  figures_.run = run;
  if (keep_slump) {
    stats_.slumps.push_back({});
    slump_ = &stats_.slumps.back();
    slump_->run = run;
  }
}

void StatisticsCollector::OnRun(const MachineSnapshot& machine, uint32_t seed) {
  stats_.runs += 1;
  // runs has just been raised, so 1 means this is the first run and first_run holds nothing to
  // compare with yet.
  stats_.first_run = stats_.runs == 1 ? figures_.run : std::min(stats_.first_run, figures_.run);
  stats_.last_run = std::max(stats_.last_run, figures_.run);
  figures_.seed = seed;
  figures_.peak_credits = figures_.lowest_credits = figures_.credits_at_end = machine.Credits;
}

void StatisticsCollector::SeeCredits(int credits) {
  figures_.peak_credits = std::max(figures_.peak_credits, credits);
  figures_.lowest_credits = std::min(figures_.lowest_credits, credits);
}

void StatisticsCollector::OnLever(const MachineSnapshot& machine, const LeverEvent& event) {
  kind_ = event.kind;
  flags_ = machine.flags;
  if (event.kind == GameKind::Jac && machine.flags.replay) stats_.skill.jac_wins_drawn += 1;
  // Must come before ordinary_games is raised below: the stored number is the count of ordinary
  // games before the winning one, and OnBonus subtracts on that footing.
  if (event.kind == GameKind::Ordinary) {
    // A bonus flag is won in the game that draws it; the games it waits count from there.
    if (machine.flags.big && !event.held.big) big_won_at_ = figures_.ordinary_games;
    if (machine.flags.reg && !event.held.reg) reg_won_at_ = figures_.ordinary_games;
  }
  stats_.games += 1;
  stats_.games_by_kind[static_cast<int>(event.kind)] += 1;
  stats_.medals_bet += event.bet;
  figures_.games += 1;
  figures_.bet += event.bet;
  if (event.kind == GameKind::Ordinary) {
    figures_.ordinary_games += 1;
    ordinary_since_bonus_ += 1;
    drought_ += 1;
  }
  // The bet enters each window here and the payout in CountWindows, so a window can close only
  // once its last game has paid.
  for (OpenWindow& window : open_windows_) {
    window.games += 1;
    window.bet += event.bet;
  }
  SeeCredits(machine.Credits);
  // What the game's line of the games table shows, when there is a table.
  if (games_csv_) {
    bet_ = event.bet;
    bonus_started_ = "";
    // A bonus flag counts as drawn in the game that won it, not in the games that hold it.
    drawn_ = {machine.flags.big && !event.held.big,
              machine.flags.reg && !event.held.reg,
              machine.flags.single,
              machine.flags.pay15,
              machine.flags.replay,
              machine.flags.pay8};
  }
  // A held flag would be counted again in each game it waits, so games that start with one stay
  // out of both lottery_games and roles_drawn.
  if (event.kind != GameKind::Ordinary || event.held.big || event.held.reg) return;
  stats_.lottery_games += 1;
  const RoleFlags& f = machine.flags;
  const bool drawn[kRoleCount] = {f.big, f.reg, f.single, f.pay15, f.replay, f.pay8};
  for (int i = 0; i < kRoleCount; ++i) stats_.roles_drawn[i] += drawn[i];
}

void StatisticsCollector::OnResult(const MachineSnapshot& machine, int payout) {
  stats_.medals_paid += payout;
  if (kind_ == GameKind::Jac && payout > 0) stats_.jac_wins += 1;
  if (kind_ == GameKind::Ordinary) CountSkill(machine);
  if (slump_) slump_->net.push_back(machine.Credits - medals::kStartingCredits);
  figures_.paid += payout;
  SeeCredits(machine.Credits);
  CountWindows(payout);
  if (games_csv_) AppendGameLine(machine, payout);
}

// Windows of one length follow each other without overlap, through ordinary and bonus games alike.
// With a length of 400, a run of 1000 games counts two windows, and the last 200 games are never
// counted.
void StatisticsCollector::CountWindows(int payout) {
  for (int i = 0; i < kTypeTestWindowCount; ++i) {
    OpenWindow& window = open_windows_[i];
    window.paid += payout;
    if (window.games < kTypeTestWindows[i].games) continue;
    stats_.windows[i].Count(kTypeTestWindows[i], window.bet, window.paid);
    window = {};
  }
}

void StatisticsCollector::AppendGameLine(const MachineSnapshot& machine, int payout) {
  std::string& csv = *games_csv_;
  csv += std::to_string(figures_.run);
  csv += ',';
  csv += std::to_string(figures_.games);
  csv += ',';
  csv += GameKindName(kind_);
  csv += ',';
  csv += std::to_string(bet_);
  csv += ',';
  csv += std::to_string(payout);
  csv += ',';
  csv += std::to_string(machine.Credits);
  csv += ',';
  // Several roles share one column, joined as in "single+pay8"; a game that drew none leaves it
  // empty, so the number of columns stays the same.
  const bool drawn[kRoleCount] = {drawn_.big, drawn_.reg, drawn_.single, drawn_.pay15, drawn_.replay, drawn_.pay8};
  bool first = true;
  for (int i = 0; i < kRoleCount; ++i)
    if (drawn[i]) {
      if (!first) csv += '+';
      csv += RoleName(static_cast<Role>(i));
      first = false;
    }
  csv += ',';
  csv += bonus_started_;
  csv += '\n';
}

void StatisticsCollector::CountSkill(const MachineSnapshot& machine) {
  SkillFigures& skill = stats_.skill;
  if (machine.ReplayWon && !machine.BigActive) skill.replays += 1;
  // The flags saved at the lever, not those the machine shows at the result. A role counts as
  // lined up only if it was drawn: with single and pay8 drawn and only pay8 showing, both drawn
  // counts rise but only one lined_up count.
  const bool drawn[kSmallRoleCount] = {flags_.single, flags_.pay15, flags_.replay, flags_.pay8};
  // Most games draw none of them: nothing to look for on the reels.
  if (!(drawn[0] || drawn[1] || drawn[2] || drawn[3])) return;
  const rules::Cells cells = rules::VisibleCells(machine.ReelWindow);
  const auto line_of = [&cells](int code) {
    for (const rules::PayLineCells& line : rules::kPayLines)
      if (cells[line.cells[0]] == code && cells[line.cells[1]] == code && cells[line.cells[2]] == code) return true;
    return false;
  };
  // The single needs its symbol in just one of these three cells; the other roles need all three
  // cells of a pay line.
  const bool cherry = cells[rules::CellIndex(0, 0)] == SymSingle || cells[rules::CellIndex(0, 1)] == SymSingle ||
                      cells[rules::CellIndex(0, 2)] == SymSingle;
  const bool lined_up[kSmallRoleCount] = {cherry, line_of(SymPay15), line_of(SymReplay), line_of(SymPay8)};
  for (int i = 0; i < kSmallRoleCount; ++i)
    if (drawn[i]) {
      skill.drawn[i] += 1;
      skill.lined_up[i] += lined_up[i];
    }
}

void Statistics::CountBonusInterval(long long wait) {
  if (wait >= 0 && wait < static_cast<long long>(short_bonus_intervals.size())) {
    short_bonus_intervals[static_cast<size_t>(wait)] += 1;
  } else {
    bonus_intervals[wait] += 1;  // a wait this long is rare enough to cost an allocation
  }
}

void StatisticsCollector::OnBonus(const MachineSnapshot&, BonusTransition what) {
  const bool big = what == BonusTransition::BigStart;
  if (big) stats_.big_count += 1;
  if (what == BonusTransition::RegStart) stats_.reg_count += 1;
  if (big || what == BonusTransition::RegStart) {
    (big ? figures_.big : figures_.reg) += 1;
    // The game that lines a bonus up has been counted among the ordinary games already.
    long long& won_at = big ? big_won_at_ : reg_won_at_;
    // -1 means no win is waiting. After 10 ordinary games a flag won in the 11th stores 10; lined
    // up in that same game it waits 11 - 1 - 10 = 0 games, and two games later 13 - 1 - 10 = 2.
    if (won_at >= 0) {
      (big ? stats_.skill.big_lined_up : stats_.skill.reg_lined_up) += 1;
      (big ? stats_.skill.big_delay_games : stats_.skill.reg_delay_games) += figures_.ordinary_games - 1 - won_at;
    }
    won_at = -1;
    // A drought leaves out the game that lined the bonus up, while the interval below includes it:
    // a bonus lined up in the 51st ordinary game gives a drought of 50 and an interval of 51.
    longest_drought_ = std::max(longest_drought_, drought_ - 1);
    drought_ = 0;
    bonus_started_ = big ? "big" : "reg";
    stats_.CountBonusInterval(ordinary_since_bonus_);
    if (!had_bonus_) first_bonus_ = ordinary_since_bonus_;
    had_bonus_ = true;
  }
  // The wait for the next bonus starts when this one is over.
  if (what == BonusTransition::BigEnd || what == BonusTransition::RegEnd) ordinary_since_bonus_ = 0;
  if (what == BonusTransition::JacIn) stats_.jac_ins += 1;
  if (slump_ && (big || what == BonusTransition::RegStart)) slump_->bonuses.push_back({stats_.games, big});
}

void StatisticsCollector::OnEnd(const MachineSnapshot& machine, RunEnd reason) {
  if (had_bonus_) stats_.first_bonus[first_bonus_] += 1;
  // The stretch still open at the end counts in full, as no bonus game closes it. A run without
  // any bonus thus gives all its ordinary games.
  stats_.longest_droughts[std::max(longest_drought_, drought_)] += 1;
  stats_.ends[static_cast<int>(reason)] += 1;
  figures_.end = reason;
  figures_.credits_at_end = machine.Credits;
  figures_.total_games = machine.TotalGames;
  stats_.total_games += machine.TotalGames;
  // Each run adds one pair to each sample, so the spread is taken between runs, not between games.
  stats_.payout_sample.Add(figures_.bet, figures_.paid);
  stats_.big_sample.Add(figures_.ordinary_games, figures_.big);
  stats_.reg_sample.Add(figures_.ordinary_games, figures_.reg);
  // A run stopped by the limit has already been counted in the totals, samples and droughts above,
  // but its final medals and length would only show where it was cut, so they stay out of the two
  // histograms below.
  if (reason == RunEnd::Limit) {
    stats_.cut_run = figures_;
    return;
  }
  stats_.medals_at_end[figures_.credits_at_end] += 1;
  stats_.run_lengths[figures_.games] += 1;
}

}  // namespace sim
