// The stop of a reel at play: its slide, planned by the stop controls from the reels' windows and
// the role flags, at the first symbol boundary after its button was pressed.
#include "machine/machine.h"
#include "machine/stop_control.h"

void SlotMachine::PlanOrdinaryStop(int r) {
  MachineObserver* const observer = PlanObserver();
  const RoleFlags flags = state_.Flags;
  PlanEvent event{};
  if (observer) event = {r, false, state_.Reels[r].Position, state_.Random.State(), flags};

  state_.Reels[r].StopPlanned = true;
  const auto rests = [this, r](int q) { return q != r && state_.Reels[q].Stopped; };
  const auto cells = [this](int q) {
    return std::array<int, 3>{state_.ReelWindow[q][0], state_.ReelWindow[q][1], state_.ReelWindow[q][2]};
  };
  const stop_control::StopSituation situation{
      .window = state_.ReelWindow[r],
      .rests = {rests(0), rests(1), rests(2)},
      .rest_cells = {cells(0), cells(1), cells(2)},
      .flags = flags,
  };
  state_.Reels[r].SlideLeft = stop_control::PlanOrdinary(r, situation, state_.Random).slide;

  if (observer) observer->OnPlan(Snapshot(), event);
}

void SlotMachine::PlanJacStop(int r) {
  MachineObserver* const observer = PlanObserver();
  PlanEvent event{};
  if (observer) event = {r, true, state_.Reels[r].Position, state_.Random.State(), state_.Flags};

  state_.Reels[r].StopPlanned = true;
  bool last_reel = true;
  for (int q = 0; q < 3; ++q)
    if (q != r && !state_.Reels[q].Stopped) last_reel = false;
  state_.Reels[r].SlideLeft =
      stop_control::PlanJac(state_.ReelWindow[r], last_reel, state_.Flags.replay, state_.Random);

  if (observer) observer->OnPlan(Snapshot(), event);
}
