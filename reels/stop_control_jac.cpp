// The stop control of JAC games: only the centre row counts, and the one role is the JAC win.
#include "app/unit1.h"
#include "reels/stop_control.h"

namespace stop_control {

namespace {

// The smallest slide whose middle row satisfies pred; 0 when none does.
template <class Pred>
int ShortestSlide(const std::array<int, 7>& window, Pred pred) {
  for (int i = 0; i < kSlides; ++i)
    if (pred(window[i + 1])) return i;
  return 0;
}

}  // namespace

int PlanJac(const std::array<int, 7>& window, bool last_reel, bool jac_win, RandomGenerator& random) {
  if (jac_win) return ShortestSlide(window, [](int code) { return code == SymReplay; });
  if (last_reel) return ShortestSlide(window, [](int code) { return code != SymReplay; });
  return random.RandomInt(2);
}

}  // namespace stop_control

void TForm1::PlanJacStop(int r) {
  PlanEvent event{};
  if (Observer()) event = {r, true, Reels[r].Position, Random.State(), CurrentFlags()};

  Reels[r].StopPlanned = true;
  bool last_reel = true;
  for (int q = 0; q < 3; ++q)
    if (q != r && !Reels[q].Stopped) last_reel = false;
  Reels[r].SlideLeft = stop_control::PlanJac(ReelWindow[r], last_reel, ReplayFlag, Random);

  if (Observer()) Observer()->OnPlan(*this, event);
}
