#include "sim/perfect_stops.h"

#include <algorithm>
#include <array>
#include <memory>

#include "machine/machine_state.h"
#include "machine/medals.h"
#include "machine/reel_window.h"
#include "machine/result.h"
#include "machine/stop_control.h"
#include "machine/symbol_ticks.h"
#include "machine/symbols.h"
#include "machine/timed_rules.h"
#include "sim/lottery_timer.h"

namespace sim {
namespace {

// What the outcomes besides the medals paid are worth, in medals.
constexpr double kReplayWorth = 3;       // the next game's bet
constexpr double kJacSeriesWorth = 100;  // up to eight wins of 15 for a medal a game

// Symbol heights from a stop press to the next press it allows: the count restarts at
// kAfterStopPress and must pass kStopButtonsReady.
constexpr int kSymbolsBetweenStops = symbol_ticks::kStopButtonsReady + 1 - symbol_ticks::kAfterStopPress;

// The boundaries of one turn of a reel: every press moment leads to one of these.
constexpr int kBoundariesPerTurn = kStripLength;

using Positions = std::array<int, 3>;
using Stopped = std::array<bool, 3>;

int Wrapped(int position) { return reel_window::WrappedPosition(position); }

// The position of a reel at rest whose top row shows strip index `top`.
int PositionOfTop(int top) { return reel_window::kLowestPosition + top * kSymbolHeight; }

stop_control::StopSituation SituationOf(const RoleFlags& flags, int r, int boundary, const Positions& position,
                                        const Stopped& stopped) {
  stop_control::StopSituation situation{};
  situation.window = reel_window::WindowAt(r, boundary);
  situation.flags = flags;
  for (int q = 0; q < 3; ++q) {
    situation.rests[q] = q != r && stopped[q];
    const auto& rest = reel_window::WindowAt(q, position[q]);
    situation.rest_cells[q] = {rest[0], rest[1], rest[2]};
  }
  return situation;
}

double WorthAt(const Positions& position, const GameAtStake& game, const HeldFlagWorth& held) {
  rules::Cells cells{};
  for (int r = 0; r < 3; ++r) {
    const auto& window = reel_window::WindowAt(r, position[r]);
    for (int row = 0; row < 3; ++row) cells[rules::CellIndex(r, row)] = window[2 - row];
  }
  return GameWorth(cells, game, held);
}

// The two reels other than r, left to right.
std::array<int, 2> OtherReels(int r) { return {r == 0 ? 1 : 0, r == 2 ? 1 : 2}; }

// Upper bounds of what an ordinary game can be worth, whatever the generator draws: the stop
// control's pick is one of its final candidates, or a slide beyond reach when there is none. They
// depend on neither the time nor the generator but only on the kind of game (its flags, the bonus
// running) and the worth of a held flag, so they are worked out once a thread for each kind met,
// and the search tries a press only where what may follow could beat the best found so far.
class WorthBounds {
 public:
  WorthBounds(const GameAtStake& game, const HeldFlagWorth& held) : held_(held) {
    for (auto& reel : one_at_rest_) reel.fill(0);
    for (int r = 0; r < 3; ++r) {
      const auto [a, b] = OtherReels(r);
      Stopped stopped{true, true, true};
      stopped[r] = false;
      for (int top_a = 0; top_a < kStripLength; ++top_a)
        for (int top_b = 0; top_b < kStripLength; ++top_b) {
          Positions position{};
          position[a] = PositionOfTop(top_a);
          position[b] = PositionOfTop(top_b);
          double bound = 0;
          for (int i = 0; i < kBoundariesPerTurn; ++i) {
            const int at = PositionOfTop(i);
            position[r] = at;
            RandomGenerator scratch;
            const stop_control::OrdinaryPlan plan =
                stop_control::PlanOrdinary(r, SituationOf(game.flags, r, at, position, stopped), scratch);
            const auto try_slide = [&](int slide) {
              position[r] = Wrapped(at - slide * kSymbolHeight);
              bound = std::max(bound, WorthAt(position, game, held));
            };
            if (plan.candidates.empty()) try_slide(plan.slide);
            for (const int slide : plan.candidates) try_slide(slide);
          }
          last_reel_[r][top_a][top_b] = bound;
          one_at_rest_[a][top_a] = std::max(one_at_rest_[a][top_a], bound);
          one_at_rest_[b][top_b] = std::max(one_at_rest_[b][top_b], bound);
          any_ = std::max(any_, bound);
        }
    }
    for (int r = 0; r < 3; ++r) first_reel_[r] = *std::max_element(one_at_rest_[r].begin(), one_at_rest_[r].end());
  }

  const HeldFlagWorth& held() const { return held_; }
  double Any() const { return any_; }

  // With reel r still turning and the other two at rest.
  double LastReel(int r, const Positions& position) const {
    const auto [a, b] = OtherReels(r);
    return last_reel_[r][reel_window::TopStripIndex(position[a])][reel_window::TopStripIndex(position[b])];
  }

  // With reel q alone at rest.
  double OneAtRest(int q, int position) const { return one_at_rest_[q][reel_window::TopStripIndex(position)]; }

  // Reel r stopped next: first, or second after reel q at rest.
  double FirstReel(int r) const { return first_reel_[r]; }
  double SecondReel(int r, int q, int q_position) const {
    const int third = 3 - r - q, q_top = reel_window::TopStripIndex(q_position);
    double bound = 0;
    for (int top = 0; top < kStripLength; ++top)
      bound = std::max(bound, q < r ? last_reel_[third][q_top][top] : last_reel_[third][top][q_top]);
    return bound;
  }

 private:
  HeldFlagWorth held_;
  // By the last reel, then the top strip indices of the other two, left to right.
  std::array<std::array<std::array<double, kStripLength>, kStripLength>, 3> last_reel_{};
  std::array<std::array<double, kStripLength>, 3> one_at_rest_{};
  std::array<double, 3> first_reel_{};
  double any_ = 0;
};

// The bounds of this kind of ordinary game, from the thread's store: at most 2^8 kinds (six flags,
// two bonuses running).
const WorthBounds& BoundsOf(const GameAtStake& game, const HeldFlagWorth& held) {
  thread_local std::array<std::unique_ptr<WorthBounds>, 256> store;
  const RoleFlags& f = game.flags;
  const int kind = f.big | f.reg << 1 | f.single << 2 | f.pay15 << 3 | f.replay << 4 | f.pay8 << 5 |
                   game.big_active << 6 | game.reg_active << 7;
  std::unique_ptr<WorthBounds>& bounds = store[static_cast<size_t>(kind)];
  if (!bounds || bounds->held() != held) bounds = std::make_unique<WorthBounds>(game, held);
  return *bounds;
}

// The game between the moments a stop may be pressed: the frame after which the press would be
// made, counted from the search's start; the reels; the generator as it then is.
struct Moment {
  long long frame = 0;
  Positions position{};
  Stopped stopped{};
  RandomGenerator random;
  long long ticks = 0;  // timer draws made on random since the search's start

  int AtRest() const { return static_cast<int>(std::count(stopped.begin(), stopped.end(), true)); }
};

class LookAhead {
 public:
  LookAhead(const MachineState& machine, const FrameClock& clock, const HeldFlagWorth& held)
      : game_(GameOf(machine)),
        held_(held),
        clock_(clock),
        frame_ms_(timed_rules::FrameMsAtSpeed(machine.SpeedLevel)),
        step_(std::max(1, machine.ReelStep)),
        frames_per_symbol_(FramesPerSymbol(step_)),
        step_frames_(machine.StepFrames) {
    root_.random = machine.Random;
    for (int r = 0; r < 3; ++r) {
      root_.position[r] = machine.Reels[r].Position;
      root_.stopped[r] = machine.Reels[r].Stopped;
    }
    if (!game_.jac) bounds_ = &BoundsOf(game_, held_);
    // A JAC game pays only its JAC win, and only with it drawn: no strip holds five REPLAYs in a
    // row, so the last reel can always keep one off the middle row.
    ceiling_ = game_.jac ? (game_.flags.replay ? medals::kMaxPayout : 0) : bounds_->Any();
  }

  StopChoice Best() {
    StopChoice choice;
    choice.worth = Explore(root_, &choice);
    return choice;
  }

 private:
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

  int Plan(int r, int boundary, const Moment& m, RandomGenerator& random) const {
    if (game_.jac)
      return stop_control::PlanJac(reel_window::WindowAt(r, boundary), m.AtRest() == 2, game_.flags.replay, random);
    return stop_control::PlanOrdinary(r, SituationOf(game_.flags, r, boundary, m.position, m.stopped), random).slide;
  }

  // The most that stopping reel r next could lead to (ordinary games only).
  double ReelBound(int r, const Moment& m) const {
    if (m.AtRest() == 2) return bounds_->LastReel(r, m.position);
    if (m.AtRest() == 0) return bounds_->FirstReel(r);
    const int q = m.stopped[0] ? 0 : (m.stopped[1] ? 1 : 2);
    return bounds_->SecondReel(r, q, m.position[q]);
  }

  // The most the game can be worth from a moment with one or two reels at rest (ordinary games).
  double MomentBound(const Moment& m) const {
    if (m.AtRest() == 2) {
      const int r = !m.stopped[0] ? 0 : (!m.stopped[1] ? 1 : 2);
      return bounds_->LastReel(r, m.position);
    }
    const int q = m.stopped[0] ? 0 : (m.stopped[1] ? 1 : 2);
    return bounds_->OneAtRest(q, m.position[q]);
  }

  // The best worth over the orders and press moments of the reels still turning, or -1 when none
  // beats the best found so far; choice: the reel to stop next and where its stop is then planned.
  double Explore(const Moment& m, StopChoice* choice) {
    double best = -1;
    for (int r = 0; r < 3 && best_found_ < ceiling_; ++r) {
      if (m.stopped[r] || (bounds_ && ReelBound(r, m) <= best_found_)) continue;
      const int position = m.position[r];
      const int to_boundary = (position % kSymbolHeight) / step_;  // frames until the next boundary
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
        if (next.AtRest() == 3) {
          worth = WorthAt(next.position, game_, held_);
        } else {
          if (bounds_ && MomentBound(next) <= best_found_) continue;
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
          if (choice) {
            choice->reel = r;
            choice->boundary = at;
          }
        }
      }
    }
    return best;
  }

  GameAtStake game_;
  HeldFlagWorth held_;
  FrameClock clock_;
  int frame_ms_;
  int step_;
  int frames_per_symbol_;
  int step_frames_;
  Moment root_;
  const WorthBounds* bounds_ = nullptr;  // ordinary games only
  double ceiling_ = 0;                   // the most the game can be worth: searching stops there
  double best_found_ = -1;               // the best worth of any combination tried so far
};

}  // namespace

GameAtStake GameOf(const MachineState& machine) {
  return {machine.Flags, machine.InJacGame(), machine.Bonus.big_active, machine.Bonus.reg_active};
}

double GameWorth(const rules::Cells& cells, const GameAtStake& game, const HeldFlagWorth& held) {
  if (game.jac) return rules::IsJacWin(cells) ? medals::kMaxPayout : 0;
  const result::Ordinary out = result::EvaluateOrdinary(cells, game.flags, game.big_active, game.reg_active);
  double worth = std::min(out.payout, medals::kMaxPayout);
  if (out.replay) worth += out.big_active ? kJacSeriesWorth : kReplayWorth;
  const bool big_started = out.big_active && !game.big_active, reg_started = out.reg_active && !game.reg_active;
  // A flag still held adds its worth (with both still held, the BIG's).
  if (game.flags.big && !big_started)
    worth += held.big;
  else if (game.flags.reg && !reg_started)
    worth += held.reg;
  return worth;
}

StopChoice BestNextStop(const MachineState& machine, const FrameClock& clock, const HeldFlagWorth& held) {
  return LookAhead(machine, clock, held).Best();
}

}  // namespace sim
