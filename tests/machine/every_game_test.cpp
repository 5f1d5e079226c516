// Whole games: every game is decided at the lever, and every reel rests where the stop control
// planned it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "machine/reel_window.h"
#include "tests/support/recording_machine.h"

using testing_support::RecordingMachine;

namespace {

class GameRecorder : public MachineObserver {
 public:
  void OnLever(const MachineSnapshot& machine, const LeverEvent& event) override {
    ++levers;
    levers_before_result += machine.ResultDone ? 0 : 1;
    plans_this_game.clear();
    jac_game = event.kind == GameKind::Jac;
    kinds_seen[static_cast<int>(event.kind)] = true;
  }
  void OnPlan(const MachineSnapshot& machine, const PlanEvent& event) override {
    plans_this_game.push_back({event.reel, event.position, machine.SlideLeft[event.reel], event.jac});
  }
  void OnResult(const MachineSnapshot& machine, int) override {
    ++results;
    ASSERT_EQ(plans_this_game.size(), 3u) << "game " << levers;
    std::array<bool, 3> planned{};
    for (const Plan& p : plans_this_game) {
      planned[p.reel] = true;
      EXPECT_EQ(p.jac, jac_game) << "game " << levers;
      // The reel rests `slide` symbols past the boundary at which it was planned.
      EXPECT_EQ(machine.Position[p.reel], reel_window::MovedPosition(p.position, p.slide * kSymbolHeight))
          << "game " << levers << ", reel " << p.reel << " planned at " << p.position << " with slide " << p.slide;
      if (p.slide == 9) ++slides_beyond_reach;
      if (jac_game) {
        EXPECT_LE(p.slide, 4);
      }
    }
    EXPECT_EQ(planned, (std::array<bool, 3>{true, true, true}));
  }

  struct Plan {
    int reel, position, slide;
    bool jac;
  };
  std::vector<Plan> plans_this_game;
  bool jac_game = false;
  int levers = 0, results = 0, slides_beyond_reach = 0;
  int levers_before_result = 0;  // levers that found the last result unsettled
  std::array<bool, 4> kinds_seen{};
};

// The player pulls the lever as soon as it accepts and stops the reels in every order in turn.
TEST(EveryGame, ReelsRestWhereTheirStopWasPlanned) {
  GameRecorder recorder;
  RecordingMachine m({.seed = 20261216}, &recorder);
  MachineState& s = m.state();
  m.host().writes_lines = false;  // a long run, judged by the observer alone
  const std::array<std::array<int, 3>, 6> kOrders{{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  for (int frame = 0; frame < 400000 && recorder.results < 1200; ++frame) {
    m.machine().RunFrame();
    if (s.Credits < 30) s.Credits = 3000;  // keep the run alive
    m.machine().Press(Input::Lever);
    const std::array<int, 3>& order = kOrders[recorder.levers % kOrders.size()];
    for (int r : order) {
      if (!s.Reels[r].Stopped) {
        m.machine().Press(StopInput(r));
        break;
      }
    }
  }
  ASSERT_GE(recorder.results, 1200);
  EXPECT_EQ(recorder.levers_before_result, 0);
  EXPECT_TRUE(recorder.kinds_seen[static_cast<int>(GameKind::Ordinary)]);
  EXPECT_TRUE(recorder.kinds_seen[static_cast<int>(GameKind::Jac)]);
  // The left reel stopped last sometimes finds no slide within reach and slides nine.
  EXPECT_GT(recorder.slides_beyond_reach, 0);
}

}  // namespace
