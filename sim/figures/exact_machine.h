#pragma once
// The real machine as a model for the exact figures: its lottery, stop control and evaluation,
// called for every draw the generator could give, each draw taken as independent and evenly spread.
//
// A reel is named by the strip index of its bottom row. For every set of roles the lottery can
// draw, the stop tree holds, for every reel, press boundary and reels already at rest, where the
// stop control brings the reel to rest and with what chance; the outcome table holds what the
// evaluation makes of every one of the 21^3 resting places. Both are worked out once.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "sim/figures/exact_model.h"
#include "sim/figures/exact_solver.h"

namespace exact {

// How the player stops the reels.
enum class Way {
  RandomStops,     // each reel pressed at a boundary drawn evenly from its 21, left to right
  BestFixedOrder,  // the best press moments, left to right, knowing the flags and the reels at rest
  BestAnyOrder,    // the same with the order of the reels chosen as well
};
inline constexpr std::array<Way, 3> kWays{Way::RandomStops, Way::BestFixedOrder, Way::BestAnyOrder};
const char* WayName(Way way);

// The strip position of a reel: the strip index of its bottom row.
inline constexpr int kPlaces = 21;

// Where the stop control brings a reel to rest, with the chance of each place.
struct Slides {
  int count = 0;
  std::array<int, 6> rest{};  // resting places
  std::array<double, 6> chance{};
};

// The stop control of one set of roles, for every situation a press can meet.
class StopTree {
 public:
  StopTree(const RoleFlags& flags, bool jac_game);
  // Reel r pressed so that it is planned at `place`, no other reel at rest.
  const Slides& First(int r, int place) const { return first_[r * kPlaces + place]; }
  // Reel r planned at `place` with only reel `rested` at rest, at `rest`.
  const Slides& Second(int rested, int rest, int r, int place) const {
    return second_[((rested * kPlaces + rest) * 3 + r) * kPlaces + place];
  }
  // Reel r planned at `place`, the other two at rest at `low` (the one further left) and `high`.
  const Slides& Third(int r, int low, int high, int place) const {
    return third_[((r * kPlaces + low) * kPlaces + high) * kPlaces + place];
  }

 private:
  std::vector<Slides> first_, second_, third_;
};

// The evaluation's outcome for each of the 21^3 resting places, as an index into the outcomes.
struct OutcomeTable {
  std::vector<Outcome> outcomes;
  std::vector<uint8_t> index;  // (left * 21 + centre) * 21 + right
};

// Every table of the machine, built once: the lottery of each kind of game, the stop trees and
// outcome tables of each draw, and the plays of each way of stopping.
class MachineTables {
 public:
  MachineTables();
  ~MachineTables();
  const std::vector<Draw>& Lottery(const GameState& state, Way way) const;
  // The chance of each notice level (0 .. 3) of a slot's game that drew these roles.
  const std::map<TallyKey, std::array<double, 4>>& NoticeLevels() const { return notice_; }
  // The chance of each set of roles per game of a slot.
  const std::map<TallyKey, double>& RoleChances() const { return role_chances_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::map<TallyKey, std::array<double, 4>> notice_;
  std::map<TallyKey, double> role_chances_;
};

class MachineModel final : public Model {
 public:
  MachineModel(const MachineTables& tables, Way way) : tables_(tables), way_(way) {}
  const std::vector<Draw>& Lottery(const GameState& state) const override { return tables_.Lottery(state, way_); }

 private:
  const MachineTables& tables_;
  Way way_;
};

}  // namespace exact
