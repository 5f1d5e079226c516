// The stop control at the form: a reel's slide, planned by the machine's stop controls from the
// reels' windows and the role flags.
#include "form/unit1.h"
#include "machine/stop_control.h"

void TForm1::PlanOrdinaryStop(int r) {
  MachineObserver* const observer = PlanObserver();
  const RoleFlags flags = machine_.Flags;
  PlanEvent event{};
  // Taken before the plan is made, so the event holds the random state the planner starts from.
  // Without an observer it stays empty and is not used.
  if (observer) event = {r, false, machine_.Reels[r].Position, machine_.Random.State(), flags};

  machine_.Reels[r].StopPlanned = true;
  // False for reel r itself, even if its Stopped flag is set.
  const auto rests = [this, r](int q) { return q != r && machine_.Reels[q].Stopped; };
  const auto cells = [this](int q) {
    return std::array<int, 3>{machine_.ReelWindow[q][0], machine_.ReelWindow[q][1], machine_.ReelWindow[q][2]};
  };
  // The cells are filled in for all three reels, turning or not; only rests tells which of them
  // have stopped.
  const stop_control::StopSituation situation{
      .window = machine_.ReelWindow[r],
      .rests = {rests(0), rests(1), rests(2)},
      .rest_cells = {cells(0), cells(1), cells(2)},
      .flags = flags,
  };
  machine_.Reels[r].SlideLeft = stop_control::PlanOrdinary(r, situation, machine_.Random).slide;

  // The snapshot already carries the new SlideLeft, while the event keeps the state from before
  // it.
  if (observer) observer->OnPlan(Snapshot(), event);
}

void TForm1::PlanJacStop(int r) {
  MachineObserver* const observer = PlanObserver();
  PlanEvent event{};
  if (observer) event = {r, true, machine_.Reels[r].Position, machine_.Random.State(), machine_.Flags};

  machine_.Reels[r].StopPlanned = true;
  // Stays true only if both other reels have stopped: for r = 1, reels 0 and 2.
  bool last_reel = true;
  for (int q = 0; q < 3; ++q)
    if (q != r && !machine_.Reels[q].Stopped) last_reel = false;
  machine_.Reels[r].SlideLeft = stop_control::PlanJac(machine_.ReelWindow[r], last_reel, machine_.Flags.replay, machine_.Random);

  if (observer) observer->OnPlan(Snapshot(), event);
}
