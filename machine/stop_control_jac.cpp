// The stop control of JAC games: only the centre row counts, and the one role is the JAC win.
#include "machine/stop_control.h"
#include "machine/symbols.h"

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
