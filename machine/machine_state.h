#pragma once
// The machine's whole state as one value: the reels, the role flags and the lottery, the medals and
// counters, the bonus counters, the lamps' and blinks' phases, the frame counters and the generator.
// The machine's rules act on it or on its parts in place; the window draws from it, and the
// simulator's observers read it. It holds no pictures, sounds or clocks.
#include <array>
#include <cstdint>

#include "machine/bonus.h"
#include "machine/random.h"
#include "machine/values.h"

// One reel's motion: where it is, whether it turns, and its stop in progress.
struct ReelState {
  bool Stopped = true;
  bool StopRequested = false;
  bool StopPlanned = false;
  int SlideLeft = 4;
  int Position = 1008;
};

struct MachineState {
  // Settings and motion
  int SkipLevel = 0;
  int SpeedLevel = 0;
  int ReelStep = 0;
  bool AutoMode = false;
  // Reels
  std::array<ReelState, 3> Reels;
  std::array<std::array<int, 7>, 3> ReelWindow{};
  // The top strip index each reel's window was last read at (-1: not yet read).
  std::array<int, 3> ReelWindowTop{-1, -1, -1};
  // Roles and lottery: BigFlag, RegFlag, SingleFlag, Pay15Flag, ReplayFlag and Pay8Flag are Flags.
  int LotteryValue = 0;
  RoleFlags Flags;
  int NoticeLevel = 0;
  int NoticeCount = 0;
  // Game progress and medals
  bool ResultDone = false;
  bool ReplayWon = false;
  int LastPayout = 0;
  int Credits = 0;
  int PlayGames = 0;
  int TotalGames = 0;
  int BonusNet = 0;
  int HistoryRow = 0;
  bool HistoryStarted = false;
  // Bonus state: BigActive, RegActive, JacInsLeft, BigGamesLeft, JacWinsLeft, JacGamesLeft and
  // JacEntered are the bonus state machine's counters.
  bonus::Counters Bonus;
  int BigCount = 0, RegCount = 0;
  // Presentation state
  bool LineFlashOn = false;
  std::array<bool, 9> WinCells{};
  std::array<bool, 9> WinCellsDrawn{};
  bool DataPanelShown = false;
  int BigLampPhase = 0;     // the BIG's next JAC-in lamp blinking: 1 lit, 0 spent
  int PanelBlinkPhase = 0;  // the top panel's blink: 1 shows the flash next
  // Frame counters
  int StepFrames = 0;
  int SymbolTicks = 0;
  int FlashTicks = 0;
  int PanelTicks = 0;
  int LampTicks = 0;
  // The generator and the seed it started from.
  RandomGenerator Random;
  uint32_t Seed = 0;

  int RandomInt(int n) { return Random.RandomInt(n); }
  // All three reels at rest. Plain tests: the frame loop and the players ask in every frame.
  bool AllReelsStopped() const { return Reels[0].Stopped && Reels[1].Stopped && Reels[2].Stopped; }
  // A stop has been pressed and its reel still slides to its rest.
  bool AnyReelSliding() const { return Reels[0].StopRequested || Reels[1].StopRequested || Reels[2].StopRequested; }
  // A stop has been pressed and its reel's slide is not planned yet.
  bool AnyReelAwaitingPlan() const {
    for (const ReelState& reel : Reels)
      if (reel.StopRequested && !reel.StopPlanned) return true;
    return false;
  }
  // The first reel that turns with its stop button not yet pressed; -1 if none.
  int FirstReelAwaitingStop() const {
    for (int r = 0; r < 3; ++r)
      if (!Reels[r].Stopped && !Reels[r].StopRequested) return r;
    return -1;
  }
  bool InBonus() const { return Bonus.big_active || Bonus.reg_active; }
  bool InJacGame() const { return Bonus.jac_wins_left > 0; }
};
