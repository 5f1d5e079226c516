// The machine's state as a value, for the observer.
#include "form/unit1.h"

// Built in one go, field by field, with nothing written twice: the observer asks for a snapshot
// at every lever, stop plan and result.
MachineSnapshot TForm1::Snapshot() const {
  return {
      .flags = CurrentFlags(),
      .LotteryValue = LotteryValue,
      .NoticeLevel = NoticeLevel,
      .Credits = Credits,
      .TotalGames = TotalGames,
      .BigActive = BigActive,
      .RegActive = RegActive,
      .BigGamesLeft = BigGamesLeft,
      .JacInsLeft = JacInsLeft,
      .JacWinsLeft = JacWinsLeft,
      .JacGamesLeft = JacGamesLeft,
      .BigCount = BigCount,
      .RegCount = RegCount,
      .ReelWindow = ReelWindow,
      .Stopped = {Reels[0].Stopped, Reels[1].Stopped, Reels[2].Stopped},
      .SlideLeft = {Reels[0].SlideLeft, Reels[1].SlideLeft, Reels[2].SlideLeft},
      .Position = {Reels[0].Position, Reels[1].Position, Reels[2].Position},
      .WinCells = WinCells,
      .ReplayWon = ReplayWon,
      .ResultDone = ResultDone,
  };
}
