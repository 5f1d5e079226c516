// The evaluation of a game whose three reels have come to rest: lines, replay, payout, bonus
// starts and JAC-ins, the result shown on the reels, and the end of the run at its limits.
#include "machine/machine.h"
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

void SlotMachine::EvaluateResult() {
  MachineState& m = state_;
  // The top panel at rest and the last result cleared.
  host_.ShowControl(Control::TopPanel, false);
  m.LastPayout = 0;
  m.ReplayWon = false;
  m.WinCells = {};
  m.WinCellsDrawn = {};

  // An ordinary game, or an ordinary game of a BIG.
  if (!m.InJacGame()) {
    const result::Ordinary game =
        result::EvaluateOrdinary(rules::VisibleCells(m.ReelWindow), m.Flags, m.Bonus.big_active, m.Bonus.reg_active);
    m.LastPayout = game.payout;
    m.WinCells = game.win;
    m.WinCellsDrawn = game.drawn;
    m.ReplayWon = game.replay;
    m.Bonus.big_active = game.big_active;
    m.Bonus.reg_active = game.reg_active;
  }
  // A game of a JAC series.
  if (m.InJacGame()) EvaluateJacGame();

  // The result on the reels: the notice flash, the centre row, the winning cells, all lit.
  if (m.NoticeLevel == 3) {
    NoticeFlash();
    ShowReelsLit();
  }
  if (m.LastPayout == 0 && !m.ReplayWon && m.InJacGame()) ShowCenterRow();
  if (m.LastPayout != 0 || m.ReplayWon) ShowWinCells();
  if (m.NoticeLevel != 0) ShowReelsLit();

  // The payout count.
  int medals_paid = 0;
  if (m.LastPayout != 0) {
    PayoutCount();
    medals_paid = m.LastPayout;
  }

  // The BIG's game count, and the bonus this result starts.
  CountDownBigGames();
  const bonus::Starts starts = bonus::StartsOf(m.Bonus, m.Flags.big, m.Flags.reg, m.ReplayWon);
  if (starts.big) StartBig();
  if (starts.reg) StartReg();

  // A replay outside the bonuses.
  if (m.ReplayWon && !m.InBonus()) {
    host_.ShowControl(Control::TopPanel, true);
    host_.Play(Cue::ReplayJingle);
    host_.Pause(kReplayJingleMs);
    host_.Play(Cue::Medal);
    host_.Pause(kReplayMedalMs);
    host_.Play(Cue::Medal);
    host_.Pause(kReplayMedalMs);
    host_.Play(Cue::Medal);
    m.LineFlashOn = true;
    m.FlashTicks = 0;
    m.PanelTicks = 0;
    m.PanelBlinkPhase = 0;
  }

  // The JAC-in, and the reels lit after a win outside a JAC series.
  if (starts.jac_in) EnterJac();
  if ((m.LastPayout != 0 || m.ReplayWon) && !m.InJacGame()) ShowReelsLit();

  // The game is settled. The payout digits keep the count until the next lever blanks them.
  m.ResultDone = true;
  m.LastPayout = 0;
  if (observer_) observer_->OnResult(Snapshot(), medals_paid);

  // The end of the run at its limits: game over, then the thank-you, one after the other.
  if (medals::IsGameOver(m.Credits, m.ReplayWon)) EndOfRun(kGameOverText, RunEnd::GameOver);
  if (medals::IsRunComplete(m.Credits, m.TotalGames)) EndOfRun(kThanksText, RunEnd::Thanks);
}
