#include "sim/figures/exact_solver.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace exact {

Slot SlotOf(const GameState& state) {
  switch (bonus::KindOfGame(state.counters)) {
    case GameKind::Jac: return Slot::JacGame;
    case GameKind::Big: return Slot::BigGame;
    default: break;
  }
  switch (HeldOf(state)) {
    case Held::Big: return Slot::BigHeld;
    case Held::Reg: return Slot::RegHeld;
    case Held::None: break;
  }
  return Slot::Ordinary;
}

namespace {

// The states outside the bonuses, by held flag and replay: 2 * held + replay.
constexpr int kOrdinaryStates = 2 * kHeldCount;
int OrdinaryIndex(const GameState& s) { return 2 * static_cast<int>(HeldOf(s)) + (s.replay ? 1 : 0); }
GameState OrdinaryOfIndex(int i) { return OrdinaryState(static_cast<Held>(i / 2), i % 2 == 1); }

uint64_t KeyOf(const GameState& s) {
  const bonus::Counters& c = s.counters;
  uint64_t key = 0;
  for (const int part : {int{c.big_active}, int{c.reg_active}, c.jac_ins_left, c.big_games_left, c.jac_wins_left,
                         c.jac_games_left, int{c.jac_entered}, int{s.big_held}, int{s.reg_held}, int{s.replay}})
    key = key << 6 | static_cast<uint64_t>(part & 63);
  return key;
}

// A small dense system a x = b, by elimination with partial pivoting.
std::vector<double> SolveLinear(std::vector<std::vector<double>> a, std::vector<double> b) {
  const size_t n = b.size();
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t row = col + 1; row < n; ++row)
      if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
    if (std::abs(a[pivot][col]) < 1e-300) throw std::runtime_error("the states' equations have no single solution");
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (size_t row = col + 1; row < n; ++row) {
      const double f = a[row][col] / a[col][col];
      for (size_t k = col; k < n; ++k) a[row][k] -= f * a[col][k];
      b[row] -= f * b[col];
    }
  }
  std::vector<double> x(n);
  for (size_t row = n; row-- > 0;) {
    double sum = b[row];
    for (size_t k = row + 1; k < n; ++k) sum -= a[row][k] * x[k];
    x[row] = sum / a[row][row];
  }
  return x;
}

// What the games from some start come to: the figures of a bonus and the tallies of its games.
struct Totals {
  BonusFigures figures;
  double counted_replays = 0, big_starts = 0, reg_starts = 0;
  std::map<TallyKey, Tally> tallies;
  void Add(const Totals& other, double weight) {
    BonusFigures& f = figures;
    const BonusFigures& o = other.figures;
    f.games += weight * o.games;
    f.ordinary_games += weight * o.ordinary_games;
    f.jac_games += weight * o.jac_games;
    f.jac_ins += weight * o.jac_ins;
    f.jac_wins += weight * o.jac_wins;
    f.paid += weight * o.paid;
    f.bet += weight * o.bet;
    counted_replays += weight * other.counted_replays;
    big_starts += weight * other.big_starts;
    reg_starts += weight * other.reg_starts;
    for (const auto& [key, t] : other.tallies) {
      Tally& mine = tallies[key];
      mine.drawn += weight * t.drawn;
      mine.paid += weight * t.paid;
      for (size_t r = 0; r < t.lined.size(); ++r) mine.lined[r] += weight * t.lined[r];
    }
  }
};

class Solver {
 public:
  explicit Solver(const Model& model) : model_(model) {}

  Figures Run() {
    Figures figures;
    // Any first trial will do: each policy's rate is a better one.
    lambda_ = 1.0;
    for (int iteration = 1; iteration <= 100; ++iteration) {
      bonus_.clear();
      bonus_totals_.clear();
      FindBestPolicy();
      figures = Evaluate();
      figures.rate_iterations = iteration;
      figures.rate_change = std::abs(figures.payout_rate - lambda_);
      const bool settled = figures.rate_change <= 1e-14 * std::max(1.0, figures.payout_rate);
      lambda_ = figures.payout_rate;
      if (settled) break;
    }
    figures.flag_worth = {h_[static_cast<int>(Held::Big)], h_[static_cast<int>(Held::Reg)]};
    figures.kept_flag_worth = {h_[static_cast<int>(Held::Big)] - Worth(Started(Held::Big)),
                               h_[static_cast<int>(Held::Reg)] - Worth(Started(Held::Reg))};
    figures.chance_residue = chance_residue_;
    return figures;
  }

 private:
  struct Node {
    double value = 0;                          // the worth of the state before its game
    std::vector<std::vector<double>> chances;  // per draw of its lottery, per outcome
  };

  const Model& model_;
  double lambda_ = 1;
  std::array<double, kHeldCount> h_{};  // relative values outside the bonuses; h_[None] = 0
  std::array<std::vector<std::vector<double>>, kHeldCount> policy_;
  std::unordered_map<uint64_t, Node> bonus_;
  std::unordered_map<uint64_t, Totals> bonus_totals_;
  std::unordered_map<uint64_t, std::array<double, kOrdinaryStates>> bonus_ends_;
  double chance_residue_ = 0;

  const std::vector<Draw>& LotteryOf(const GameState& state) {
    const std::vector<Draw>& draws = model_.Lottery(state);
    if (draws.empty()) throw std::logic_error("a kind of game with no lottery");
    double sum = 0;
    for (const Draw& d : draws) sum += d.chance;
    chance_residue_ = std::max(chance_residue_, std::abs(sum - 1));
    return draws;
  }

  std::vector<double> ChancesOf(const Draw& draw, std::span<const double> worth) {
    std::vector<double> chances = draw.play->Chances(worth);
    double sum = 0;
    for (const double p : chances) sum += p;
    chance_residue_ = std::max(chance_residue_, std::abs(sum - 1));
    return chances;
  }

  // The worth of being in a state before its game. A replay saves the bet of the game it starts.
  double Worth(const GameState& next) {
    if (InBonus(next)) return BonusNodeOf(next).value;
    GameState with_bet = next;
    with_bet.replay = false;
    // Every bonus ends with no flag held: its worth then needs no relative value but h_[None] = 0.
    if (HeldOf(next) != Held::None && solving_bonus_) throw std::logic_error("a bonus ended with a flag held");
    return h_[static_cast<int>(HeldOf(next))] + lambda_ * (BetOf(with_bet) - BetOf(next));
  }
  bool solving_bonus_ = false;

  // The state after the game that lines up the held flag's bonus and pays nothing else.
  static GameState Started(Held held) {
    RoleFlags flags{};
    flags.big = held == Held::Big;
    flags.reg = held == Held::Reg;
    Outcome lined_up;
    lined_up.big_active = flags.big;
    lined_up.reg_active = flags.reg;
    return Settle(OrdinaryState(held), flags, lined_up).next;
  }

  // The worth of each outcome of a draw played in a state: its medals and the state it leads to.
  std::vector<double> OutcomeWorths(const GameState& state, const Draw& draw) {
    const std::vector<Outcome>& outcomes = draw.play->Outcomes();
    std::vector<double> worth(outcomes.size());
    for (size_t k = 0; k < outcomes.size(); ++k) {
      const Settled settled = Settle(state, draw.flags, outcomes[k]);
      worth[k] = settled.paid + Worth(settled.next);
    }
    return worth;
  }

  // A bonus state's worth, worked out backwards from the bonus's end: its counters only run down.
  const Node& BonusNodeOf(const GameState& state) {
    const uint64_t key = KeyOf(state);
    if (const auto found = bonus_.find(key); found != bonus_.end()) return found->second;
    const bool was_solving = solving_bonus_;
    solving_bonus_ = true;
    Node node;
    node.value = -lambda_ * BetOf(state);
    for (const Draw& draw : LotteryOf(state)) {
      const std::vector<double> worth = OutcomeWorths(state, draw);
      std::vector<double> chances = ChancesOf(draw, worth);
      for (size_t k = 0; k < worth.size(); ++k) node.value += draw.chance * chances[k] * worth[k];
      node.chances.push_back(std::move(chances));
    }
    solving_bonus_ = was_solving;
    return bonus_.emplace(key, std::move(node)).first->second;
  }

  // Policy iteration over the states outside the bonuses, relative values against no flag held.
  void FindBestPolicy() {
    h_ = {};
    for (int round = 0; round < 200; ++round) {
      std::array<std::vector<std::vector<double>>, kHeldCount> policy;
      for (int held = 0; held < kHeldCount; ++held) {
        const GameState state = OrdinaryState(static_cast<Held>(held));
        for (const Draw& draw : LotteryOf(state)) policy[held].push_back(ChancesOf(draw, OutcomeWorths(state, draw)));
      }
      const bool same = round > 0 && SamePolicy(policy, policy_);
      policy_ = std::move(policy);
      if (same) return;
      EvaluateRelativeValues();
    }
  }

  static bool SamePolicy(const std::array<std::vector<std::vector<double>>, kHeldCount>& a,
                         const std::array<std::vector<std::vector<double>>, kHeldCount>& b) {
    for (int held = 0; held < kHeldCount; ++held) {
      if (a[held].size() != b[held].size()) return false;
      for (size_t d = 0; d < a[held].size(); ++d)
        for (size_t k = 0; k < a[held][d].size(); ++k)
          if (std::abs(a[held][d][k] - b[held][d][k]) > 1e-12) return false;
    }
    return true;
  }

  // h[s] + g = (expected worth of the game in s, the ordinary states' own h left out) + sum P(s, s') h[s'],
  // with h[None] = 0; unknowns g, h[Big], h[Reg].
  void EvaluateRelativeValues() {
    std::vector<std::vector<double>> a(kHeldCount, std::vector<double>(kHeldCount, 0.0));
    std::vector<double> b(kHeldCount, 0.0);
    const std::array<double, kHeldCount> saved = h_;
    for (int held = 0; held < kHeldCount; ++held) {
      const GameState state = OrdinaryState(static_cast<Held>(held));
      double reward = -lambda_ * BetOf(state);
      std::array<double, kHeldCount> moves{};
      const std::vector<Draw>& draws = LotteryOf(state);
      for (size_t d = 0; d < draws.size(); ++d) {
        const std::vector<Outcome>& outcomes = draws[d].play->Outcomes();
        for (size_t k = 0; k < outcomes.size(); ++k) {
          const double mass = draws[d].chance * policy_[held][d][k];
          if (mass == 0) continue;
          const Settled settled = Settle(state, draws[d].flags, outcomes[k]);
          h_ = {};
          reward += mass * (settled.paid + Worth(settled.next));
          h_ = saved;
          if (!InBonus(settled.next)) moves[static_cast<int>(HeldOf(settled.next))] += mass;
        }
      }
      // Row: g + h[held] - sum moves h = reward; column 0 is g, columns 1, 2 are h[Big], h[Reg].
      a[held][0] = 1;
      for (int to = 1; to < kHeldCount; ++to) a[held][to] = (held == to ? 1.0 : 0.0) - moves[to];
      b[held] = reward;
    }
    const std::vector<double> x = SolveLinear(a, b);
    h_ = {0, x[1], x[2]};
  }

  // The quantities of one game played in a state with the policy's chances, into totals; the
  // states it leads to, with their mass, to `leads`.
  void PlayGame(const GameState& state, const std::vector<std::vector<double>>& chances, double mass, Totals& totals,
                const std::function<void(const GameState&, double)>& leads) {
    const std::vector<Draw>& draws = LotteryOf(state);
    const Slot slot = SlotOf(state);
    const GameKind kind = bonus::KindOfGame(state.counters);
    for (size_t d = 0; d < draws.size(); ++d) {
      const unsigned roles = RolesOf(draws[d].flags);
      Tally& tally = totals.tallies[{slot, roles}];
      const std::vector<Outcome>& outcomes = draws[d].play->Outcomes();
      for (size_t k = 0; k < outcomes.size(); ++k) {
        const double m = mass * draws[d].chance * chances[d][k];
        if (m == 0) continue;
        const Outcome& o = outcomes[k];
        const Settled settled = Settle(state, draws[d].flags, o);
        BonusFigures& f = totals.figures;
        f.games += m;
        if (kind == GameKind::Big) f.ordinary_games += m;
        if (kind == GameKind::Jac) f.jac_games += m;
        if (kind == GameKind::Jac && o.jac_win) f.jac_wins += m;
        if (settled.jac_in) f.jac_ins += m;
        f.paid += m * settled.paid;
        f.bet += m * BetOf(state);
        if (settled.counted_replay) totals.counted_replays += m;
        if (settled.big_start) totals.big_starts += m;
        if (settled.reg_start) totals.reg_starts += m;
        tally.drawn += m;
        tally.paid += m * settled.paid;
        for (size_t r = 0; r < tally.lined.size(); ++r)
          if (o.lined >> r & 1u) tally.lined[r] += m;
        leads(settled.next, m);
      }
    }
  }

  // A bonus from its first state to its end, game by game: its totals and where it ends.
  const Totals& BonusTotalsOf(const GameState& start) {
    const uint64_t start_key = KeyOf(start);
    if (const auto found = bonus_totals_.find(start_key); found != bonus_totals_.end()) return found->second;
    Totals totals;
    std::array<double, kOrdinaryStates> ends{};
    std::unordered_map<uint64_t, std::pair<GameState, double>> now{{start_key, {start, 1.0}}};
    while (!now.empty()) {
      std::unordered_map<uint64_t, std::pair<GameState, double>> later;
      for (const auto& [key, entry] : now) {
        const Node& node = BonusNodeOf(entry.first);
        PlayGame(entry.first, node.chances, entry.second, totals, [&](const GameState& next, double m) {
          if (InBonus(next)) {
            auto& slot = later.try_emplace(KeyOf(next), next, 0.0).first->second;
            slot.second += m;
          } else {
            ends[OrdinaryIndex(next)] += m;
          }
        });
      }
      now = std::move(later);
    }
    bonus_ends_[start_key] = ends;
    return bonus_totals_.emplace(start_key, std::move(totals)).first->second;
  }

  // The policy played for ever: the states outside the bonuses visited in their long-run shares,
  // each bonus counted with the game that started it.
  Figures Evaluate() {
    std::array<Totals, kOrdinaryStates> per_state;
    std::vector<std::vector<double>> moves(kOrdinaryStates, std::vector<double>(kOrdinaryStates, 0.0));
    // The bonuses started from each state, by their first state.
    std::array<std::map<uint64_t, std::pair<GameState, double>>, kOrdinaryStates> big_starts, reg_starts;
    for (int i = 0; i < kOrdinaryStates; ++i) {
      const GameState state = OrdinaryOfIndex(i);
      PlayGame(state, policy_[static_cast<int>(HeldOf(state))], 1.0, per_state[i],
               [&](const GameState& next, double m) {
                 if (!InBonus(next)) {
                   moves[i][OrdinaryIndex(next)] += m;
                   return;
                 }
                 BonusTotalsOf(next);
                 auto& starts = next.counters.big_active ? big_starts[i] : reg_starts[i];
                 starts.try_emplace(KeyOf(next), next, 0.0).first->second.second += m;
                 const std::array<double, kOrdinaryStates>& ends = bonus_ends_[KeyOf(next)];
                 for (int to = 0; to < kOrdinaryStates; ++to) moves[i][to] += m * ends[to];
               });
    }
    // Long-run shares: pi = pi * moves, shares adding up to 1 (the last equation replaced).
    std::vector<std::vector<double>> a(kOrdinaryStates, std::vector<double>(kOrdinaryStates, 0.0));
    std::vector<double> b(kOrdinaryStates, 0.0);
    for (int to = 0; to < kOrdinaryStates; ++to)
      for (int from = 0; from < kOrdinaryStates; ++from) a[to][from] = moves[from][to] - (from == to ? 1.0 : 0.0);
    for (int from = 0; from < kOrdinaryStates; ++from) a[kOrdinaryStates - 1][from] = 1;
    b[kOrdinaryStates - 1] = 1;
    const std::vector<double> shares = SolveLinear(a, b);

    Totals all, big, reg;
    for (int i = 0; i < kOrdinaryStates; ++i) {
      all.Add(per_state[i], shares[i]);
      for (const auto& [key, entry] : big_starts[i]) big.Add(BonusTotalsOf(entry.first), shares[i] * entry.second);
      for (const auto& [key, entry] : reg_starts[i]) reg.Add(BonusTotalsOf(entry.first), shares[i] * entry.second);
    }
    Figures figures;
    figures.big_starts = all.big_starts;
    figures.reg_starts = all.reg_starts;
    const auto per_bonus = [](const BonusFigures& sum, double count) {
      BonusFigures f;
      if (count <= 0) return f;
      f.games = sum.games / count;
      f.ordinary_games = sum.ordinary_games / count;
      f.jac_games = sum.jac_games / count;
      f.jac_ins = sum.jac_ins / count;
      f.jac_wins = sum.jac_wins / count;
      f.paid = sum.paid / count;
      f.bet = sum.bet / count;
      return f;
    };
    figures.big = per_bonus(big.figures, all.big_starts);
    figures.reg = per_bonus(reg.figures, all.reg_starts);
    all.Add(big, 1.0);
    all.Add(reg, 1.0);
    figures.games = all.figures.games;
    figures.paid = all.figures.paid;
    figures.bet = all.figures.bet;
    figures.counted_replays = all.counted_replays;
    figures.payout_rate = figures.paid / figures.bet;
    figures.payout_rate_replays_as_bets =
        (figures.paid + 3 * figures.counted_replays) / (figures.bet + 3 * figures.counted_replays);
    figures.tallies = std::move(all.tallies);
    for (int held = 0; held < kHeldCount; ++held)
      figures.held_tallies.merge(per_state[OrdinaryIndex(OrdinaryState(static_cast<Held>(held)))].tallies);
    figures.big_wait = FlagWait(
        Held::Big, [](const RoleFlags& f) { return f.big; }, [](const Settled& s) { return s.big_start; });
    figures.reg_wait = FlagWait(
        Held::Reg, [](const RoleFlags& f) { return f.reg; }, [](const Settled& s) { return s.reg_start; });
    return figures;
  }

  // The games a flag waits: lined up in the winning game with chance a, then once in 1/q games.
  template <class Won, class Started>
  double FlagWait(Held held, Won won, Started started) {
    const auto chance_started = [&](Held in, bool only_won) {
      const GameState state = OrdinaryState(in);
      const std::vector<Draw>& draws = LotteryOf(state);
      double drawn = 0, lined = 0;
      for (size_t d = 0; d < draws.size(); ++d) {
        if (only_won && !won(draws[d].flags)) continue;
        drawn += draws[d].chance;
        const std::vector<Outcome>& outcomes = draws[d].play->Outcomes();
        for (size_t k = 0; k < outcomes.size(); ++k)
          if (started(Settle(state, draws[d].flags, outcomes[k])))
            lined += draws[d].chance * policy_[static_cast<int>(in)][d][k];
      }
      return std::pair{drawn, lined};
    };
    const auto [won_chance, at_once] = chance_started(Held::None, true);
    const double per_game = chance_started(held, false).second;
    if (won_chance <= 0) return 0;
    const double missed = 1 - at_once / won_chance;
    if (missed <= 0) return 0;
    return per_game > 0 ? missed / per_game : std::numeric_limits<double>::infinity();
  }
};

}  // namespace

Figures Solve(const Model& model) { return Solver(model).Run(); }

}  // namespace exact
