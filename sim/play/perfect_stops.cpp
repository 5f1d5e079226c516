#include "sim/play/perfect_stops.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "machine/machine_state.h"
#include "machine/medals.h"
#include "machine/reel_window.h"
#include "machine/result.h"
#include "machine/stop_control.h"
#include "machine/symbol_ticks.h"
#include "machine/symbols.h"
#include "machine/timed_rules.h"
#include "sim/play/lottery_timer.h"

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

// The top strip index a reel shows after sliding `slide` symbols from the boundary showing `top`.
int TopAfterSlide(int top, int slide) { return (top - slide % kStripLength + kStripLength) % kStripLength; }

// The two reels other than r, left to right.
std::array<int, 2> OtherReels(int r) { return {r == 0 ? 1 : 0, r == 2 ? 1 : 2}; }

// In the tables, what another reel is doing while one is planned: at rest at its top strip index,
// or still turning.
constexpr int kTurning = kStripLength;
constexpr int kRestCodes = kStripLength + 1;

// Every ordinary plan the search meets, without its draws, each kept once for the thread: the
// kinds of game share most of them.
class PlanStore {
 public:
  uint32_t Add(const stop_control::OrdinaryDraws& full) {
    // Only the candidates the last draw picks from matter here.
    stop_control::OrdinaryDraws plan;
    plan.draws = full.draws;
    plan.last_range = full.last_range;
    plan.of_list = full.of_list;
    plan.slide = full.slide;
    if (full.draws > 0 && full.of_list)
      for (int v = 0; v < full.last_range; ++v) plan.candidates.Add(full.candidates[v]);
    std::string key{static_cast<char>(plan.draws), static_cast<char>(plan.last_range), static_cast<char>(plan.of_list),
                    static_cast<char>(plan.slide)};
    key.append(plan.candidates.begin(), plan.candidates.end());
    const auto [it, added] = index_.try_emplace(std::move(key), static_cast<uint32_t>(plans_.size()));
    if (added) plans_.push_back(plan);
    return it->second;
  }
  const stop_control::OrdinaryDraws& operator[](uint32_t id) const { return plans_[id]; }

 private:
  std::vector<stop_control::OrdinaryDraws> plans_;
  std::unordered_map<std::string, uint32_t> index_;
};

// The slides a plan can give, whatever the generator draws.
template <class F>
void ForEachSlide(const stop_control::OrdinaryDraws& plan, F&& f) {
  if (plan.draws == 0) {
    f(plan.slide);
    return;
  }
  for (int v = 0; v < plan.last_range; ++v) f(plan.SlideOf(v));
}

// What depends on neither the time nor the generator but only on the kind of ordinary game (its
// flags, the bonus running) and the worth of a held flag, worked out once a thread for each kind
// met: the worth of every way the reels can rest, every plan of every reel at every boundary with
// the others at rest or turning, and from these, upper bounds of what a game can be worth whatever
// the generator draws, so that the search tries a press only where what may follow could beat the
// best found so far.
class KindTables {
 public:
  KindTables(const GameAtStake& game, const HeldFlagWorth& held, PlanStore& store) : held_(held), store_(store) {
    for (int t0 = 0; t0 < kStripLength; ++t0)
      for (int t1 = 0; t1 < kStripLength; ++t1)
        for (int t2 = 0; t2 < kStripLength; ++t2) {
          rules::Cells cells{};
          const int tops[3] = {t0, t1, t2};
          for (int r = 0; r < 3; ++r)
            for (int row = 0; row < 3; ++row)
              cells[rules::CellIndex(r, row)] = reel_window::kWindowTable[r][tops[r]][2 - row];
          worth_[WorthIndex(t0, t1, t2)] = GameWorth(cells, game, held);
        }
    for (int r = 0; r < 3; ++r) {
      const auto [a, b] = OtherReels(r);
      for (int top = 0; top < kStripLength; ++top)
        for (int code_a = 0; code_a < kRestCodes; ++code_a)
          for (int code_b = 0; code_b < kRestCodes; ++code_b) {
            stop_control::StopSituation situation{};
            situation.window = reel_window::kWindowTable[r][top];
            situation.flags = game.flags;
            for (const auto& [q, code] : {std::pair{a, code_a}, std::pair{b, code_b}}) {
              situation.rests[q] = code != kTurning;
              if (code == kTurning) continue;
              const auto& rest = reel_window::kWindowTable[q][code];
              situation.rest_cells[q] = {rest[0], rest[1], rest[2]};
            }
            plans_[PlanIndex(r, top, code_a, code_b)] = store_.Add(stop_control::OrdinaryPlanDraws(r, situation));
          }
    }
    for (auto& reel : one_at_rest_) reel.fill(0);
    for (int r = 0; r < 3; ++r) {
      const auto [a, b] = OtherReels(r);
      for (int top_a = 0; top_a < kStripLength; ++top_a)
        for (int top_b = 0; top_b < kStripLength; ++top_b) {
          int tops[3];
          tops[a] = top_a;
          tops[b] = top_b;
          double bound = 0;
          for (int i = 0; i < kStripLength; ++i)
            ForEachSlide(Plan(r, i, top_a, top_b), [&](int slide) {
              tops[r] = TopAfterSlide(i, slide);
              bound = std::max(bound, Worth(tops[0], tops[1], tops[2]));
            });
          last_reel_[r][top_a][top_b] = bound;
          one_at_rest_[a][top_a] = std::max(one_at_rest_[a][top_a], bound);
          one_at_rest_[b][top_b] = std::max(one_at_rest_[b][top_b], bound);
          any_ = std::max(any_, bound);
        }
    }
    for (int r = 0; r < 3; ++r) first_reel_[r] = *std::max_element(one_at_rest_[r].begin(), one_at_rest_[r].end());
    // Each press: the most that any slide of its plan could lead to.
    for (int r = 0; r < 3; ++r) {
      // Plain names, not a structured binding: the lambda below captures them.
      const std::array<int, 2> others = OtherReels(r);
      const int a = others[0], b = others[1];
      for (int top = 0; top < kStripLength; ++top)
        for (int code_a = 0; code_a < kRestCodes; ++code_a)
          for (int code_b = 0; code_b < kRestCodes; ++code_b) {
            double bound = 0;
            ForEachSlide(Plan(r, top, code_a, code_b), [&](int slide) {
              int codes[3];
              codes[a] = code_a;
              codes[b] = code_b;
              codes[r] = TopAfterSlide(top, slide);
              bound = std::max(bound, AtRestBound(codes));
            });
            press_bound_[PlanIndex(r, top, code_a, code_b)] = bound;
          }
    }
  }

  const HeldFlagWorth& held() const { return held_; }

  // What the game is worth with the reels at rest at these top strip indices.
  double Worth(int t0, int t1, int t2) const { return worth_[WorthIndex(t0, t1, t2)]; }

  // Reel r's plan at the boundary showing `top`, the other two (left to right) at rest at their
  // top strip indices or kTurning.
  const stop_control::OrdinaryDraws& Plan(int r, int top, int code_a, int code_b) const {
    return store_[plans_[PlanIndex(r, top, code_a, code_b)]];
  }

  // The most that pressing reel r so that its stop is planned at the boundary showing `top` could
  // lead to, the other two as in Plan.
  double PressBound(int r, int top, int code_a, int code_b) const {
    return press_bound_[PlanIndex(r, top, code_a, code_b)];
  }

  double Any() const { return any_; }

  // With reel r still turning and the other two at rest.
  double LastReel(int r, int top_a, int top_b) const { return last_reel_[r][top_a][top_b]; }

  // With reel q alone at rest.
  double OneAtRest(int q, int top) const { return one_at_rest_[q][top]; }

  // Reel r stopped next: first, or second after reel q at rest.
  double FirstReel(int r) const { return first_reel_[r]; }
  double SecondReel(int r, int q, int q_top) const {
    const int third = 3 - r - q;
    double bound = 0;
    for (int top = 0; top < kStripLength; ++top)
      bound = std::max(bound, q < r ? last_reel_[third][q_top][top] : last_reel_[third][top][q_top]);
    return bound;
  }

 private:
  // The most the game can be worth with the reels at rest or turning as their codes say, one at
  // least at rest.
  double AtRestBound(const int (&codes)[3]) const {
    int turning = -1, resting = -1, at_rest = 0;
    for (int q = 0; q < 3; ++q) {
      if (codes[q] == kTurning) {
        turning = q;
      } else {
        resting = q;
        ++at_rest;
      }
    }
    if (at_rest == 3) return Worth(codes[0], codes[1], codes[2]);
    if (at_rest == 1) return OneAtRest(resting, codes[resting]);
    const auto [a, b] = OtherReels(turning);
    return LastReel(turning, codes[a], codes[b]);
  }

  static int WorthIndex(int t0, int t1, int t2) { return (t0 * kStripLength + t1) * kStripLength + t2; }
  // A reel's plans at its 21 boundaries lie side by side: the search tries them in a row.
  static int PlanIndex(int r, int top, int code_a, int code_b) {
    return ((r * kRestCodes + code_a) * kRestCodes + code_b) * kStripLength + top;
  }

  HeldFlagWorth held_;
  PlanStore& store_;
  std::array<double, kStripLength * kStripLength * kStripLength> worth_{};
  std::array<uint32_t, 3 * kStripLength * kRestCodes * kRestCodes> plans_{};
  std::array<double, 3 * kStripLength * kRestCodes * kRestCodes> press_bound_{};
  // By the last reel, then the top strip indices of the other two, left to right.
  std::array<std::array<std::array<double, kStripLength>, kStripLength>, 3> last_reel_{};
  std::array<std::array<double, kStripLength>, 3> one_at_rest_{};
  std::array<double, 3> first_reel_{};
  double any_ = 0;
};

// The tables of this kind of ordinary game, from the thread's store: at most 2^8 kinds (six flags,
// two bonuses running).
const KindTables& TablesOf(const GameAtStake& game, const HeldFlagWorth& held) {
  thread_local PlanStore plans;
  thread_local std::array<std::unique_ptr<KindTables>, 256> store;
  const RoleFlags& f = game.flags;
  const int kind = f.big | f.reg << 1 | f.single << 2 | f.pay15 << 3 | f.replay << 4 | f.pay8 << 5 |
                   game.big_active << 6 | game.reg_active << 7;
  std::unique_ptr<KindTables>& tables = store[static_cast<size_t>(kind)];
  if (!tables || tables->held() != held) tables = std::make_unique<KindTables>(game, held, plans);
  return *tables;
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
    if (!game_.jac) tables_ = &TablesOf(game_, held_);
    // A JAC game pays only its JAC win, and only with it drawn: no strip holds five REPLAYs in a
    // row, so the last reel can always keep one off the middle row.
    ceiling_ = game_.jac ? (game_.flags.replay ? medals::kMaxPayout : 0) : tables_->Any();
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

  // What a reel is doing, as the tables know it: at rest at its top strip index, or turning.
  static int RestCode(const Moment& m, int q) {
    return m.stopped[q] ? reel_window::TopStripIndex(m.position[q]) : kTurning;
  }

  int Plan(int r, int boundary, const Moment& m, RandomGenerator& random) const {
    if (game_.jac)
      return stop_control::PlanJac(reel_window::WindowAt(r, boundary), m.AtRest() == 2, game_.flags.replay, random);
    const auto [a, b] = OtherReels(r);
    return stop_control::DrawSlide(tables_->Plan(r, reel_window::TopStripIndex(boundary), RestCode(m, a),
                                                 RestCode(m, b)),
                                   random);
  }

  double WorthAtRest(const Positions& position) const {
    if (game_.jac) {
      rules::Cells cells{};
      for (int r = 0; r < 3; ++r) {
        const auto& window = reel_window::WindowAt(r, position[r]);
        for (int row = 0; row < 3; ++row) cells[rules::CellIndex(r, row)] = window[2 - row];
      }
      return GameWorth(cells, game_, held_);
    }
    return tables_->Worth(reel_window::TopStripIndex(position[0]), reel_window::TopStripIndex(position[1]),
                          reel_window::TopStripIndex(position[2]));
  }

  double PressBound(int r, int boundary, const Moment& m) const {
    const auto [a, b] = OtherReels(r);
    return tables_->PressBound(r, reel_window::TopStripIndex(boundary), RestCode(m, a), RestCode(m, b));
  }

  // With the other two reels at rest, the most that stopping reel r could lead to (ordinary games).
  double LastReelBound(int r, const Moment& m) const {
    const auto [a, b] = OtherReels(r);
    return tables_->LastReel(r, reel_window::TopStripIndex(m.position[a]), reel_window::TopStripIndex(m.position[b]));
  }

  // The most that stopping reel r next could lead to (ordinary games only).
  double ReelBound(int r, const Moment& m) const {
    if (m.AtRest() == 2) return LastReelBound(r, m);
    if (m.AtRest() == 0) return tables_->FirstReel(r);
    const int q = m.stopped[0] ? 0 : (m.stopped[1] ? 1 : 2);
    return tables_->SecondReel(r, q, reel_window::TopStripIndex(m.position[q]));
  }

  // The most the game can be worth from a moment with one or two reels at rest (ordinary games).
  double MomentBound(const Moment& m) const {
    if (m.AtRest() == 2) return LastReelBound(!m.stopped[0] ? 0 : (!m.stopped[1] ? 1 : 2), m);
    const int q = m.stopped[0] ? 0 : (m.stopped[1] ? 1 : 2);
    return tables_->OneAtRest(q, reel_window::TopStripIndex(m.position[q]));
  }

  // The best worth over the orders and press moments of the reels still turning, or -1 when none
  // beats the best found so far; choice: the reel to stop next and where its stop is then planned.
  double Explore(const Moment& m, StopChoice* choice) {
    double best = -1;
    for (int r = 0; r < 3 && best_found_ < ceiling_; ++r) {
      if (m.stopped[r] || (tables_ && ReelBound(r, m) <= best_found_)) continue;
      const int position = m.position[r];
      const int to_boundary = (position % kSymbolHeight) / step_;  // frames until the next boundary
      RandomGenerator random = m.random;
      long long ticks = m.ticks;
      for (int i = 0; i < kBoundariesPerTurn && best_found_ < ceiling_; ++i) {
        const int at = Wrapped(position - position % kSymbolHeight - i * kSymbolHeight);
        const long long plan_frame = m.frame + 1 + to_boundary + static_cast<long long>(i) * frames_per_symbol_;
        // The press is made in the first frame that leads to this boundary.
        const long long press_frame = i == 0 ? m.frame + 1 : plan_frame - frames_per_symbol_ + 1;
        if (tables_ && PressBound(r, at, m) <= best_found_) continue;
        CatchUp(random, ticks, plan_frame);
        Moment next = m;
        next.random = random;
        next.ticks = ticks;
        const int slide = Plan(r, at, m, next.random);
        next.stopped[r] = true;
        next.position[r] = Wrapped(at - slide * kSymbolHeight);
        double worth;
        if (next.AtRest() == 3) {
          worth = WorthAtRest(next.position);
        } else {
          if (tables_ && MomentBound(next) <= best_found_) continue;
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
  const KindTables* tables_ = nullptr;  // ordinary games only
  double ceiling_ = 0;                  // the most the game can be worth: searching stops there
  double best_found_ = -1;              // the best worth of any combination tried so far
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
