// The machine's start: the initial state, in its order, and the observer's first look.
#include <ctime>

#include "machine/lottery.h"
#include "machine/machine.h"
#include "machine/medals.h"

void SlotMachine::Start() {
  SetInitialState();
  if (observer_) observer_->OnRun(Snapshot(), state_.Seed);
}

void SlotMachine::SetInitialState() {
  MachineState& m = state_;
  m.Bonus.big_active = false;
  m.Bonus.reg_active = false;
  m.BigCount = m.RegCount = 0;
  m.Bonus.jac_ins_left = m.Bonus.big_games_left = m.Bonus.jac_wins_left = m.Bonus.jac_games_left = 0;
  for (ReelState& reel : m.Reels) {
    reel.Position = 1008;
    reel.SlideLeft = 4;
    reel.Stopped = true;
  }
  m.SkipLevel = settings_.skip;
  m.SpeedLevel = settings_.speed;
  m.ReelStep = 12;
  m.SymbolTicks = m.FlashTicks = m.PanelTicks = m.LampTicks = 0;
  m.StepFrames = 1;
  m.BigLampPhase = 0;
  m.NoticeLevel = 0;
  m.NoticeCount = 0;
  m.Credits = medals::kStartingCredits;
  m.PlayGames = 0;
  m.TotalGames = 0;
  // Without a given seed the clock supplies one, so two starts within the same second can play
  // alike. The seed is kept in the state because Start reports it to the observer.
  m.Seed = settings_.seed ? *settings_.seed : static_cast<uint32_t>(std::time(nullptr));
  m.Random.Seed(m.Seed);
  m.Flags = {};
  // Draws from the generator, so it must follow the seeding; another draw placed before it would
  // change what a given seed plays.
  m.LotteryValue = m.RandomInt(lottery::kLotteryValues);
  m.DataPanelShown = false;
  m.ReplayWon = false;
  m.Bonus.jac_entered = false;
  m.HistoryRow = 0;
  m.BonusNet = 0;
  m.LineFlashOn = true;
  // With the reels at rest and this false, the first RunFrame would evaluate a game nobody played,
  // and LeverRefusal would turn the lever away.
  m.ResultDone = true;
  m.WinCells = {};
  m.WinCells[1] = m.WinCells[4] = m.WinCells[7] = true;
  m.FlashTicks = 0;
  m.AutoMode = false;
}
