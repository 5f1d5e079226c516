// The evaluation of a game whose three reels have come to rest: lines, replay, payout, bonus
// starts and JAC-ins, the result shown on the reels, and the end of the run at its limits.
#include "form/unit1.h"
#include "machine/bonus.h"
#include "machine/medals.h"
#include "machine/pay_lines.h"
#include "machine/result.h"

namespace {

constexpr const char* kGameOverText = "GAME OVERでございます。 またの御越しをお待ちしております。";
constexpr const char* kThanksText = "まさか、ここまで遊んでくれたとは。ありがとうございました!!!";

// The replay's fanfare: the jingle, then three medals.
constexpr int kReplayJingleMs = 800;
constexpr int kReplayMedalMs = 150;

}  // namespace

void TForm1::EvaluateResult() {
  // The top panel at rest and the last result cleared.
  PaintBox9->Canvas().Draw(0, 0, *TopPanelImage);
  LastPayout = 0;
  ReplayWon = false;
  WinCells = {};
  WinCellsDrawn = {};

  // An ordinary game, or an ordinary game of a BIG.
  if (JacWinsLeft == 0) {
    const result::Ordinary game =
        result::EvaluateOrdinary(rules::VisibleCells(ReelWindow), CurrentFlags(), BigActive, RegActive);
    LastPayout = game.payout;
    WinCells = game.win;
    WinCellsDrawn = game.drawn;
    ReplayWon = game.replay;
    BigActive = game.big_active;
    RegActive = game.reg_active;
  }
  // A game of a JAC series.
  if (JacWinsLeft > 0) EvaluateJacGame();

  // The result on the reels: the notice flash, the centre row, the winning cells, all lit.
  if (NoticeLevel == 3) {
    NoticeFlash();
    ShowReelsLit();
  }
  if (LastPayout == 0 && !ReplayWon && JacWinsLeft > 0) ShowCenterRow();
  if (LastPayout != 0 || ReplayWon) ShowWinCells();
  if (NoticeLevel != 0) ShowReelsLit();

  // The payout count.
  int medals_paid = 0;
  if (LastPayout != 0) {
    PayoutCount();
    medals_paid = LastPayout;
  }

  // The BIG's game count, and the bonus this result starts.
  CountDownBigGames();
  const bonus::Starts starts = bonus::StartsOf(BonusCounters(), BigFlag, RegFlag, ReplayWon);
  if (starts.big) StartBig();
  if (starts.reg) StartReg();

  // A replay outside the bonuses.
  if (ReplayWon && !BigActive && !RegActive) {
    PaintBox9->Canvas().Draw(0, 0, *TopPanelFlashImage);
    ReplayJingle().Play();
    Application().Sleep(kReplayJingleMs);
    MedalSound().Play();
    Application().Sleep(kReplayMedalMs);
    MedalSound().Play();
    Application().Sleep(kReplayMedalMs);
    MedalSound().Play();
    LineFlashOn = true;
    FlashTicks = 0;
    PanelTicks = 0;
    SetPanelBlinkPhase(0);
  }

  // The JAC-in, and the reels lit after a win outside a JAC series.
  if (starts.jac_in) EnterJac();
  if ((LastPayout != 0 || ReplayWon) && JacWinsLeft == 0) ShowReelsLit();

  // The game is settled. The payout digits keep the count until the next lever blanks them.
  ResultDone = true;
  LastPayout = 0;
  if (Observer()) Observer()->OnResult(Snapshot(), medals_paid);

  // The end of the run at its limits: game over, then the thank-you, one after the other.
  if (medals::IsGameOver(Credits, ReplayWon)) EndOfRun(kGameOverText, RunEnd::GameOver);
  if (medals::IsRunComplete(Credits, TotalGames)) EndOfRun(kThanksText, RunEnd::Thanks);
}
