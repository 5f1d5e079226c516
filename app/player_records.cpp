#include "app/player_records.h"

#include <algorithm>

namespace {

int Best(int record, int now) { return std::min(std::max(record, now), kMaxRecord); }

}  // namespace

// A game counts in the run from its lever on, as the data panel counts it.
void RecordKeeper::OnLever(const MachineSnapshot& machine, const LeverEvent&) {
  records_.longest_run = Best(records_.longest_run, machine.TotalGames);
}

void RecordKeeper::OnResult(const MachineSnapshot& machine, int) {
  records_.best_credit = Best(records_.best_credit, machine.Credits);
  records_.longest_run = Best(records_.longest_run, machine.TotalGames);
}

void RecordKeeper::OnBonus(const MachineSnapshot&, BonusTransition what) {
  if (what == BonusTransition::BigStart) records_.big_bonuses = std::min(records_.big_bonuses + 1, kMaxRecord);
  if (what == BonusTransition::RegStart) records_.reg_bonuses = std::min(records_.reg_bonuses + 1, kMaxRecord);
}
