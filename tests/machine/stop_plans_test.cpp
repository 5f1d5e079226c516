// The stop plans at play: a planned reel's slide comes from the stop control, fed with the
// machine's windows, rests and flags, and each plan is reported to the observer.
#include <gtest/gtest.h>

#include <vector>

#include "machine/stop_control.h"
#include "machine/symbols.h"
#include "tests/support/quiet_machine.h"

using stop_control::StopSituation;

namespace {

constexpr uint64_t kStart = 0x0DDC0FFEE0DDF00DULL;
const RoleFlags kBig{true, false, false, false, false, false};

class RecordingObserver : public MachineObserver {
 public:
  void OnPlan(const MachineSnapshot& machine, const PlanEvent& event) override {
    plans.push_back(event);
    slides_seen.push_back(machine.SlideLeft[event.reel]);
  }
  std::vector<PlanEvent> plans;
  std::vector<int> slides_seen;
};

TEST(OrdinaryStop, PlansFromTheMachinesWindowsAndReportsThePlan) {
  RecordingObserver observer;
  testing_support::QuietMachine m(&observer);
  SlotMachine& f = m.machine();
  // Left reel last, centre and right at rest: the slide-of-nine situation.
  StateOf(f).Reels[0].Stopped = false;
  StateOf(f).Reels[0].StopRequested = true;
  StateOf(f).Reels[0].Position = 336;
  StateOf(f).ReelWindow[0] = {5, 1, 3, 0, 5, 2, 5};
  StateOf(f).ReelWindow[1] = {3, 5, 2, 4, 4, 4, 4};
  StateOf(f).ReelWindow[2] = {5, 3, 2, 4, 4, 4, 4};
  StateOf(f).Random.SetState(kStart);
  ProceduresOf(f).PlanOrdinaryStop(0);
  EXPECT_TRUE(StateOf(f).Reels[0].StopPlanned);
  EXPECT_EQ(StateOf(f).Reels[0].SlideLeft, 9);
  EXPECT_EQ(StateOf(f).Random.State(), kStart);

  // Now the centre reel moves: the left reel is planned as if first, from the same window.
  StateOf(f).Reels[1].Stopped = false;
  StateOf(f).Reels[0].StopPlanned = false;
  StateOf(f).Flags.big = true;
  ProceduresOf(f).PlanOrdinaryStop(0);
  StopSituation s;
  s.window = StateOf(f).ReelWindow[0];
  s.rests = {false, false, true};
  s.rest_cells[2] = {5, 3, 2};
  s.flags = kBig;
  RandomGenerator expected;
  expected.SetState(kStart);
  EXPECT_EQ(StateOf(f).Reels[0].SlideLeft, stop_control::PlanOrdinary(0, s, expected).slide);
  EXPECT_EQ(StateOf(f).Random.State(), expected.State());
  EXPECT_FALSE(StateOf(f).Reels[1].StopPlanned);

  ASSERT_EQ(observer.plans.size(), 2u);
  const PlanEvent& last = observer.plans[1];
  EXPECT_EQ(last.reel, 0);
  EXPECT_FALSE(last.jac);
  EXPECT_EQ(last.position, 336);
  EXPECT_EQ(last.rng_before, kStart);
  EXPECT_EQ(last.flags, kBig);
  EXPECT_EQ(observer.slides_seen, (std::vector<int>{9, StateOf(f).Reels[0].SlideLeft}));
}

TEST(JacStop, LosesTheWinOnTheLeftReelAtPosition144) {
  RecordingObserver observer;
  testing_support::QuietMachine m(&observer);
  SlotMachine& f = m.machine();
  StateOf(f).Bonus.jac_wins_left = 8;
  StateOf(f).Flags.replay = true;
  for (ReelState& reel : StateOf(f).Reels) reel.Stopped = false;
  StateOf(f).Reels[0].StopRequested = true;
  StateOf(f).Reels[0].Position = 144;
  ProceduresOf(f).RefreshReelWindow();
  StateOf(f).Random.SetState(kStart);
  ProceduresOf(f).PlanJacStop(0);
  EXPECT_TRUE(StateOf(f).Reels[0].StopPlanned);
  EXPECT_EQ(StateOf(f).Reels[0].SlideLeft, 0);
  EXPECT_NE(StateOf(f).ReelWindow[0][1], SymReplay);

  // Without the win, with the other two at rest, the last reel keeps the replay out.
  StateOf(f).Flags.replay = false;
  StateOf(f).Reels[0].StopPlanned = false;
  StateOf(f).Reels[1].Stopped = StateOf(f).Reels[2].Stopped = true;
  StateOf(f).Reels[0].Position = 192;  // replay in the middle row
  ProceduresOf(f).RefreshReelWindow();
  ASSERT_EQ(StateOf(f).ReelWindow[0][1], SymReplay);
  ProceduresOf(f).PlanJacStop(0);
  EXPECT_EQ(StateOf(f).Reels[0].SlideLeft, 1);
  EXPECT_EQ(StateOf(f).Random.State(), kStart);

  ASSERT_EQ(observer.plans.size(), 2u);
  EXPECT_TRUE(observer.plans[0].jac);
  EXPECT_EQ(observer.plans[0].position, 144);
  EXPECT_TRUE(observer.plans[0].flags.replay);
  EXPECT_EQ(observer.plans[1].position, 192);
  EXPECT_EQ(observer.plans[1].rng_before, kStart);
}

}  // namespace
