// The perfect player: no other way of pressing the stops does better. Every game of a few
// hundred is played again from its first lit button in every order of the reels with every
// combination of press moments, each on a copy of the machine and its clock, and none is worth
// more than what the perfect player made of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "machine/input.h"
#include "machine/pay_lines.h"
#include "machine/reel_window.h"
#include "machine/symbols.h"
#include "sim/play/headless_host.h"
#include "sim/play/held_flag_worth.h"
#include "sim/play/perfect_stops.h"
#include "sim/play/players.h"
#include "sim/simulation.h"
#include "tests/support/machine_access.h"

namespace {

using platform::VirtualClock;
using sim::FrameClock;
using sim::HeadlessHost;

// The frame after which a stop may first be pressed: its button lit, no reel sliding.
bool StopMayBePressed(const MachineState& m, int r) { return !StopRefusal(m, r); }

int NextTurningReel(const MachineState& m) {
  for (int r = 0; r < 3; ++r)
    if (!m.Reels[r].Stopped) return r;
  return -1;
}

int PlanBoundary(const MachineState& m, int r) { return m.Reels[r].Position - m.Reels[r].Position % kSymbolHeight; }

double WorthOfCells(const MachineState& m, const sim::GameAtStake& game) {
  // The worth of a held flag the player takes by default: the exact best play's.
  return sim::GameWorth(rules::VisibleCells(m.ReelWindow), game, sim::MachineHeldFlagWorth());
}

// A machine with its clock and host, copied from another at a moment between two frames.
struct MachineCopy {
  VirtualClock clock;
  std::unique_ptr<HeadlessHost> host;

  MachineCopy(const MachineState& state, const FrameClock& at, const MachineSettings& settings) {
    // The host's timer counts from the clock's time at its creation.
    clock.Advance(at.last_timer_tick);
    host = std::make_unique<HeadlessHost>(clock, settings, nullptr);
    StateOf(host->Machine()) = state;
    clock.Advance(at.now - at.last_timer_tick);
  }
  FrameClock Clock() const { return {clock.Now(), host->Timer().LastTick()}; }
};

// Plays the copy on, pressing reel r's stop at the first frame that plans it at `boundary`, until
// the next stop may be pressed (or, after the last, until the reels rest).
void PressAndPlayOn(MachineCopy& copy, int r, int boundary) {
  bool pressed = false;
  copy.host->AfterFrame = [&] {
    const MachineState& m = copy.host->State();
    const int turning = NextTurningReel(m);
    if (turning < 0 || (pressed && StopMayBePressed(m, turning))) {
      copy.host->CloseMachine();
    } else if (!pressed && StopMayBePressed(m, r) && PlanBoundary(m, r) == boundary) {
      copy.host->QueuePress(sim::kStopKeys[r], copy.clock.Now());
      pressed = true;
    }
  };
  // The copy starts between frames: the press of this moment is looked at first.
  copy.host->AfterFrame();
  copy.host->Run();
}

// The best worth over every order of the reels still turning and every combination of their
// press moments: each reel's 21 boundaries of one turn, pressed at the first frame that leads there.
double BestByEveryPress(const MachineState& state, const FrameClock& at, const MachineSettings& settings,
                        const sim::GameAtStake& game) {
  double best = -1;
  for (int r = 0; r < 3; ++r) {
    if (state.Reels[r].Stopped) continue;
    for (int k = 0; k < kStripLength; ++k) {
      MachineCopy copy(state, at, settings);
      PressAndPlayOn(copy, r, reel_window::kLowestPosition + k * kSymbolHeight);
      const MachineState& after = copy.host->State();
      const double worth = NextTurningReel(after) < 0 ? WorthOfCells(after, game)
                                                      : BestByEveryPress(after, copy.Clock(), settings, game);
      best = std::max(best, worth);
    }
  }
  return best;
}

struct CheckedGames {
  int games = 0;
  int worth_found = 0;  // games the perfect player made worth something
  int left_first = 0;   // games whose best play starts with the left reel
};

// Plays `games` games with the perfect player and checks each against every press combination.
CheckedGames CheckAgainstEveryPress(const MachineSettings& settings, int games) {
  VirtualClock clock;
  HeadlessHost host(clock, settings, nullptr);
  host.Start();
  sim::Player perfect(sim::PlayerKind::Perfect, *settings.seed);
  CheckedGames checked;
  bool looked = false;
  double best = 0;
  sim::GameAtStake game;
  host.AfterFrame = [&] {
    const MachineState& m = host.State();
    if (looked && m.AllReelsStopped()) {
      const double worth = WorthOfCells(m, game);
      EXPECT_EQ(worth, best) << "game " << checked.games << " seed " << *settings.seed;
      checked.worth_found += worth > 0;
      looked = false;
      if (++checked.games == games || m.Credits < 3) host.CloseMachine();
    }
    if (!looked && !m.Reels[0].Stopped && !m.Reels[2].Stopped && !m.Reels[1].Stopped && StopMayBePressed(m, 0)) {
      const FrameClock at{clock.Now(), host.Timer().LastTick()};
      game = sim::GameOf(m);
      best = BestByEveryPress(m, at, settings, game);
      const sim::StopChoice choice = sim::BestNextStop(m, at, sim::MachineHeldFlagWorth());
      EXPECT_EQ(choice.worth, best) << "game " << checked.games;
      checked.left_first += choice.reel == 0;
      looked = true;
    }
    const FrameClock now{clock.Now(), host.Timer().LastTick()};
    if (const auto input = perfect.OnFrame(m, now)) host.QueueInput(*input, clock.Now());
  };
  host.Run();
  return checked;
}

TEST(PerfectPlayer, NoCombinationOfPressMomentsIsWorthMoreThanItsChoice) {
  // The fastest reels, one frame a symbol, for a few hundred games; the usual reels for a few,
  // where a press frame and its boundary lie apart.
  const CheckedGames fast = CheckAgainstEveryPress({.seed = 3, .speed = 2, .skip = 10}, 300);
  EXPECT_EQ(fast.games, 300);
  EXPECT_GT(fast.worth_found, 30);
  // The orders other than left to right are chosen, not only tried.
  EXPECT_LT(fast.left_first, fast.games);
  const CheckedGames usual = CheckAgainstEveryPress({.seed = 4, .speed = 2, .skip = 7}, 12);
  EXPECT_EQ(usual.games, 12);
}

}  // namespace
