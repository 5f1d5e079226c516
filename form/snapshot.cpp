// The machine's state as a value, for the observer.
#include "form/unit1.h"

// Built in one go, field by field, with nothing written twice: the observer asks for a snapshot
// at every lever, stop plan and result.
MachineSnapshot TForm1::Snapshot() const {
  return {
      .flags = machine_.Flags,
      .LotteryValue = machine_.LotteryValue,
      .NoticeLevel = machine_.NoticeLevel,
      .Credits = machine_.Credits,
      .TotalGames = machine_.TotalGames,
      .BigActive = machine_.Bonus.big_active,
      .RegActive = machine_.Bonus.reg_active,
      .BigGamesLeft = machine_.Bonus.big_games_left,
      .JacInsLeft = machine_.Bonus.jac_ins_left,
      .JacWinsLeft = machine_.Bonus.jac_wins_left,
      .JacGamesLeft = machine_.Bonus.jac_games_left,
      .BigCount = machine_.BigCount,
      .RegCount = machine_.RegCount,
      .ReelWindow = machine_.ReelWindow,
      .Stopped = {machine_.Reels[0].Stopped, machine_.Reels[1].Stopped, machine_.Reels[2].Stopped},
      .SlideLeft = {machine_.Reels[0].SlideLeft, machine_.Reels[1].SlideLeft, machine_.Reels[2].SlideLeft},
      .Position = {machine_.Reels[0].Position, machine_.Reels[1].Position, machine_.Reels[2].Position},
      .WinCells = machine_.WinCells,
      .ReplayWon = machine_.ReplayWon,
      .ResultDone = machine_.ResultDone,
  };
}
