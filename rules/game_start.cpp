// The lever: acceptance, the bet medal by medal, the role draw and the start of a game.
#include <string>

#include "app/unit1.h"
#include "app/window_layout.h"

namespace {

GameKind KindOfGame(const TForm1& f) {
  if (f.JacWinsLeft > 0) return GameKind::Jac;
  if (f.BigActive) return GameKind::Big;
  if (f.RegActive) return GameKind::Reg;
  return GameKind::Ordinary;
}

}  // namespace

void TForm1::PaintBox7MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  const bool all_rest = Reels[0].Stopped && Reels[1].Stopped && Reels[2].Stopped;
  // The last game's result must be settled too: the payout count pumps messages, and a lever
  // taken then would start a game inside the evaluation of the one before.
  if (!all_rest || SymbolTicks < 13 || !(ReplayWon || Credits >= 3) || !ResultDone) return;

  const bool jac_game = JacWinsLeft > 0;
  const GameKind kind = KindOfGame(*this);
  const int bet = ReplayWon ? 0 : (jac_game ? 1 : 3);

  // Clear the lit and darkened cells the last game left.
  if (jac_game) {
    for (int r = 0; r < 3; ++r) {
      DrawReelDim(r);
      DrawCellLit(r, 1);
    }
  } else {
    DrawReelLit(0);
    DrawReelLit(1);
    DrawReelLit(2);
  }

  if (!ReplayWon) {
    if (jac_game) {
      BetMedal(100);
    } else {
      BetMedal(70);
      BetMedal(70);
      BetMedal(70);
    }
  }
  PaintBox7->Canvas().Draw(0, 0, *LeverPulledImage);

  const uint64_t rng_before = Random.State();
  const int lottery_value = LotteryValue;
  const RoleFlags held = CurrentFlags();
  RunRoleLottery();
  ChooseNoticeLevel();
  if (Observer()) Observer()->OnLever(*this, {kind, bet, lottery_value, rng_before, held});

  for (ReelRecord& reel : Reels) reel.Stopped = false;
  for (ReelRecord& reel : Reels) reel.StopRequested = false;
  for (ReelRecord& reel : Reels) reel.SlideLeft = 4;
  for (ReelRecord& reel : Reels) reel.StopPlanned = false;

  WinCells.fill(false);
  WinCellsDrawn.fill(false);
  LineFlashOn = false;
  ResultDone = false;
  SymbolTicks = 0;
  FlashTicks = 0;
  PanelTicks = 0;
  StepFrames = 0;

  DSBuffer5->Play();
  Application().Sleep(280);
  PaintBox7->Canvas().Draw(0, 0, *LeverImage);

  if (!BigActive && !RegActive) {
    PlayGames += 1;
    TotalGames += 1;
  }
  Label20->SetCaption(std::to_string(PlayGames));
  Label24->SetCaption(std::to_string(TotalGames));

  LastPayout = 99;  // blank until the evaluation
  DrawPayout();
}

void TForm1::BetMedal(int p) {
  DrawOnWindow(layout::kBetLampX, layout::kBetLampY, *BetLampFlashImage);
  BonusNet -= 1;
  if (BigActive || RegActive) UpdateHistory(1, 0, 0, BonusNet);
  Credits -= 1;
  DrawCredits();
  DSBuffer1->Play();
  Application().Sleep(p);
  DrawOnWindow(layout::kBetLampX, layout::kBetLampY, *BetLampRestImage);
  Application().Sleep(80);
}
