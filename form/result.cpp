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
  machine_.LastPayout = 0;
  machine_.ReplayWon = false;
  machine_.WinCells = {};
  machine_.WinCellsDrawn = {};

  // An ordinary game, or an ordinary game of a BIG.
  if (!machine_.InJacGame()) {
    const result::Ordinary game = result::EvaluateOrdinary(rules::VisibleCells(machine_.ReelWindow), machine_.Flags,
                                                           machine_.Bonus.big_active, machine_.Bonus.reg_active);
    machine_.LastPayout = game.payout;
    machine_.WinCells = game.win;
    machine_.WinCellsDrawn = game.drawn;
    machine_.ReplayWon = game.replay;
    machine_.Bonus.big_active = game.big_active;
    machine_.Bonus.reg_active = game.reg_active;
  }
  // A game of a JAC series.
  if (machine_.InJacGame()) EvaluateJacGame();

  // The result on the reels: the notice flash, the centre row, the winning cells, all lit.
  if (machine_.NoticeLevel == 3) {
    NoticeFlash();
    ShowReelsLit();
  }
  if (machine_.LastPayout == 0 && !machine_.ReplayWon && machine_.InJacGame()) ShowCenterRow();
  if (machine_.LastPayout != 0 || machine_.ReplayWon) ShowWinCells();
  if (machine_.NoticeLevel != 0) ShowReelsLit();

  // The payout count.
  int medals_paid = 0;
  if (machine_.LastPayout != 0) {
    PayoutCount();
    medals_paid = machine_.LastPayout;
  }

  // The BIG's game count, and the bonus this result starts.
  CountDownBigGames();
  const bonus::Starts starts =
      bonus::StartsOf(machine_.Bonus, machine_.Flags.big, machine_.Flags.reg, machine_.ReplayWon);
  if (starts.big) StartBig();
  if (starts.reg) StartReg();

  // A replay outside the bonuses.
  if (machine_.ReplayWon && !machine_.InBonus()) {
    PaintBox9->Canvas().Draw(0, 0, *TopPanelFlashImage);
    ReplayJingle().Play();
    Application().Sleep(kReplayJingleMs);
    MedalSound().Play();
    Application().Sleep(kReplayMedalMs);
    MedalSound().Play();
    Application().Sleep(kReplayMedalMs);
    MedalSound().Play();
    machine_.LineFlashOn = true;
    machine_.FlashTicks = 0;
    machine_.PanelTicks = 0;
    machine_.PanelBlinkPhase = 0;
  }

  // The JAC-in, and the reels lit after a win outside a JAC series.
  if (starts.jac_in) EnterJac();
  if ((machine_.LastPayout != 0 || machine_.ReplayWon) && !machine_.InJacGame()) ShowReelsLit();

  // The game is settled. The payout digits keep the count until the next lever blanks them.
  machine_.ResultDone = true;
  machine_.LastPayout = 0;
  if (Observer()) Observer()->OnResult(Snapshot(), medals_paid);

  // The end of the run at its limits: game over, then the thank-you, one after the other.
  if (medals::IsGameOver(machine_.Credits, machine_.ReplayWon)) EndOfRun(kGameOverText, RunEnd::GameOver);
  if (medals::IsRunComplete(machine_.Credits, machine_.TotalGames)) EndOfRun(kThanksText, RunEnd::Thanks);
}
