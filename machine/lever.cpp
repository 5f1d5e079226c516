// The lever's game: the bet medal by medal, the role draw and the start of the reels.
#include "machine/machine.h"
#include "machine/medals.h"

namespace {

// How long the bet lamp flashes for each medal of a bet, and stays dark after it.
constexpr int kOrdinaryBetMedalMs = 70;
constexpr int kJacBetMedalMs = 100;
constexpr int kBetLampRestMs = 80;
// How long the lever shows pulled.
constexpr int kLeverPulledMs = 280;

}  // namespace

void SlotMachine::StartGame() {
  const bool jac_game = state_.InJacGame();
  const GameKind kind = bonus::KindOfGame(state_.Bonus);
  const int bet = medals::Bet(state_.ReplayWon, jac_game);

  // Clear the lit and darkened cells the last game left.
  if (jac_game) {
    for (int r = 0; r < 3; ++r) {
      host_.ShowReel(r, kWholeReel, false);
      host_.ShowReel(r, 1, true);
    }
  } else {
    host_.ShowReel(0, kWholeReel, true);
    host_.ShowReel(1, kWholeReel, true);
    host_.ShowReel(2, kWholeReel, true);
  }

  if (!state_.ReplayWon) {
    if (jac_game) {
      BetMedal(kJacBetMedalMs);
    } else {
      for (int medal = 0; medal < medals::kOrdinaryBet; ++medal) BetMedal(kOrdinaryBetMedalMs);
    }
  }
  host_.ShowControl(Control::Lever, true);

  const uint64_t rng_before = state_.Random.State();
  const int lottery_value = state_.LotteryValue;
  const RoleFlags held = state_.Flags;
  RunRoleLottery();
  ChooseNoticeLevel();
  if (observer_) observer_->OnLever(Snapshot(), {kind, bet, lottery_value, rng_before, held});

  for (ReelState& reel : state_.Reels) reel.Stopped = false;
  for (ReelState& reel : state_.Reels) reel.StopRequested = false;
  for (ReelState& reel : state_.Reels) reel.SlideLeft = 4;
  for (ReelState& reel : state_.Reels) reel.StopPlanned = false;

  state_.WinCells.fill(false);
  state_.WinCellsDrawn.fill(false);
  state_.LineFlashOn = false;
  state_.ResultDone = false;
  state_.SymbolTicks = 0;
  state_.FlashTicks = 0;
  state_.PanelTicks = 0;
  state_.StepFrames = 0;

  host_.Play(Cue::Lever);
  host_.Pause(kLeverPulledMs);
  host_.ShowControl(Control::Lever, false);

  if (!state_.InBonus()) {
    state_.PlayGames += 1;
    state_.TotalGames += 1;
  }
  host_.ShowReadout(Readout::PlayGames);
  host_.ShowReadout(Readout::TotalGames);

  state_.LastPayout = medals::kPayoutBlank;  // blank until the evaluation
  host_.ShowReadout(Readout::Payout);
}

void SlotMachine::BetMedal(int ms) {
  host_.ShowControl(Control::BetLamp, true);
  state_.BonusNet -= 1;
  if (state_.InBonus()) UpdateHistory(kHistoryNet, 0, 0, state_.BonusNet);
  state_.Credits -= 1;
  host_.ShowReadout(Readout::Credits);
  host_.Play(Cue::Medal);
  host_.Pause(ms);
  host_.ShowControl(Control::BetLamp, false);
  host_.Pause(kBetLampRestMs);
}
