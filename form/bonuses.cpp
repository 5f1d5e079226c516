// The bonuses at the form: the machine's bonus state machine decides the counters and the
// transitions; the form plays each one's fanfare, music, lamps, counters and history row.
#include <string>

#include "form/unit1.h"
#include "machine/bonus.h"
#include "machine/pay_lines.h"

namespace {

// How long a fanfare plays before its music starts, and the gap between a JAC series' music and
// the BIG's.
constexpr int kBigFanfareMs = 1300;
constexpr int kBonusFanfareMs = 700;
constexpr int kMusicGapMs = 60;

void DrawTopPanel(TForm1& form, const TBitmap& image) { form.PaintBox9->Canvas().Draw(0, 0, image); }

}  // namespace

void TForm1::StartHistoryRow(HistoryKind kind) {
  UpdateHistory(kHistoryAdvance, 0, 0, 0);
  UpdateHistory(kHistoryStartRow, machine_.PlayGames, static_cast<int>(kind), 0);
  machine_.BonusNet = kHistoryNetBlank;
  UpdateHistory(kHistoryNet, 0, 0, kHistoryNetBlank);
  machine_.BonusNet = 0;
}

void TForm1::CountDownBigGames() {
  if (!bonus::CountDownBigGames(machine_.Bonus)) return;
  DrawBonusCounter();
}

void TForm1::StartBig() {
  DrawTopPanel(*this, *TopPanelFlashImage);
  BigFanfare().Play();
  Application().Sleep(kBigFanfareMs);
  BigMusic().Play();
  DrawTopPanel(*this, *TopPanelImage);

  ShowBigLampsStart();

  bonus::StartBig(machine_.Bonus);
  DrawBonusCounter();

  StartHistoryRow(HistoryKind::Big);

  machine_.PlayGames = 0;
  Label20->SetCaption(std::to_string(machine_.PlayGames));
  machine_.BigCount += 1;
  Label21->SetCaption(std::to_string(machine_.BigCount));

  machine_.Flags.big = false;
  machine_.PanelTicks = 0;
  machine_.LampTicks = 0;
  machine_.BigLampPhase = 0;
  if (Observer()) Observer()->OnBonus(Snapshot(), BonusTransition::BigStart);
}

void TForm1::StartReg() {
  DrawTopPanel(*this, *TopPanelFlashImage);
  BonusFanfare().Play();
  Application().Sleep(kBonusFanfareMs);
  JacMusic().Play();
  DrawTopPanel(*this, *TopPanelImage);

  ShowJacLampsStart();

  bonus::StartReg(machine_.Bonus);
  DrawBonusCounter();

  StartHistoryRow(HistoryKind::Reg);

  machine_.PlayGames = 0;
  Label20->SetCaption(std::to_string(machine_.PlayGames));
  machine_.RegCount += 1;
  Label22->SetCaption(std::to_string(machine_.RegCount));

  machine_.Flags.reg = false;
  machine_.PanelTicks = 0;
  ShowCenterRow();
  if (Observer()) Observer()->OnBonus(Snapshot(), BonusTransition::RegStart);
}

void TForm1::EnterJac() {
  BigMusic().Stop();
  BonusFanfare().Play();
  Application().Sleep(kBonusFanfareMs);
  JacMusic().Play();

  bonus::EnterJac(machine_.Bonus);
  DrawBonusCounter();

  // The lamp just used and those after it show spent.
  ShowBigLampsSpentFrom(machine_.Bonus.jac_ins_left);
  ShowJacLampsStart();
  if (Observer()) Observer()->OnBonus(Snapshot(), BonusTransition::JacIn);
}

void TForm1::EvaluateJacGame() {
  machine_.WinCells = {};
  machine_.WinCells[1] = machine_.WinCells[4] = machine_.WinCells[7] = true;
  machine_.WinCellsDrawn = {};
  machine_.LastPayout = 0;
  machine_.ReplayWon = false;

  const bonus::JacGame game =
      bonus::PlayJacGame(machine_.Bonus, rules::IsJacWin(rules::VisibleCells(machine_.ReelWindow)));
  if (game.won) {
    machine_.LastPayout = bonus::kJacWinPayout;
    ShowJacLampsSpentFrom(game.wins_left_after_win);
    machine_.WinCellsDrawn[1] = machine_.WinCellsDrawn[4] = machine_.WinCellsDrawn[7] = true;
  }
  DrawBonusCounter();
  if (game.series_over) ShowJacLampsSpent();
}

void TForm1::CheckBonusEnd() {
  // Every end belongs to a running bonus: most frames have none to check.
  if (!machine_.InBonus()) return;
  // Each end is checked once, after the ones before it took effect. Unrolled, each end's test is a
  // few comparisons: it runs in every frame of a bonus.
#pragma GCC unroll 4
  for (const bonus::End end : bonus::kEndsInOrder)
    if (bonus::IsDue(end, machine_.Bonus)) EndBonus(end);
}

void TForm1::EndBonus(bonus::End end) {
  // The end changes no counter that is drawn before it in the steps below.
  const BonusTransition what = bonus::Apply(end, machine_.Bonus);
  switch (end) {
    case bonus::End::RegSeriesOver:
      DrawTopPanel(*this, *TopPanelImage);
      ShowReelsLit();
      ShowAllLampsSpent();
      DrawBonusCounter();
      JacMusic().Stop();
      machine_.PanelTicks = 0;
      break;
    case bonus::End::JacSeriesOver:
      // The BIG goes on with its ordinary games and their music.
      DrawBonusCounter();
      JacMusic().Stop();
      Application().Sleep(kMusicGapMs);
      BigMusic().Play();
      ShowReelsLit();
      break;
    case bonus::End::LastJacSeriesOver:
    case bonus::End::BigGamesOver:
      ShowAllLampsSpent();
      DrawBonusCounter();
      JacMusic().Stop();
      // By its game count the BIG ends in an ordinary game, whose JAC-in has just started the JAC
      // music: the BIG music stops with it.
      if (end == bonus::End::BigGamesOver) BigMusic().Stop();
      machine_.PanelTicks = 0;
      machine_.Flags.big = false;
      break;
  }
  if (Observer()) Observer()->OnBonus(Snapshot(), what);
}
