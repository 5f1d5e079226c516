// The exact figures' speed against their goal: the whole table (the machine's tables built once,
// then random stops and the best play in both orders solved) in at most 30 s of processor time on
// one core. Also the share of the tables, and the best play's trial rates.
//
//   bench_exact_figures
#include <time.h>

#include <cstdio>

#include "sim/figures/exact_machine.h"
#include "sim/figures/exact_report.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

constexpr double kGoalSeconds = 30;

}  // namespace

int main() {
  const double start = CpuSeconds();
  const exact::MachineTables tables;
  const double tables_seconds = CpuSeconds() - start;
  const exact::ExactReport report = exact::ComputeExactReport();
  const double whole = report.seconds;
  std::printf("machine tables           %8.3f s\n", tables_seconds);
  for (size_t i = 0; i < exact::kWays.size(); ++i)
    std::printf("%-24s payout rate %.9f after %d trial rates\n", exact::WayName(exact::kWays[i]),
                report.ways[i].payout_rate, report.ways[i].rate_iterations);
  std::printf("whole table              %8.3f s of processor time (goal: at most %.0f s)  %s\n", whole, kGoalSeconds,
              whole <= kGoalSeconds ? "ok" : "MISSED");
  return whole <= kGoalSeconds ? 0 : 1;
}
