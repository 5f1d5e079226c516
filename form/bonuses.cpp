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

bonus::Counters TForm1::BonusCounters() const {
  return {BigActive, RegActive, JacInsLeft, BigGamesLeft, JacWinsLeft, JacGamesLeft, JacEntered};
}

void TForm1::SetBonusCounters(const bonus::Counters& c) {
  BigActive = c.big_active;
  RegActive = c.reg_active;
  JacInsLeft = c.jac_ins_left;
  BigGamesLeft = c.big_games_left;
  JacWinsLeft = c.jac_wins_left;
  JacGamesLeft = c.jac_games_left;
  JacEntered = c.jac_entered;
}

void TForm1::StartHistoryRow(HistoryKind kind) {
  UpdateHistory(kHistoryAdvance, 0, 0, 0);
  UpdateHistory(kHistoryStartRow, PlayGames, static_cast<int>(kind), 0);
  BonusNet = kHistoryNetBlank;
  UpdateHistory(kHistoryNet, 0, 0, kHistoryNetBlank);
  BonusNet = 0;
}

void TForm1::CountDownBigGames() {
  bonus::Counters c = BonusCounters();
  if (!bonus::CountDownBigGames(c)) return;
  SetBonusCounters(c);
  DrawBonusCounter();
}

void TForm1::StartBig() {
  DrawTopPanel(*this, *TopPanelFlashImage);
  BigFanfare().Play();
  Application().Sleep(kBigFanfareMs);
  BigMusic().Play();
  DrawTopPanel(*this, *TopPanelImage);

  ShowBigLampsStart();

  bonus::Counters c = BonusCounters();
  bonus::StartBig(c);
  SetBonusCounters(c);
  DrawBonusCounter();

  StartHistoryRow(HistoryKind::Big);

  PlayGames = 0;
  Label20->SetCaption(std::to_string(PlayGames));
  BigCount += 1;
  Label21->SetCaption(std::to_string(BigCount));

  BigFlag = false;
  PanelTicks = 0;
  LampTicks = 0;
  SetBigLampPhase(0);
  if (Observer()) Observer()->OnBonus(Snapshot(), BonusTransition::BigStart);
}

void TForm1::StartReg() {
  DrawTopPanel(*this, *TopPanelFlashImage);
  BonusFanfare().Play();
  Application().Sleep(kBonusFanfareMs);
  JacMusic().Play();
  DrawTopPanel(*this, *TopPanelImage);

  ShowJacLampsStart();

  bonus::Counters c = BonusCounters();
  bonus::StartReg(c);
  SetBonusCounters(c);
  DrawBonusCounter();

  StartHistoryRow(HistoryKind::Reg);

  PlayGames = 0;
  Label20->SetCaption(std::to_string(PlayGames));
  RegCount += 1;
  Label22->SetCaption(std::to_string(RegCount));

  RegFlag = false;
  PanelTicks = 0;
  ShowCenterRow();
  if (Observer()) Observer()->OnBonus(Snapshot(), BonusTransition::RegStart);
}

void TForm1::EnterJac() {
  BigMusic().Stop();
  BonusFanfare().Play();
  Application().Sleep(kBonusFanfareMs);
  JacMusic().Play();

  bonus::Counters c = BonusCounters();
  bonus::EnterJac(c);
  SetBonusCounters(c);
  DrawBonusCounter();

  // The lamp just used and those after it show spent.
  ShowBigLampsSpentFrom(JacInsLeft);
  ShowJacLampsStart();
  if (Observer()) Observer()->OnBonus(Snapshot(), BonusTransition::JacIn);
}

void TForm1::EvaluateJacGame() {
  WinCells = {};
  WinCells[1] = WinCells[4] = WinCells[7] = true;
  WinCellsDrawn = {};
  LastPayout = 0;
  ReplayWon = false;

  bonus::Counters c = BonusCounters();
  const bonus::JacGame game = bonus::PlayJacGame(c, rules::IsJacWin(rules::VisibleCells(ReelWindow)));
  if (game.won) {
    LastPayout = bonus::kJacWinPayout;
    ShowJacLampsSpentFrom(game.wins_left_after_win);
    WinCellsDrawn[1] = WinCellsDrawn[4] = WinCellsDrawn[7] = true;
  }
  SetBonusCounters(c);
  DrawBonusCounter();
  if (game.series_over) ShowJacLampsSpent();
}

void TForm1::CheckBonusEnd() {
  // Every end belongs to a running bonus: most frames have none to check.
  if (!BigActive && !RegActive) return;
  // The counters are read once, and again only after an end has changed them. Unrolled, each
  // end's test is a few comparisons: it runs in every frame of a bonus.
  bonus::Counters c = BonusCounters();
#pragma GCC unroll 4
  for (const bonus::End end : bonus::kEndsInOrder) {
    if (!bonus::IsDue(end, c)) continue;
    EndBonus(end, c);
    c = BonusCounters();
  }
}

void TForm1::EndBonus(bonus::End end, bonus::Counters c) {
  const BonusTransition what = bonus::Apply(end, c);
  switch (end) {
    case bonus::End::RegSeriesOver:
      DrawTopPanel(*this, *TopPanelImage);
      ShowReelsLit();
      ShowAllLampsSpent();
      SetBonusCounters(c);
      DrawBonusCounter();
      JacMusic().Stop();
      PanelTicks = 0;
      break;
    case bonus::End::JacSeriesOver:
      // The BIG goes on with its ordinary games and their music.
      DrawBonusCounter();
      SetBonusCounters(c);
      JacMusic().Stop();
      Application().Sleep(kMusicGapMs);
      BigMusic().Play();
      ShowReelsLit();
      break;
    case bonus::End::LastJacSeriesOver:
    case bonus::End::BigGamesOver:
      ShowAllLampsSpent();
      SetBonusCounters(c);
      DrawBonusCounter();
      JacMusic().Stop();
      // By its game count the BIG ends in an ordinary game, whose JAC-in has just started the JAC
      // music: the BIG music stops with it.
      if (end == bonus::End::BigGamesOver) BigMusic().Stop();
      PanelTicks = 0;
      BigFlag = false;
      break;
  }
  if (Observer()) Observer()->OnBonus(Snapshot(), what);
}
