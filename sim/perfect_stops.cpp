#include "sim/perfect_stops.h"

#include <algorithm>
#include <array>

#include "machine/machine_state.h"
#include "machine/medals.h"
#include "machine/reel_window.h"
#include "machine/result.h"
#include "machine/stop_control.h"
#include "machine/symbol_ticks.h"
#include "machine/symbols.h"
#include "sim/lottery_timer.h"

namespace sim {
namespace {

// What the outcomes besides the medals paid are worth, in medals.
constexpr double kReplayWorth = 3;        // the next game's bet
constexpr double kJacSeriesWorth = 100;   // up to eight wins of 15 for a medal a game
constexpr double kHeldBonusWorth = 12.5;  // its line-up later, less a game more of waiting
// Symbol heights from a stop press to the next press it allows: the count restarts at
// kAfterStopPress and must pass kStopButtonsReady.
constexpr int kSymbolsBetweenStops = symbol_ticks::kStopButtonsReady + 1 - symbol_ticks::kAfterStopPress;

// The boundaries of one turn of a reel: every press moment leads to one of these.
constexpr int kBoundariesPerTurn = kStripLength;

int Wrapped(int position) {
  while (position < reel_window::kLowestPosition) position += reel_window::kStripPixels;
  return position;
}

// The game between the moments a stop may be pressed: the frame after which the press would be
// made, counted from the search's start; the reels; the generator as it then is.
struct Moment {
  long long frame = 0;
  std::array<int, 3> position{};
  std::array<bool, 3> stopped{};
  RandomGenerator random;
  long long ticks = 0;  // timer draws made on random since the search's start
};

class LookAhead {
 public:
  LookAhead(const MachineState& machine, const FrameClock& clock)
      : game_(GameOf(machine)),
        clock_(clock),
        frame_ms_(machine.SpeedLevel + 10),
        step_(std::max(1, machine.ReelStep)),
        frames_per_symbol_(kSymbolHeight / step_),
        step_frames_(machine.StepFrames) {
    root_.random = machine.Random;
    for (int r = 0; r < 3; ++r) {
      root_.position[r] = machine.Reels[r].Position;
      root_.stopped[r] = machine.Reels[r].Stopped;
    }
    ceiling_ = Ceiling();
  }

  StopChoice Best() {
    StopChoice choice;
    choice.reel = NextReel(root_);
    choice.worth = Explore(root_, &choice.boundary);
    return choice;
  }

 private:
  // The most a game with these flags can be worth: searching stops when it is reached. A game with
  // no role drawn and no bonus held pays nothing when the right reel stops last: the stop control
  // then completes no line and keeps the cherry off the left reel.
  double Ceiling() const {
    const RoleFlags& f = game_.flags;
    if (game_.jac) return f.replay ? medals::kMaxPayout : 0;
    const bool held = f.big || f.reg, small = f.single || f.pay15 || f.replay || f.pay8;
    if (!held && !small) return 0;
    return medals::kMaxPayout + (f.replay ? kJacSeriesWorth : 0) + (held ? kHeldBonusWorth : 0);
  }

  static int NextReel(const Moment& m) {
    for (int r = 0; r < 3; ++r)
      if (!m.stopped[r]) return r;
    return -1;
  }

  // Timer draws made by the start of frame k (the frame after which the search starts is frame 0).
  long long TicksBy(long long k) const {
    return LotteryTimer::TicksWithin(static_cast<long long>(clock_.now - clock_.last_timer_tick) + (k - 1) * frame_ms_);
  }

  void CatchUp(RandomGenerator& random, long long& ticks, long long frame) const {
    const long long due = TicksBy(frame);
    if (due <= ticks) return;
    random.Discard(static_cast<uint64_t>(due - ticks));
    ticks = due;
  }

  // The first frame, at or after `from`, at whose end the symbol count goes up.
  long long NextSymbolTick(long long from) const {
    const long long phase = (step_frames_ + from) % frames_per_symbol_;
    return from + (phase == 0 ? 0 : frames_per_symbol_ - phase);
  }

  stop_control::StopSituation Situation(int r, int boundary, const Moment& m) const {
    stop_control::StopSituation situation{};
    situation.window = reel_window::WindowAt(r, boundary);
    situation.flags = game_.flags;
    for (int q = 0; q < 3; ++q) {
      situation.rests[q] = q != r && m.stopped[q];
      const auto& rest = reel_window::WindowAt(q, m.position[q]);
      situation.rest_cells[q] = {rest[0], rest[1], rest[2]};
    }
    return situation;
  }

  int Plan(int r, int boundary, const Moment& m, RandomGenerator& random) const {
    if (game_.jac) {
      const bool last = std::count(m.stopped.begin(), m.stopped.end(), true) == 2;
      return stop_control::PlanJac(reel_window::WindowAt(r, boundary), last, game_.flags.replay, random);
    }
    return stop_control::PlanOrdinary(r, Situation(r, boundary, m), random).slide;
  }

  // The most the last reel of an ordinary game can make of the two at rest, whatever the
  // generator draws: the stop control's pick is one of its final candidates, or a slide beyond
  // reach when there is none. It does not depend on the time, so it is worked out once for each
  // pair of reels at rest, and the last reel's press moments are tried only where it could beat
  // the best found so far.
  double LastReelBound(int r, const Moment& m) {
    int key[2], keys = 0;
    for (int q = 0; q < 3; ++q)
      if (q != r) key[keys++] = reel_window::TopStripIndex(m.position[q]);
    double& bound = last_reel_bounds_[key[0]][key[1]];
    if (bound >= 0) return bound;
    bound = 0;
    Moment rested = m;
    rested.stopped[r] = true;
    for (int i = 0; i < kBoundariesPerTurn; ++i) {
      const int at = reel_window::kLowestPosition + i * kSymbolHeight;
      RandomGenerator scratch;
      const stop_control::OrdinaryPlan plan = stop_control::PlanOrdinary(r, Situation(r, at, m), scratch);
      const auto try_slide = [&](int slide) {
        rested.position[r] = Wrapped(at - slide * kSymbolHeight);
        bound = std::max(bound, Worth(rested));
      };
      if (plan.candidates.empty()) try_slide(plan.slide);
      for (const int slide : plan.candidates) try_slide(slide);
    }
    return bound;
  }

  double Worth(const Moment& m) const {
    rules::Cells cells{};
    for (int r = 0; r < 3; ++r) {
      const auto& window = reel_window::WindowAt(r, m.position[r]);
      for (int row = 0; row < 3; ++row) cells[rules::CellIndex(r, row)] = window[2 - row];
    }
    return GameWorth(cells, game_);
  }

  // The best worth over the press moments of the reels still turning; boundary: where the next
  // reel's stop is then planned.
  double Explore(const Moment& m, int* boundary) {
    const int r = NextReel(m);
    const int position = m.position[r];
    const int to_boundary = (position % kSymbolHeight) / step_;  // frames until the next boundary
    const bool last = std::count(m.stopped.begin(), m.stopped.end(), false) == 1;
    if (last && !game_.jac && LastReelBound(r, m) <= best_found_) return -1;
    double best = -1;
    RandomGenerator random = m.random;
    long long ticks = m.ticks;
    for (int i = 0; i < kBoundariesPerTurn && best_found_ < ceiling_; ++i) {
      const int at = Wrapped(position - position % kSymbolHeight - i * kSymbolHeight);
      const long long plan_frame = m.frame + 1 + to_boundary + static_cast<long long>(i) * frames_per_symbol_;
      // The press is made in the first frame that leads to this boundary.
      const long long press_frame = i == 0 ? m.frame + 1 : plan_frame - frames_per_symbol_ + 1;
      CatchUp(random, ticks, plan_frame);
      Moment next = m;
      next.random = random;
      next.ticks = ticks;
      const int slide = Plan(r, at, m, next.random);
      next.stopped[r] = true;
      next.position[r] = Wrapped(at - slide * kSymbolHeight);
      double worth;
      if (NextReel(next) < 0) {
        worth = Worth(next);
      } else {
        const long long rests = plan_frame + static_cast<long long>(slide) * frames_per_symbol_;
        const long long lit = NextSymbolTick(press_frame) + (kSymbolsBetweenStops - 1) * frames_per_symbol_;
        next.frame = std::max(rests, lit);
        for (int q = 0; q < 3; ++q)
          if (!next.stopped[q])
            next.position[q] = Wrapped(m.position[q] - static_cast<int>(next.frame - m.frame) * step_);
        worth = Explore(next, nullptr);
      }
      if (worth > best) {
        best = worth;
        best_found_ = std::max(best_found_, worth);
        if (boundary) *boundary = at;
      }
    }
    return best;
  }

  GameAtStake game_;
  FrameClock clock_;
  int frame_ms_;
  int step_;
  int frames_per_symbol_;
  int step_frames_;
  Moment root_;
  double ceiling_ = 0;
  double best_found_ = -1;  // the best worth of any combination tried so far
  // LastReelBound by the top strip indices of the two reels at rest; -1: not yet worked out.
  std::array<std::array<double, kStripLength>, kStripLength> last_reel_bounds_ = [] {
    std::array<std::array<double, kStripLength>, kStripLength> table;
    for (auto& row : table) row.fill(-1);
    return table;
  }();
};

}  // namespace

GameAtStake GameOf(const MachineState& machine) {
  return {machine.Flags, machine.InJacGame(), machine.Bonus.big_active, machine.Bonus.reg_active};
}

double GameWorth(const rules::Cells& cells, const GameAtStake& game) {
  if (game.jac) return rules::IsJacWin(cells) ? medals::kMaxPayout : 0;
  const result::Ordinary out = result::EvaluateOrdinary(cells, game.flags, game.big_active, game.reg_active);
  double worth = std::min(out.payout, medals::kMaxPayout);
  if (out.replay) worth += out.big_active ? kJacSeriesWorth : kReplayWorth;
  const bool big_started = out.big_active && !game.big_active, reg_started = out.reg_active && !game.reg_active;
  if ((game.flags.big && !big_started) || (game.flags.reg && !reg_started)) worth += kHeldBonusWorth;
  return worth;
}

StopChoice BestNextStop(const MachineState& machine, const FrameClock& clock) {
  return LookAhead(machine, clock).Best();
}

}  // namespace sim
