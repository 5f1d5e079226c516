// The machine's state as a value, for the observer.
#include "form/unit1.h"

MachineSnapshot TForm1::Snapshot() const {
  MachineSnapshot s;
  s.flags = CurrentFlags();
  s.LotteryValue = LotteryValue;
  s.NoticeLevel = NoticeLevel;
  s.Credits = Credits;
  s.TotalGames = TotalGames;
  s.BigActive = BigActive;
  s.RegActive = RegActive;
  s.BigGamesLeft = BigGamesLeft;
  s.JacInsLeft = JacInsLeft;
  s.JacWinsLeft = JacWinsLeft;
  s.JacGamesLeft = JacGamesLeft;
  s.BigCount = BigCount;
  s.RegCount = RegCount;
  s.ReelWindow = ReelWindow;
  for (int r = 0; r < 3; ++r) {
    s.Stopped[r] = Reels[r].Stopped;
    s.SlideLeft[r] = Reels[r].SlideLeft;
    s.Position[r] = Reels[r].Position;
  }
  s.WinCells = WinCells;
  s.ReplayWon = ReplayWon;
  s.ResultDone = ResultDone;
  return s;
}
