#pragma once
// A look at the machine's own operations: the simulator's traces and statistics, the game's
// records of the player's best runs. The machine calls it, when one is attached, at the points
// named below, with a snapshot of its state as a value.
#include <array>
#include <cstdint>

#include "machine/values.h"

// What an observer may read of the machine at one of its events.
struct MachineSnapshot {
  RoleFlags flags;
  int LotteryValue = 0;
  int NoticeLevel = 0;
  int Credits = 0;
  int TotalGames = 0;
  // The bonus state and counters.
  bool BigActive = false, RegActive = false;
  int BigGamesLeft = 0, JacInsLeft = 0, JacWinsLeft = 0, JacGamesLeft = 0;
  int BigCount = 0, RegCount = 0;
  // The reels: each window ([0] bottom, [1] middle, [2] top, then the symbols above), whether it
  // rests, the slide its stop control planned and its position.
  std::array<std::array<int, 7>, 3> ReelWindow{};
  std::array<bool, 3> Stopped{};
  std::array<int, 3> SlideLeft{};
  std::array<int, 3> Position{};
  // The last result.
  std::array<bool, 9> WinCells{};
  bool ReplayWon = false;
  bool ResultDone = false;
};

// Every event is empty unless an observer has a use for it.
class MachineObserver {
 public:
  virtual ~MachineObserver() = default;
  // After SlotMachine::Start has set the initial state.
  virtual void OnRun(const MachineSnapshot& /*machine*/, uint32_t /*seed*/) {}
  // After an accepted lever has run ChooseNoticeLevel.
  virtual void OnLever(const MachineSnapshot& /*machine*/, const LeverEvent& /*event*/) {}
  // After each PlanOrdinaryStop or PlanJacStop, if WantsPlans: a plan comes three times a game, and
  // an observer that ignores them spares the machine building their snapshots.
  virtual bool WantsPlans() const { return true; }
  virtual void OnPlan(const MachineSnapshot& /*machine*/, const PlanEvent& /*event*/) {}
  // At the end of EvaluateResult's own steps, after ResultDone is set and before the end-of-run
  // checks; payout = medals paid by the payout count.
  virtual void OnResult(const MachineSnapshot& /*machine*/, int /*payout*/) {}
  // At the end of each bonus transition.
  virtual void OnBonus(const MachineSnapshot& /*machine*/, BonusTransition /*what*/) {}
  // When the run ends (game over and thank-you: before the message box is shown).
  virtual void OnEnd(const MachineSnapshot& /*machine*/, RunEnd /*reason*/) {}
};
