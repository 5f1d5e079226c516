#include "app/player_records.h"

#include <algorithm>

void RecordKeeper::OnResult(const MachineSnapshot& machine, int) {
  records_.best_credit = std::min(std::max(machine.Credits, records_.best_credit), kMaxRecord);
  records_.longest_run = std::min(std::max(machine.TotalGames, records_.longest_run), kMaxRecord);
}

void RecordKeeper::OnBonus(const MachineSnapshot&, BonusTransition what) {
  if (what == BonusTransition::BigStart) records_.big_bonuses = std::min(records_.big_bonuses + 1, kMaxRecord);
  if (what == BonusTransition::RegStart) records_.reg_bonuses = std::min(records_.reg_bonuses + 1, kMaxRecord);
}
