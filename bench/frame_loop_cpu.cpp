// How much processor time the frame loop takes while the reels spin, and how regular its frames are.
//
//   bench_frame_loop_cpu [--backend sdl|headless] [--speed N ...] [--seconds S] [--assets DIR]
//
// The reels are set spinning and nobody stops them, so every frame moves and draws three reels.
// The SDL window is used when there is a display, otherwise the headless window on the real clock.
// Sound is off: this measures the window and the frame loop, not the mixer.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "form/unit1.h"
#include "tests/support/state_access.h"
#include "platform/clock.h"
#include "sound/sound_device.h"
#include "sound/direct_sound.h"
#include "toolkit/headless_backend.h"
#include "toolkit/sdl_backend.h"

namespace {

struct Options {
  std::string backend;  // "sdl", "headless", or empty: sdl when there is a display
  std::vector<int> speeds;
  double seconds = 4.0;
  std::string assets = "assets";
};

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Result {
  size_t frames = 0;
  double median_ms = 0, p99_ms = 0, max_ms = 0, min_ms = 0;
  double process_cpu = 0, thread_cpu = 0;  // fractions of one core
};

double Percentile(const std::vector<double>& sorted, double p) {
  const size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(i, sorted.size() - 1)];
}

std::unique_ptr<toolkit::Backend> MakeBackend(const std::string& kind, platform::Clock& real_clock) {
  if (kind == "sdl") return std::make_unique<toolkit::SdlBackend>();
  return std::make_unique<toolkit::HeadlessBackend>(real_clock);
}

Result Measure(const Options& options, const std::string& backend, int speed) {
  platform::RealClock real_clock;
  sound::TDirectSound direct_sound(sound::SilentSoundSystem());
  toolkit::TApplication application(MakeBackend(backend, real_clock));
  application.Title = kApplicationTitle;
  MachineConfig config;
  config.asset_dir = options.assets;
  config.settings.speed = speed;
  TForm1* form = application.CreateForm<TForm1>(direct_sound, config);
  // The reels turn for ever: no stop is ever pressed.
  MachineState& machine = testing_support::StateOf(*form);
  for (ReelState& reel : machine.Reels) {
    reel.Stopped = false;
    reel.StopRequested = false;
  }
  machine.ResultDone = false;

  constexpr double kWarmUp = 0.5;
  const double start = Seconds(CLOCK_MONOTONIC);
  const double end = start + kWarmUp + options.seconds;
  std::vector<double> frame_starts;
  frame_starts.reserve(static_cast<size_t>(options.seconds * 1000.0 / 10.0) + 16);
  double cpu_process = 0, cpu_thread = 0, measured_from = 0;

  application.OnIdle = [&](TObject* sender, bool& done) {
    const double now = Seconds(CLOCK_MONOTONIC);
    if (now >= end) {
      form->Close();
      return;
    }
    if (now >= start + kWarmUp) {
      if (frame_starts.empty()) {
        measured_from = now;
        cpu_process = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        cpu_thread = Seconds(CLOCK_THREAD_CPUTIME_ID);
      }
      frame_starts.push_back(now);
    }
    form->RunFrame(sender, done);
  };
  application.Run();

  Result result;
  const double measured = frame_starts.back() - measured_from;
  result.process_cpu = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_process) / measured;
  result.thread_cpu = (Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu_thread) / measured;
  std::vector<double> periods;
  for (size_t i = 1; i < frame_starts.size(); ++i) periods.push_back((frame_starts[i] - frame_starts[i - 1]) * 1000.0);
  std::sort(periods.begin(), periods.end());
  result.frames = periods.size();
  result.median_ms = Percentile(periods, 0.5);
  result.p99_ms = Percentile(periods, 0.99);
  result.min_ms = periods.front();
  result.max_ms = periods.back();
  return result;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--backend" && has_value) {
      options.backend = argv[++i];
    } else if (arg == "--speed" && has_value) {
      options.speeds.push_back(std::atoi(argv[++i]));
    } else if (arg == "--seconds" && has_value) {
      options.seconds = std::atof(argv[++i]);
    } else if (arg == "--assets" && has_value) {
      options.assets = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--backend sdl|headless] [--speed N ...] [--seconds S] [--assets DIR]\n",
                   argv[0]);
      return false;
    }
  }
  if (options.speeds.empty()) options.speeds = {2, 0};
  if (options.backend.empty()) {
    const char* display = std::getenv("DISPLAY");
    options.backend = display && *display ? "sdl" : "headless";
    if (options.backend == "headless") std::printf("no display: the headless window on the real clock\n");
  }
  return options.backend == "sdl" || options.backend == "headless";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  std::printf("reels spinning, Skip 7, %.1f s per setting; goals: processor <= 5%% of one core, median period\n"
              "within 0.5 ms of 10 + Speed, 99th percentile at most 2 ms over it\n",
              options.seconds);
  for (int speed : options.speeds) {
    Result r;
    try {
      r = Measure(options, options.backend, speed);
    } catch (const toolkit::Exception& e) {
      std::fprintf(stderr, "%s\n", e.Message().c_str());
      return 2;
    }
    const double target = 10.0 + speed;
    const bool ok = r.process_cpu <= 0.05 && std::abs(r.median_ms - target) <= 0.5 && r.p99_ms <= target + 2.0;
    std::printf("%-8s Speed %2d: %6zu frames, period median %.2f ms, p99 %.2f ms, min %.2f, max %.2f (target %.0f);"
                " processor %.2f%% of a core (main thread %.2f%%) %s\n",
                options.backend.c_str(), speed, r.frames, r.median_ms, r.p99_ms, r.min_ms, r.max_ms, target,
                100.0 * r.process_cpu, 100.0 * r.thread_cpu, ok ? "ok" : "GOAL MISSED");
  }
  // Figures for people: a loaded machine misses the timing goals, which is no error of the program.
  return 0;
}
