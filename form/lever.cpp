// The lever: acceptance, the bet medal by medal, the role draw and the start of a game.
#include <string>

#include "form/unit1.h"
#include "machine/bonus.h"
#include "machine/input.h"
#include "machine/medals.h"
#include "machine/window_layout.h"

namespace {

// How long the bet lamp flashes for each medal of a bet, and stays dark after it.
constexpr int kOrdinaryBetMedalMs = 70;
constexpr int kJacBetMedalMs = 100;
constexpr int kBetLampRestMs = 80;
// How long the lever shows pulled.
constexpr int kLeverPulledMs = 280;

}  // namespace

// Auto mode pulls the lever in every frame while the reels rest, most often before the lever is
// ready: the refusal is a few tests, and the game's start is apart from it.
void TForm1::PaintBox7MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (LeverAccepted()) StartGame();
}

bool TForm1::LeverAccepted() const { return !LeverRefusal(machine_); }

void TForm1::StartGame() {
  const bool jac_game = machine_.InJacGame();
  const GameKind kind = bonus::KindOfGame(machine_.Bonus);
  const int bet = medals::Bet(machine_.ReplayWon, jac_game);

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

  if (!machine_.ReplayWon) {
    if (jac_game) {
      BetMedal(kJacBetMedalMs);
    } else {
      for (int medal = 0; medal < medals::kOrdinaryBet; ++medal) BetMedal(kOrdinaryBetMedalMs);
    }
  }
  PaintBox7->Canvas().Draw(0, 0, *LeverPulledImage);

  const uint64_t rng_before = machine_.Random.State();
  const int lottery_value = machine_.LotteryValue;
  const RoleFlags held = machine_.Flags;
  RunRoleLottery();
  ChooseNoticeLevel();
  if (Observer()) Observer()->OnLever(Snapshot(), {kind, bet, lottery_value, rng_before, held});

  for (ReelState& reel : machine_.Reels) reel.Stopped = false;
  for (ReelState& reel : machine_.Reels) reel.StopRequested = false;
  for (ReelState& reel : machine_.Reels) reel.SlideLeft = 4;
  for (ReelState& reel : machine_.Reels) reel.StopPlanned = false;

  machine_.WinCells.fill(false);
  machine_.WinCellsDrawn.fill(false);
  machine_.LineFlashOn = false;
  machine_.ResultDone = false;
  machine_.SymbolTicks = 0;
  machine_.FlashTicks = 0;
  machine_.PanelTicks = 0;
  machine_.StepFrames = 0;

  LeverSound().Play();
  Application().Sleep(kLeverPulledMs);
  PaintBox7->Canvas().Draw(0, 0, *LeverImage);

  if (!machine_.InBonus()) {
    machine_.PlayGames += 1;
    machine_.TotalGames += 1;
  }
  Label20->SetCaption(std::to_string(machine_.PlayGames));
  Label24->SetCaption(std::to_string(machine_.TotalGames));

  machine_.LastPayout = medals::kPayoutBlank;  // blank until the evaluation
  DrawPayout();
}

void TForm1::BetMedal(int p) {
  DrawOnWindow(layout::kBetLampX, layout::kBetLampY, *BetLampFlashImage);
  machine_.BonusNet -= 1;
  if (machine_.InBonus()) UpdateHistory(kHistoryNet, 0, 0, machine_.BonusNet);
  machine_.Credits -= 1;
  DrawCredits();
  MedalSound().Play();
  Application().Sleep(p);
  DrawOnWindow(layout::kBetLampX, layout::kBetLampY, *BetLampRestImage);
  Application().Sleep(kBetLampRestMs);
}
