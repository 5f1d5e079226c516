#pragma once
// What the game remembers of its player's play over every run: the best credit, the longest run
// and the bonuses. The keeper watches the machine as the simulator's observers do, so it reads the
// machine's own counts at the moments they change and changes nothing in the machine.
#include <cstdint>

#include "machine/machine_observer.h"

struct PlayerRecords {
  // The most medals of credit after any game.
  int best_credit = 0;
  // The most games in one run, ordinary games only, as TotalGames counts them.
  int longest_run = 0;
  // Every BIG and every REG of every run.
  int big_bonuses = 0;
  int reg_bonuses = 0;
};

// The largest number a record holds; a total stops there.
inline constexpr int kMaxRecord = 999'999'999;

// The records of two copies of the game that played at the same time from the same kept records,
// when this one saves after the other: the better of each best, and the bonuses of both. `kept`
// are the records this copy started from, `saved` those found in the file now, `now` this copy's.
PlayerRecords MergedRecords(const PlayerRecords& kept, const PlayerRecords& saved, const PlayerRecords& now);

class RecordKeeper final : public MachineObserver {
 public:
  // Starts from the records kept so far.
  explicit RecordKeeper(const PlayerRecords& kept) : records_(kept) {}
  const PlayerRecords& Records() const { return records_; }

  void OnLever(const MachineSnapshot& machine, const LeverEvent& event) override;
  bool WantsPlans() const override { return false; }
  void OnResult(const MachineSnapshot& machine, int payout) override;
  void OnBonus(const MachineSnapshot& machine, BonusTransition what) override;

 private:
  PlayerRecords records_;
};
