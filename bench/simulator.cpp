// The headless simulator's speed and memory, one thread, against its goals:
//   - at least 1,000,000 games a second per core at the default settings (Speed 2, Skip 7);
//   - at least 3,000,000 at Skip 10 and Speed 0;
//   - writing the trace costs at most half the rate;
//   - resident memory under 30 MB, however many games.
// The players other than auto mode are measured at the defaults too: casual and expert at least at
// half auto mode's rate; auto mode at least at a third of the machine's decisions alone by default,
// and at half of them at Skip 10 and Speed 0.
// For comparison, two bounds: the rate of a loop making only the generator draws of the same
// games, and the rate of the machine's own decisions for a game (the role lottery, the notice,
// three stop plans and the result) without its frames; and the simulator's share of each.
//
//   bench_simulator [--games N]
//
// Rates are per second of processor time (this machine's other load does not count against it).
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "machine/lottery.h"
#include "machine/pay_lines.h"
#include "machine/random.h"
#include "machine/reel_window.h"
#include "machine/result.h"
#include "machine/stop_control.h"
#include "sim/play/players.h"
#include "sim/run.h"
#include "sim/simulation.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The processor time the kernel spent for the process (its system calls: the trace's writes).
double SystemSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec * 1e-6;
}

struct Measured {
  long long games = 0;
  double seconds = 0;
  double system_seconds = 0;  // of which the kernel's
  uint64_t draws = 0;         // generator draws of all the runs
  double Rate() const { return seconds > 0 ? games / seconds : 0; }
};

// Plays runs one after another until `games` levers, as the simulator does on one thread.
Measured PlayGames(long long games, int speed, int skip, std::FILE* trace,
                   sim::PlayerKind player = sim::PlayerKind::Auto) {
  Measured m;
  const double start = CpuSeconds(), system_start = SystemSeconds();
  std::vector<std::pair<uint32_t, uint64_t>> ends;  // seed and final generator state of each run
  for (long long k = 1; m.games < games; ++k) {
    sim::RunSettings s;
    s.run = k;
    s.machine.seed = static_cast<uint32_t>(k);
    s.machine.speed = speed;
    s.machine.skip = skip;
    s.player = player;
    s.game_limit = games - m.games;
    s.trace = trace != nullptr;
    s.trace_direct = trace;
    sim::RunResult run = sim::PlayRun(s);
    if (run.trace) run.trace->WriteTo(trace);
    m.games += run.games;
    ends.emplace_back(*s.machine.seed, run.final_rng);
  }
  m.seconds = CpuSeconds() - start;
  m.system_seconds = SystemSeconds() - system_start;
  // Count each run's draws by stepping its generator from the seed to the state it ended with.
  for (const auto& [seed, final_state] : ends) {
    RandomGenerator g;
    g.Seed(seed);
    uint64_t n = 0;
    while (g.State() != final_state && n < 4'000'000'000ULL) {
      g.RandomInt(240);
      ++n;
    }
    m.draws += n;
  }
  return m;
}

// The same number of draws alone.
double DrawOnly(uint64_t draws) {
  RandomGenerator g;
  g.Seed(1);
  int sink = 0;
  const double start = CpuSeconds();
  for (uint64_t i = 0; i < draws; ++i) sink += g.RandomInt(240);
  const double seconds = CpuSeconds() - start;
  if (sink == 42) std::puts("");  // keeps the loop
  return seconds;
}

// Games made of the machine's decisions alone: at each lever the roles and the notice, then the
// three reels stopped left to right, each at a random position with its slide planned, and the
// result of the visible cells. No frames, no timer, no waits.
double CoreDecisionsOnly(long long games) {
  RandomGenerator g;
  g.Seed(1);
  RoleFlags flags;
  long long paid = 0;
  const double start = CpuSeconds();
  for (long long game = 0; game < games; ++game) {
    flags = lottery::DrawRoles(flags, {}, g.RandomInt(lottery::kLotteryValues), g);
    const int notice = lottery::DrawNoticeLevel(flags, {}, g);
    std::array<std::array<int, 7>, 3> windows{};
    stop_control::StopSituation situation{};
    situation.flags = flags;
    for (int r = 0; r < 3; ++r) {
      const int top = g.RandomInt(kStripLength);
      situation.window = reel_window::kWindowTable[r][top];
      const int slide = stop_control::PlanOrdinary(r, situation, g).slide;
      for (int k = 0; k < 3; ++k) windows[r][k] = situation.window[std::min(6, slide + k)];
      situation.rests[r] = true;
      situation.rest_cells[r] = {windows[r][0], windows[r][1], windows[r][2]};
    }
    const result::Ordinary result = result::EvaluateOrdinary(rules::VisibleCells(windows), flags, false, false);
    paid += result.payout + notice;
    flags.single = flags.pay15 = flags.replay = flags.pay8 = false;
  }
  const double seconds = CpuSeconds() - start;
  if (paid == 42) std::puts("");  // keeps the loop
  return seconds;
}

void Report(const char* name, const Measured& m, double goal) {
  std::printf("  %-34s %9lld games in %6.3f s: %8.0f games/s%s", name, m.games, m.seconds, m.Rate(),
              goal > 0 ? "" : "\n");
  if (goal > 0) std::printf("  (goal %.0f: %s)\n", goal, m.Rate() >= goal ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  long long games = 200000;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--games") == 0) games = std::atoll(argv[i + 1]);
  try {
    std::printf("simulator, one thread, %lld games each (rates per second of processor time):\n", games);
    const Measured standard = PlayGames(games, settings::kDefaultSpeed, settings::kDefaultSkip, nullptr);
    Report("Speed 2, Skip 7 (defaults)", standard, 1000000);
    const Measured fastest = PlayGames(games, 0, settings::kMaxSkip, nullptr);
    Report("Speed 0, Skip 10", fastest, 3000000);

    std::FILE* sink = std::tmpfile();
    if (!sink) throw std::runtime_error("no temporary file for the trace");
    static char buffer[1 << 20];
    std::setvbuf(sink, buffer, _IOFBF, sizeof buffer);
    const Measured traced = PlayGames(games, settings::kDefaultSpeed, settings::kDefaultSkip, sink);
    std::fflush(sink);
    const long bytes = std::ftell(sink);
    std::fclose(sink);
    Report("Speed 2, Skip 7, with the trace", traced, 0);
    std::printf("    the trace (%.1f MB, %.0f bytes a game) keeps %.0f%% of the rate (goal: at least 50%%)\n",
                bytes / 1e6, static_cast<double>(bytes) / traced.games, 100 * traced.Rate() / standard.Rate());
    // Most of the trace's cost is the kernel's, taking the text into its page cache: apart from it,
    // the simulator's own part (building the lines and handing them over).
    const double own_seconds = traced.seconds - traced.system_seconds;
    std::printf("    of its %.3f s, the kernel's writing takes %.3f s; without it the rate is %.0f games/s,"
                " %.0f%% of the rate\n",
                traced.seconds, traced.system_seconds, traced.games / own_seconds,
                100 * traced.games / own_seconds / standard.Rate());

    for (const Measured* m : {&standard, &fastest}) {
      const double seconds = DrawOnly(m->draws);
      const double bound = m->games / seconds;
      std::printf("  generator draws alone, %s: %llu draws (%.0f a game) in %.3f s: %.0f games/s;"
                  " the simulator runs at 1/%.1f of it\n",
                  m == &standard ? "defaults" : "Skip 10 ", static_cast<unsigned long long>(m->draws),
                  static_cast<double>(m->draws) / m->games, seconds, bound, bound / m->Rate());
    }

    const double core_seconds = CoreDecisionsOnly(games);
    const double core_rate = games / core_seconds;
    std::printf("  the machine's decisions alone (lottery, notice, three stop plans, result): %.0f games/s;"
                " the simulator runs at 1/%.1f of it by default (goal: at least 1/3: %s), 1/%.1f at Skip 10"
                " (goal: at least 1/2: %s)\n",
                core_rate, core_rate / standard.Rate(), 3 * standard.Rate() >= core_rate ? "met" : "NOT MET",
                core_rate / fastest.Rate(), 2 * fastest.Rate() >= core_rate ? "met" : "NOT MET");

    // The perfect player, searching every order of the reels and every press moment, has a goal of
    // its own: 30,000 games/s. What it works out once (the held flag's worth, once a process; the
    // plans and worths of each kind of game, once a thread) is measured apart, by a short run first.
    for (const sim::PlayerKind player : sim::kEveryPlayer) {
      if (player == sim::PlayerKind::Auto) continue;
      const bool perfect = player == sim::PlayerKind::Perfect;
      if (perfect) {
        const Measured once = PlayGames(1000, settings::kDefaultSpeed, settings::kDefaultSkip, nullptr, player);
        std::printf("  the perfect player's work done once, with its first %lld games: %.3f s\n", once.games,
                    once.seconds);
      }
      const Measured m = PlayGames(games, settings::kDefaultSpeed, settings::kDefaultSkip, nullptr, player);
      const std::string name = std::string("Speed 2, Skip 7, player ") + sim::PlayerName(player);
      Report(name.c_str(), m, perfect ? 30000 : 0);
      // Casual and expert play at least half as fast as auto mode.
      const bool goal = player == sim::PlayerKind::Casual || player == sim::PlayerKind::Expert;
      std::printf("    1/%.1f of auto mode, 1/%.1f of the decisions alone%s\n", standard.Rate() / m.Rate(),
                  core_rate / m.Rate(),
                  !goal                             ? ""
                  : 2 * m.Rate() >= standard.Rate() ? " (goal: at least 1/2 of auto: met)"
                                                    : " (goal: at least 1/2 of auto: NOT MET)");
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  resident memory at most %.1f MB (goal: under 30 MB)\n", usage.ru_maxrss / 1024.0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_simulator: %s\n", e.what());
    return 1;
  }
  return 0;
}
