/*
 * Turns the machine's events into one run's counts, and adds the counts of separate runs together.
 * The collector writes straight into the Statistics it was given, which must outlive it. OnLever
 * remembers the kind of game because OnResult is told only the payout. Merge appends slump curves
 * in the order of its calls, so runs have to be merged in run order.
 */
#include "sim/statistics.h"

#include "app/unit1.h"

namespace sim {

const char* RoleName(Role role) {
  // Indexed by Role, so the names must keep the order of the enum.
  static constexpr const char* kNames[kRoleCount] = {"big", "reg", "single", "pay15", "replay", "pay8"};
  return kNames[static_cast<int>(role)];
}

double RoleChance(Role role) {
  switch (role) {
    case Role::Big: return 1.0 / 240;
    case Role::Reg: return 1.0 / 360;
    case Role::Single: return 9.0 / 240;
    case Role::Pay15: return 6.0 / 240;
    case Role::Replay: return 30.0 / 240;
    case Role::Pay8: return 21.0 / 240;
  }
  // Reached only by a value outside the enum.
  return 0;
}

void Statistics::Merge(const Statistics& later, size_t max_slumps) {
  runs += later.runs;
  games += later.games;
  for (size_t i = 0; i < games_by_kind.size(); ++i) games_by_kind[i] += later.games_by_kind[i];
  medals_bet += later.medals_bet;
  medals_paid += later.medals_paid;
  big_count += later.big_count;
  reg_count += later.reg_count;
  jac_ins += later.jac_ins;
  jac_wins += later.jac_wins;
  lottery_games += later.lottery_games;
  for (size_t i = 0; i < roles_drawn.size(); ++i) roles_drawn[i] += later.roles_drawn[i];
  for (size_t i = 0; i < ends.size(); ++i) ends[i] += later.ends[i];
  virtual_ms += later.virtual_ms;
  refused_presses += later.refused_presses;
  // With max_slumps 3 and two curves held, only the first of the later ones is taken.
  for (const SlumpSeries& s : later.slumps)
    if (slumps.size() < max_slumps) slumps.push_back(s);
}

StatisticsCollector::StatisticsCollector(Statistics& stats, long long run, bool keep_slump) : stats_(stats) {
  if (keep_slump) {
    stats_.slumps.push_back({});
    // Points into the vector: adding another curve to stats_ while this collector is in use could
    // move the elements and leave slump_ dangling.
    slump_ = &stats_.slumps.back();
    slump_->run = run;
  }
}

void StatisticsCollector::OnRun(const TForm1&, uint32_t) { stats_.runs += 1; }

void StatisticsCollector::OnLever(const TForm1& form, const LeverEvent& event) {
  kind_ = event.kind;
  stats_.games += 1;
  stats_.games_by_kind[static_cast<int>(event.kind)] += 1;
  stats_.medals_bet += event.bet;
  // The table's chances hold only with no bonus flag held, so other games would skew the
  // comparison of drawn and expected counts.
  if (event.kind != GameKind::Ordinary || event.held.big || event.held.reg) return;
  stats_.lottery_games += 1;
  // Same order as Role, since the index i also selects the counter.
  const bool drawn[kRoleCount] = {form.BigFlag,  form.RegFlag,    form.SingleFlag,
                                  form.Pay15Flag, form.ReplayFlag, form.Pay8Flag};
  for (int i = 0; i < kRoleCount; ++i)
    if (drawn[i]) stats_.roles_drawn[i] += 1;
}

void StatisticsCollector::OnResult(const TForm1& form, int payout) {
  stats_.medals_paid += payout;
  if (kind_ == GameKind::Jac && payout > 0) stats_.jac_wins += 1;
  if (slump_) slump_->net.push_back(form.Credits - 360);
}

void StatisticsCollector::OnBonus(const TForm1&, BonusTransition what) {
  const bool big = what == BonusTransition::BigStart;
  if (big) stats_.big_count += 1;
  if (what == BonusTransition::RegStart) stats_.reg_count += 1;
  if (what == BonusTransition::JacIn) stats_.jac_ins += 1;
  // stats_.games is the number of the latest lever, which is the game within the run as long as
  // stats_ began at zero.
  if (slump_ && (big || what == BonusTransition::RegStart))
    slump_->bonuses.push_back({stats_.games, big});
}

void StatisticsCollector::OnEnd(const TForm1&, RunEnd reason) { stats_.ends[static_cast<int>(reason)] += 1; }

}  // namespace sim
