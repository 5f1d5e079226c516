#include "sim/figures/exact_machine.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "machine/lottery.h"
#include "machine/medals.h"
#include "machine/pay_lines.h"
#include "machine/reel_window.h"
#include "machine/result.h"
#include "machine/stop_control.h"
#include "machine/symbols.h"
#include "sim/figures/exact_draws.h"

namespace exact {

const char* WayName(Way way) {
  switch (way) {
    case Way::RandomStops: return "random";
    case Way::BestFixedOrder: return "best_left_to_right";
    case Way::BestAnyOrder: return "best_any_order";
  }
  return "";
}

namespace {

// The window of reel r planned (or resting) with strip index `place` in its bottom row.
const std::array<int, 7>& WindowOf(int r, int place) {
  const int top = (place + kPlaces - 2) % kPlaces;
  return reel_window::WindowAt(r, reel_window::kLowestPosition + kSymbolHeight * top);
}

int RestAfter(int place, int slide) { return ((place - slide) % kPlaces + kPlaces) % kPlaces; }

void AddRest(Slides& slides, int rest, double chance) {
  for (int i = 0; i < slides.count; ++i)
    if (slides.rest[i] == rest) {
      slides.chance[i] += chance;
      return;
    }
  if (slides.count == static_cast<int>(slides.rest.size())) throw std::logic_error("too many resting places");
  slides.rest[slides.count] = rest;
  slides.chance[slides.count] = chance;
  slides.count += 1;
}

// Runs a stop plan for every number its deciding draw can read. A plan draws once per pick and the
// last pick decides, among the candidates of the call; with no candidate, at most one draw (a slide
// of 0 .. 2, 0 .. 1 in a JAC game) decides, or none at all. So the last draw is enumerated over
// 0 .. n - 1, n being the candidates found or the random slide's range; earlier draws do not
// matter.
template <class Plan>
Slides EnumeratePlan(int place, Plan plan, int random_range) {
  RandomGenerator probe;
  probe.SetState(kProbeState);
  const auto [first_slide, candidates] = plan(probe);
  const int draws = DrawsBetween(kProbeState, probe.State());
  Slides slides;
  if (draws == 0) {
    AddRest(slides, RestAfter(place, first_slide), 1.0);
    return slides;
  }
  const int n = candidates > 0 ? candidates : random_range;
  for (int number = 0; number < n; ++number) {
    RandomGenerator g;
    g.SetState(StateBeforeDraw(draws, static_cast<uint32_t>(number)));
    AddRest(slides, RestAfter(place, plan(g).first), 1.0 / n);
  }
  return slides;
}

Slides PlanSlides(const RoleFlags& flags, bool jac_game, int r, int place, const std::array<int, 3>& rest_of) {
  stop_control::StopSituation situation;
  situation.window = WindowOf(r, place);
  situation.flags = flags;
  for (int q = 0; q < 3; ++q) {
    situation.rests[q] = q != r && rest_of[q] >= 0;
    if (situation.rests[q]) {
      const std::array<int, 7>& w = WindowOf(q, rest_of[q]);
      situation.rest_cells[q] = {w[0], w[1], w[2]};
    }
  }
  if (jac_game) {
    const bool last = situation.rests[(r + 1) % 3] && situation.rests[(r + 2) % 3];
    return EnumeratePlan(
        place,
        [&](RandomGenerator& g) {
          return std::pair{stop_control::PlanJac(situation.window, last, flags.replay, g), 0};
        },
        2);
  }
  return EnumeratePlan(
      place,
      [&](RandomGenerator& g) {
        const stop_control::OrdinaryPlan plan = stop_control::PlanOrdinary(r, situation, g);
        return std::pair{plan.slide, plan.candidates.size()};
      },
      3);
}

int LeafIndex(int left, int centre, int right) { return (left * kPlaces + centre) * kPlaces + right; }

// The visible cells with the reels at rest at these places.
rules::Cells CellsAt(int left, int centre, int right) {
  std::array<std::array<int, 7>, 3> window{WindowOf(0, left), WindowOf(1, centre), WindowOf(2, right)};
  return rules::VisibleCells(window);
}

// The roles the cells show: three of a symbol on a pay line, the single anywhere on the left reel.
unsigned LinedRoles(const rules::Cells& cells) {
  unsigned lined = 0;
  constexpr std::array<std::pair<int, unsigned>, 5> kLineRoles{
      {{SymBig, kBigBit}, {SymReg, kRegBit}, {SymPay15, kPay15Bit}, {SymReplay, kReplayBit}, {SymPay8, kPay8Bit}}};
  for (const rules::PayLineCells& line : rules::kPayLines) {
    const int code = cells[line.cells[0]];
    if (code != cells[line.cells[1]] || code != cells[line.cells[2]]) continue;
    for (const auto& [symbol, bit] : kLineRoles)
      if (code == symbol) lined |= bit;
  }
  for (int row = 0; row < 3; ++row)
    if (cells[rules::CellIndex(0, row)] == SymSingle) lined |= kSingleBit;
  return lined;
}

// Where a game is played, as far as its evaluation is concerned.
enum class Context { Ordinary, BigGame, JacGame };

Outcome Evaluate(const rules::Cells& cells, const RoleFlags& flags, Context context) {
  Outcome outcome;
  if (context == Context::JacGame) {
    outcome.jac_win = rules::IsJacWin(cells);
    outcome.lined = outcome.jac_win ? unsigned{kReplayBit} : 0u;
    outcome.payout = outcome.jac_win ? bonus::kJacWinPayout : 0;
    return outcome;
  }
  const result::Ordinary game = result::EvaluateOrdinary(cells, flags, context == Context::BigGame, false);
  outcome.payout = std::min(game.payout, medals::kMaxPayout);
  outcome.replay = game.replay;
  outcome.big_active = game.big_active;
  outcome.reg_active = game.reg_active;
  outcome.lined = LinedRoles(cells);
  return outcome;
}

OutcomeTable BuildOutcomeTable(const RoleFlags& flags, Context context) {
  OutcomeTable table;
  table.index.resize(kPlaces * kPlaces * kPlaces);
  for (int left = 0; left < kPlaces; ++left)
    for (int centre = 0; centre < kPlaces; ++centre)
      for (int right = 0; right < kPlaces; ++right) {
        const Outcome outcome = Evaluate(CellsAt(left, centre, right), flags, context);
        auto found = std::find(table.outcomes.begin(), table.outcomes.end(), outcome);
        if (found == table.outcomes.end()) {
          table.outcomes.push_back(outcome);
          found = table.outcomes.end() - 1;
        }
        table.index[LeafIndex(left, centre, right)] = static_cast<uint8_t>(found - table.outcomes.begin());
      }
  return table;
}

// One draw's game under one way of stopping: the chance of each outcome that the way brings about.
class TreePlay final : public Play {
 public:
  TreePlay(const StopTree& tree, const OutcomeTable& table, Way way) : tree_(tree), table_(table), way_(way) {}
  const std::vector<Outcome>& Outcomes() const override { return table_.outcomes; }

  std::vector<double> Chances(std::span<const double> worth) const override {
    // What the player prefers is unchanged by adding to every worth or scaling them all up.
    std::vector<double> key(worth.begin(), worth.end());
    if (way_ == Way::RandomStops) {
      key.assign(key.size(), 0.0);
    } else {
      const auto [low, high] = std::minmax_element(key.begin(), key.end());
      const double lowest = *low, span = *high - *low;
      for (double& w : key) w = span > 0 ? (w - lowest) / span : 0.0;
    }
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    return cache_.emplace(key, Solve(key)).first->second;
  }

 private:
  const StopTree& tree_;
  const OutcomeTable& table_;
  Way way_;
  mutable std::map<std::vector<double>, std::vector<double>> cache_;

  static constexpr int kPairs = 3;  // reels at rest two by two: (0, 1), (0, 2), (1, 2)
  static int PairOf(int x, int y) { return x + y - 1; }
  static int Remaining(int x, int y) { return 3 - x - y; }

  bool Chooses() const { return way_ != Way::RandomStops; }
  bool AnyOrder() const { return way_ == Way::BestAnyOrder; }
  // The reels that may stop first, and after reel `rested`.
  std::vector<int> FirstReels() const { return AnyOrder() ? std::vector<int>{0, 1, 2} : std::vector<int>{0}; }
  std::vector<int> SecondReels(int rested) const {
    if (AnyOrder()) return {(rested + 1) % 3, (rested + 2) % 3};
    return rested == 0 ? std::vector<int>{1} : std::vector<int>{};
  }
  bool PairUsed(int pair) const { return AnyOrder() || pair == PairOf(0, 1); }

  // The best (or, stopping at random, the mean) over the press places of a reel of the expected
  // worth after it rests; the place chosen goes to `choice`.
  template <class After>
  double OverPlaces(After after, int& choice) const {
    double best = 0, sum = 0;
    for (int place = 0; place < kPlaces; ++place) {
      const double value = after(place);
      sum += value;
      if (place == 0 || value > best) {
        best = value;
        choice = place;
      }
    }
    return Chooses() ? best : sum / kPlaces;
  }

  std::vector<double> Solve(const std::vector<double>& worth) const {
    // Two reels at rest: the last reel's press.
    std::vector<double> v2(kPairs * kPlaces * kPlaces, 0.0);
    std::vector<int> c2(v2.size(), 0);
    for (int x = 0; x < 3; ++x)
      for (int y = x + 1; y < 3; ++y) {
        const int pair = PairOf(x, y), r = Remaining(x, y);
        if (!PairUsed(pair)) continue;
        for (int bx = 0; bx < kPlaces; ++bx)
          for (int by = 0; by < kPlaces; ++by) {
            const int at = (pair * kPlaces + bx) * kPlaces + by;
            v2[at] = OverPlaces(
                [&](int place) {
                  const Slides& s = tree_.Third(r, bx, by, place);
                  double value = 0;
                  for (int i = 0; i < s.count; ++i) {
                    std::array<int, 3> b{};
                    b[x] = bx;
                    b[y] = by;
                    b[r] = s.rest[i];
                    value += s.chance[i] * worth[table_.index[LeafIndex(b[0], b[1], b[2])]];
                  }
                  return value;
                },
                c2[at]);
          }
      }
    const auto v2_at = [&](int a, int ba, int r, int br) {
      const int x = std::min(a, r), y = std::max(a, r);
      return (PairOf(x, y) * kPlaces + (a < r ? ba : br)) * kPlaces + (a < r ? br : ba);
    };
    // One reel at rest: the second reel and its press.
    std::vector<double> v1(3 * kPlaces, 0.0);
    std::vector<std::pair<int, int>> c1(v1.size(), {-1, 0});
    for (int a = 0; a < 3; ++a)
      for (int ba = 0; ba < kPlaces; ++ba) {
        bool first = true;
        for (const int r : SecondReels(a)) {
          int place = 0;
          const double value = OverPlaces(
              [&](int p) {
                const Slides& s = tree_.Second(a, ba, r, p);
                double sum = 0;
                for (int i = 0; i < s.count; ++i) sum += s.chance[i] * v2[v2_at(a, ba, r, s.rest[i])];
                return sum;
              },
              place);
          if (first || value > v1[a * kPlaces + ba]) {
            v1[a * kPlaces + ba] = value;
            c1[a * kPlaces + ba] = {r, place};
            first = false;
          }
        }
      }
    // No reel at rest: the first reel and its press.
    int root_reel = 0, root_place = 0;
    double root_value = 0;
    bool first = true;
    for (const int r : FirstReels()) {
      int place = 0;
      const double value = OverPlaces(
          [&](int p) {
            const Slides& s = tree_.First(r, p);
            double sum = 0;
            for (int i = 0; i < s.count; ++i) sum += s.chance[i] * v1[r * kPlaces + s.rest[i]];
            return sum;
          },
          place);
      if (first || value > root_value) {
        root_value = value;
        root_reel = r;
        root_place = place;
        first = false;
      }
    }
    return Distribution(root_reel, root_place, c1, c2, v2_at);
  }

  // The chance of each outcome when the choices found are played (stopping at random: every place
  // of each press, evenly).
  template <class V2At>
  std::vector<double> Distribution(int root_reel, int root_place, const std::vector<std::pair<int, int>>& c1,
                                   const std::vector<int>& c2, V2At v2_at) const {
    std::vector<double> chances(table_.outcomes.size(), 0.0);
    std::vector<double> w1(3 * kPlaces, 0.0), w2(kPairs * kPlaces * kPlaces, 0.0);
    const auto places = [&](int chosen, auto each) {
      if (Chooses()) {
        each(chosen, 1.0);
      } else {
        for (int p = 0; p < kPlaces; ++p) each(p, 1.0 / kPlaces);
      }
    };
    places(root_place, [&](int p, double share) {
      const Slides& s = tree_.First(root_reel, p);
      for (int i = 0; i < s.count; ++i) w1[root_reel * kPlaces + s.rest[i]] += share * s.chance[i];
    });
    for (int a = 0; a < 3; ++a)
      for (int ba = 0; ba < kPlaces; ++ba) {
        const double w = w1[a * kPlaces + ba];
        if (w == 0) continue;
        const int r = c1[a * kPlaces + ba].first, chosen = c1[a * kPlaces + ba].second;
        places(chosen, [&](int p, double share) {
          const Slides& s = tree_.Second(a, ba, r, p);
          for (int i = 0; i < s.count; ++i) w2[v2_at(a, ba, r, s.rest[i])] += w * share * s.chance[i];
        });
      }
    for (int x = 0; x < 3; ++x)
      for (int y = x + 1; y < 3; ++y) {
        const int pair = PairOf(x, y), r = Remaining(x, y);
        for (int bx = 0; bx < kPlaces; ++bx)
          for (int by = 0; by < kPlaces; ++by) {
            const int at = (pair * kPlaces + bx) * kPlaces + by;
            if (w2[at] == 0) continue;
            places(c2[at], [&](int p, double share) {
              const Slides& s = tree_.Third(r, bx, by, p);
              for (int i = 0; i < s.count; ++i) {
                std::array<int, 3> b{};
                b[x] = bx;
                b[y] = by;
                b[r] = s.rest[i];
                chances[table_.index[LeafIndex(b[0], b[1], b[2])]] += w2[at] * share * s.chance[i];
              }
            });
          }
      }
    return chances;
  }
};

// The draws of a lottery call, each number of its one draw (if any) run through the machine's code.
// The ranges a lottery draws from (3, 18 and 100 for the roles; 24, 80 and 280 for the notice
// level) all divide the count enumerated, so each number is equally likely among them.
constexpr int kRoleNumbers = 900;
constexpr int kNoticeNumbers = 1680;

template <class Call, class Add>
void EnumerateLotteryCall(int numbers, double weight, Call call, Add add) {
  RandomGenerator probe;
  probe.SetState(kProbeState);
  const auto drawn = call(probe);
  const int draws = DrawsBetween(kProbeState, probe.State());
  if (draws == 0) {
    add(drawn, weight);
    return;
  }
  if (draws > 1) throw std::logic_error("a lottery call drew more than once");
  for (int number = 0; number < numbers; ++number) {
    RandomGenerator g;
    g.SetState(StateBeforeDraw(1, static_cast<uint32_t>(number)));
    add(call(g), weight / numbers);
  }
}

}  // namespace

StopTree::StopTree(const RoleFlags& flags, bool jac_game)
    : first_(3 * kPlaces), second_(3 * kPlaces * 3 * kPlaces), third_(3 * kPlaces * kPlaces * kPlaces) {
  for (int r = 0; r < 3; ++r)
    for (int place = 0; place < kPlaces; ++place) {
      first_[r * kPlaces + place] = PlanSlides(flags, jac_game, r, place, {-1, -1, -1});
      for (int a = 0; a < 3; ++a) {
        if (a == r) continue;
        for (int rest = 0; rest < kPlaces; ++rest) {
          std::array<int, 3> rest_of{-1, -1, -1};
          rest_of[a] = rest;
          second_[((a * kPlaces + rest) * 3 + r) * kPlaces + place] = PlanSlides(flags, jac_game, r, place, rest_of);
        }
      }
      const int x = r == 0 ? 1 : 0, y = r == 2 ? 1 : 2;
      for (int low = 0; low < kPlaces; ++low)
        for (int high = 0; high < kPlaces; ++high) {
          std::array<int, 3> rest_of{-1, -1, -1};
          rest_of[x] = low;
          rest_of[y] = high;
          third_[((r * kPlaces + low) * kPlaces + high) * kPlaces + place] =
              PlanSlides(flags, jac_game, r, place, rest_of);
        }
    }
}

struct MachineTables::Impl {
  // Keyed by the roles drawn and the context.
  std::map<std::pair<unsigned, bool>, std::unique_ptr<StopTree>> trees;
  std::map<std::pair<unsigned, Context>, std::unique_ptr<OutcomeTable>> tables;
  std::map<std::tuple<unsigned, Context, Way>, std::unique_ptr<TreePlay>> plays;
  // Each lottery by (bonus active, REG active, JAC game, held flags) and way.
  std::map<std::tuple<bool, bool, bool, bool, bool, Way>, std::vector<Draw>> lotteries;

  const Play* PlayOf(const RoleFlags& flags, Context context, Way way) {
    const unsigned roles = RolesOf(flags);
    const bool jac = context == Context::JacGame;
    auto& tree = trees[{roles, jac}];
    if (!tree) tree = std::make_unique<StopTree>(flags, jac);
    auto& table = tables[{roles, context}];
    if (!table) table = std::make_unique<OutcomeTable>(BuildOutcomeTable(flags, context));
    auto& play = plays[{roles, context, way}];
    if (!play) play = std::make_unique<TreePlay>(*tree, *table, way);
    return play.get();
  }
};

namespace {

auto LotteryKey(const GameState& s, Way way) {
  const bonus::Counters& c = s.counters;
  return std::tuple{c.big_active, c.reg_active, c.jac_wins_left > 0, s.big_held, s.reg_held, way};
}

// The lottery of a game played in `state`: each set of roles with its chance.
std::vector<std::pair<RoleFlags, double>> RoleDraws(const GameState& state) {
  const bonus::Counters& c = state.counters;
  const lottery::BonusState bonus_state{c.big_active, c.reg_active, c.jac_wins_left};
  const RoleFlags held{.big = state.big_held, .reg = state.reg_held};
  std::vector<std::pair<RoleFlags, double>> draws;
  const auto add = [&draws](const RoleFlags& flags, double chance) {
    for (auto& [f, p] : draws)
      if (f == flags) {
        p += chance;
        return;
      }
    draws.push_back({flags, chance});
  };
  // Only an ordinary game reads the free-running value; it is taken as evenly spread.
  const bool reads_value = !c.big_active && !c.reg_active;
  const int values = reads_value ? lottery::kLotteryValues : 1;
  for (int v = 0; v < values; ++v)
    EnumerateLotteryCall(
        kRoleNumbers, 1.0 / values, [&](RandomGenerator& g) { return lottery::DrawRoles(held, bonus_state, v, g); },
        add);
  return draws;
}

}  // namespace

MachineTables::MachineTables() : impl_(std::make_unique<Impl>()) {
  // Every kind of game the machine plays, and the roles its lottery draws there.
  std::vector<std::pair<Slot, GameState>> kinds;
  kinds.push_back({Slot::Ordinary, OrdinaryState(Held::None)});
  kinds.push_back({Slot::BigHeld, OrdinaryState(Held::Big)});
  kinds.push_back({Slot::RegHeld, OrdinaryState(Held::Reg)});
  GameState big;
  bonus::StartBig(big.counters);
  big.counters.big_active = true;
  kinds.push_back({Slot::BigGame, big});
  GameState jac = big;
  bonus::EnterJac(jac.counters);
  kinds.push_back({Slot::JacGame, jac});
  // The REG's JAC games draw as the BIG's do; their lottery is held apart, counted once.
  GameState reg;
  bonus::StartReg(reg.counters);
  reg.counters.reg_active = true;
  kinds.push_back({Slot::JacGame, reg});
  std::vector<Slot> tallied;
  for (const auto& [slot, state] : kinds) {
    const Context context = slot == Slot::JacGame   ? Context::JacGame
                            : slot == Slot::BigGame ? Context::BigGame
                                                    : Context::Ordinary;
    const std::vector<std::pair<RoleFlags, double>> draws = RoleDraws(state);
    for (const Way way : kWays) {
      std::vector<Draw>& lottery = impl_->lotteries[LotteryKey(state, way)];
      for (const auto& [flags, chance] : draws) lottery.push_back({chance, flags, impl_->PlayOf(flags, context, way)});
    }
    if (std::find(tallied.begin(), tallied.end(), slot) != tallied.end()) continue;
    tallied.push_back(slot);
    const lottery::BonusState bonus_state{state.counters.big_active, state.counters.reg_active,
                                          state.counters.jac_wins_left};
    for (const auto& [drawn, chance] : draws) {
      const RoleFlags flags = drawn;
      const TallyKey key{slot, RolesOf(flags)};
      role_chances_[key] += chance;
      std::array<double, 4>& levels = notice_[key];
      EnumerateLotteryCall(
          kNoticeNumbers, 1.0, [&](RandomGenerator& g) { return lottery::DrawNoticeLevel(flags, bonus_state, g); },
          [&levels](int level, double weight) { levels[level] += weight; });
    }
  }
}

MachineTables::~MachineTables() = default;

const std::vector<Draw>& MachineTables::Lottery(const GameState& state, Way way) const {
  const auto found = impl_->lotteries.find(LotteryKey(state, way));
  if (found == impl_->lotteries.end()) throw std::logic_error("a game of a kind the tables do not hold");
  return found->second;
}

}  // namespace exact
