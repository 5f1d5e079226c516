// The machine's state as a value, for the observer.
#include "machine/machine.h"

// Built in one go, field by field, with nothing written twice: the observer asks for a snapshot
// at every lever, stop plan and result.
MachineSnapshot SlotMachine::Snapshot() const {
  const MachineState& m = state_;
  return {
      .flags = m.Flags,
      .LotteryValue = m.LotteryValue,
      .NoticeLevel = m.NoticeLevel,
      .Credits = m.Credits,
      .TotalGames = m.TotalGames,
      .BigActive = m.Bonus.big_active,
      .RegActive = m.Bonus.reg_active,
      .BigGamesLeft = m.Bonus.big_games_left,
      .JacInsLeft = m.Bonus.jac_ins_left,
      .JacWinsLeft = m.Bonus.jac_wins_left,
      .JacGamesLeft = m.Bonus.jac_games_left,
      .BigCount = m.BigCount,
      .RegCount = m.RegCount,
      .ReelWindow = m.ReelWindow,
      .Stopped = {m.Reels[0].Stopped, m.Reels[1].Stopped, m.Reels[2].Stopped},
      .SlideLeft = {m.Reels[0].SlideLeft, m.Reels[1].SlideLeft, m.Reels[2].SlideLeft},
      .Position = {m.Reels[0].Position, m.Reels[1].Position, m.Reels[2].Position},
      .WinCells = m.WinCells,
      .ReplayWon = m.ReplayWon,
      .ResultDone = m.ResultDone,
  };
}
