// The lever: acceptance, the bet medal by medal, the role draw and the start of a game.
#include <string>

#include "form/unit1.h"
#include "machine/bonus.h"
#include "machine/medals.h"
#include "machine/symbol_ticks.h"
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

bool TForm1::LeverAccepted() const {
  // The last game's result must be settled too: the payout count pumps messages, and a lever
  // taken then would start a game inside the evaluation of the one before.
  return AllReelsStopped() && SymbolTicks >= symbol_ticks::kLeverReady && medals::CanBet(Credits, ReplayWon) &&
         ResultDone;
}

void TForm1::StartGame() {
  const bool jac_game = JacWinsLeft > 0;
  const GameKind kind = bonus::KindOfGame(BonusCounters());
  const int bet = medals::Bet(ReplayWon, jac_game);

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
      BetMedal(kJacBetMedalMs);
    } else {
      for (int medal = 0; medal < medals::kOrdinaryBet; ++medal) BetMedal(kOrdinaryBetMedalMs);
    }
  }
  PaintBox7->Canvas().Draw(0, 0, *LeverPulledImage);

  const uint64_t rng_before = Random.State();
  const int lottery_value = LotteryValue;
  const RoleFlags held = CurrentFlags();
  RunRoleLottery();
  ChooseNoticeLevel();
  if (Observer()) Observer()->OnLever(Snapshot(), {kind, bet, lottery_value, rng_before, held});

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

  LeverSound().Play();
  Application().Sleep(kLeverPulledMs);
  PaintBox7->Canvas().Draw(0, 0, *LeverImage);

  if (!BigActive && !RegActive) {
    PlayGames += 1;
    TotalGames += 1;
  }
  Label20->SetCaption(std::to_string(PlayGames));
  Label24->SetCaption(std::to_string(TotalGames));

  LastPayout = medals::kPayoutBlank;  // blank until the evaluation
  DrawPayout();
}

void TForm1::BetMedal(int p) {
  DrawOnWindow(layout::kBetLampX, layout::kBetLampY, *BetLampFlashImage);
  BonusNet -= 1;
  if (BigActive || RegActive) UpdateHistory(kHistoryNet, 0, 0, BonusNet);
  Credits -= 1;
  DrawCredits();
  MedalSound().Play();
  Application().Sleep(p);
  DrawOnWindow(layout::kBetLampX, layout::kBetLampY, *BetLampRestImage);
  Application().Sleep(kBetLampRestMs);
}
