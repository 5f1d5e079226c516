// The evaluation of a game whose three reels have come to rest: lines, replay, payout, bonus
// starts and JAC-ins, the result shown on the reels, and the end of the run at its limits.
#include "app/unit1.h"
#include "rules/pay_lines.h"

namespace {

constexpr const char* kGameOverText = "GAME OVERでございます。 またの御越しをお待ちしております。";
constexpr const char* kThanksText = "まさか、ここまで遊んでくれたとは。ありがとうございました!!!";

}  // namespace

void TForm1::EvaluateResult() {
  // 1.
  PaintBox9->Canvas().Draw(0, 0, *TopPanelImage);
  LastPayout = 0;
  ReplayWon = false;
  WinCells = {};
  WinCellsDrawn = {};

  // 2. An ordinary game, or an ordinary game of a BIG.
  if (JacWinsLeft == 0) {
    const rules::LineOutcome lines = rules::EvaluateLines(rules::VisibleCells(ReelWindow));
    LastPayout = lines.payout;
    WinCells = lines.win;
    WinCellsDrawn = lines.drawn;
    if (lines.replay) ReplayWon = true;
    // A bonus line starts its bonus only with its flag held; without it, it is paid and nothing more.
    if (lines.big_line && BigFlag) BigActive = true;
    if (lines.reg_line && RegFlag) RegActive = true;
    // The JAC-in game of a BIG pays 8, whatever the lines added.
    if (BigActive && ReplayWon) LastPayout = 8;
  }
  // 3.
  if (JacWinsLeft > 0) EvaluateJacGame();

  // 4 to 7: the result on the reels.
  if (NoticeLevel == 3) {
    NoticeFlash();
    ShowReelsLit();
  }
  if (LastPayout == 0 && !ReplayWon && JacWinsLeft > 0) ShowCenterRow();
  if (LastPayout != 0 || ReplayWon) ShowWinCells();
  if (NoticeLevel != 0) ShowReelsLit();

  // 8.
  int medals_paid = 0;
  if (LastPayout != 0) {
    PayoutCount();
    medals_paid = LastPayout;
  }

  // 9 to 11.
  CountDownBigGames();
  if (BigActive && BigFlag) StartBig();
  if (RegActive && RegFlag) StartReg();

  // 12. A replay outside the bonuses.
  if (ReplayWon && !BigActive && !RegActive) {
    PaintBox9->Canvas().Draw(0, 0, *TopPanelFlashImage);
    DSBuffer4->Play();
    Application().Sleep(800);
    DSBuffer1->Play();
    Application().Sleep(150);
    DSBuffer1->Play();
    Application().Sleep(150);
    DSBuffer1->Play();
    LineFlashOn = true;
    FlashTicks = 0;
    PanelTicks = 0;
    SetPanelBlinkPhase(0);
  }

  // 13, 14.
  if (BigActive && ReplayWon) EnterJac();
  if ((LastPayout != 0 || ReplayWon) && JacWinsLeft == 0) ShowReelsLit();

  // 15. The payout digits keep the count until the next lever blanks them.
  ResultDone = true;
  LastPayout = 0;
  if (Observer()) Observer()->OnResult(*this, medals_paid);

  // 16, 17: one after the other.
  if (Credits < 3 && !ReplayWon) EndOfRun(kGameOverText, RunEnd::GameOver);
  if (Credits > 9998 || TotalGames > 9998) EndOfRun(kThanksText, RunEnd::Thanks);
}
