#include "app/player_records.h"

#include <algorithm>
#include <cstdint>

namespace {

int Best(int record, int now) { return std::min(std::max(record, now), kMaxRecord); }

// What this copy added to a total, added to what the file holds now.
int Total(int kept, int saved, int now) {
  const int64_t added = std::max(0, now - kept);
  return static_cast<int>(std::min<int64_t>(std::max(saved, 0) + added, kMaxRecord));
}

}  // namespace

PlayerRecords MergedRecords(const PlayerRecords& kept, const PlayerRecords& saved, const PlayerRecords& now) {
  PlayerRecords merged;
  merged.best_credit = Best(saved.best_credit, now.best_credit);
  merged.longest_run = Best(saved.longest_run, now.longest_run);
  merged.big_bonuses = Total(kept.big_bonuses, saved.big_bonuses, now.big_bonuses);
  merged.reg_bonuses = Total(kept.reg_bonuses, saved.reg_bonuses, now.reg_bonuses);
  return merged;
}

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
