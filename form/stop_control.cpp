// The stop control at the form: a reel's slide, planned by the machine's stop controls from the
// reels' windows and the role flags.
#include "form/unit1.h"
#include "machine/stop_control.h"

void TForm1::PlanOrdinaryStop(int r) {
  MachineObserver* const observer = PlanObserver();
  const RoleFlags flags = CurrentFlags();
  PlanEvent event{};
  if (observer) event = {r, false, Reels[r].Position, Random.State(), flags};

  Reels[r].StopPlanned = true;
  const auto rests = [this, r](int q) { return q != r && Reels[q].Stopped; };
  const auto cells = [this](int q) { return std::array<int, 3>{ReelWindow[q][0], ReelWindow[q][1], ReelWindow[q][2]}; };
  const stop_control::StopSituation situation{
      .window = ReelWindow[r],
      .rests = {rests(0), rests(1), rests(2)},
      .rest_cells = {cells(0), cells(1), cells(2)},
      .flags = flags,
  };
  Reels[r].SlideLeft = stop_control::PlanOrdinary(r, situation, Random).slide;

  if (observer) observer->OnPlan(Snapshot(), event);
}

void TForm1::PlanJacStop(int r) {
  MachineObserver* const observer = PlanObserver();
  PlanEvent event{};
  if (observer) event = {r, true, Reels[r].Position, Random.State(), CurrentFlags()};

  Reels[r].StopPlanned = true;
  bool last_reel = true;
  for (int q = 0; q < 3; ++q)
    if (q != r && !Reels[q].Stopped) last_reel = false;
  Reels[r].SlideLeft = stop_control::PlanJac(ReelWindow[r], last_reel, ReplayFlag, Random);

  if (observer) observer->OnPlan(Snapshot(), event);
}
