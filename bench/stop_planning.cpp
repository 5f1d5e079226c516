// How long the stop control takes to plan one reel, over every position of every reel, every
// stop order and the flag sets of real games. The simulator plans three reels per game.
//
//   bench_stop_planning [--seconds S]
#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "machine/reel_window.h"
#include "machine/stop_control.h"

namespace {

double Seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One plan of one reel, with the other reels resting on some window or moving.
std::vector<std::pair<int, stop_control::StopSituation>> Situations() {
  const RoleFlags flag_sets[] = {{},
                                 {false, false, true, false, false, false},
                                 {false, false, false, true, false, false},
                                 {false, false, false, false, true, false},
                                 {false, false, false, false, false, true},
                                 {true, false, false, false, false, false},
                                 {false, true, false, false, false, false},
                                 {true, false, true, false, false, false},
                                 {true, false, false, false, true, false}};
  std::vector<std::pair<int, stop_control::StopSituation>> out;
  for (int reel = 0; reel < 3; ++reel) {
    for (int position = 48; position <= 1008; position += 48) {
      for (int resting = 0; resting < 4; ++resting) {  // none, one, the other, both
        for (const RoleFlags& flags : flag_sets) {
          stop_control::StopSituation s;
          s.window = reel_window::WindowSymbols(reel, position);
          s.flags = flags;
          for (int q = 0, k = 0; q < 3; ++q) {
            if (q == reel) continue;
            s.rests[q] = (resting >> k++) & 1;
            const auto w = reel_window::WindowSymbols(q, 48 + (position * 7 + q * 240) % 1008 / 48 * 48);
            s.rest_cells[q] = {w[0], w[1], w[2]};
          }
          out.emplace_back(reel, s);
        }
      }
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 2.0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);

  const auto situations = Situations();
  RandomGenerator random;
  random.Seed(1);
  long long plans = 0, slide_sum = 0;
  const double start = Seconds();
  double now = start;
  while (now - start < seconds) {
    for (const auto& [reel, s] : situations) slide_sum += stop_control::PlanOrdinary(reel, s, random).slide;
    plans += static_cast<long long>(situations.size());
    now = Seconds();
  }
  const double ns_per_plan = (now - start) * 1e9 / static_cast<double>(plans);
  std::printf("ordinary stop plans: %lld in %.2f s, %.1f ns each (%.0f games' worth of plans per ms)\n", plans,
              now - start, ns_per_plan, 1e6 / (3 * ns_per_plan));
  std::printf("(checksum %lld)\n", slide_sum);
  return 0;
}
