#pragma once
// The stop control's decisions, as values: how far a reel slides after its stop press.
// Inputs are the reel's window at the planning boundary, the cells of the other reels at rest and
// the role flags; every draw comes from the machine's one generator, in a fixed order.
#include <array>
#include <cstdint>

#include "machine/machine_observer.h"
#include "machine/random.h"

namespace stop_control {

// The slide of a final pick that found nothing: the reel travels past every slide examined.
constexpr int kSlideBeyondReach = 9;
// Slides examined: 0 .. kSlides - 1.
constexpr int kSlides = 5;

// What the stop control sees when it plans reel `reel`.
struct StopSituation {
  // The planned reel's window: [0] bottom row, [1] middle, [2] top, [3] .. [6] the symbols above,
  // in the order in which they come in. After a slide of i the reel shows [i], [i + 1], [i + 2].
  std::array<int, 7> window{};
  // Which reels rest; the planned reel's own entry is ignored.
  std::array<bool, 3> rests{};
  // The cells of each reel at rest: [0] bottom, [1] middle, [2] top.
  std::array<std::array<int, 3>, 3> rest_cells{};
  RoleFlags flags;
};

// The slides found during one call, repeats included: repeats weight the random choice.
class CandidateList {
 public:
  // Large enough for any window and any flags: at most four steps of five slides on five lines.
  static constexpr int kCapacity = 4 * kSlides * 5 + kSlides;

  void Add(int slide) {
    if (count_ < kCapacity) entries_[count_++] = static_cast<int8_t>(slide);
  }
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int operator[](int index) const { return entries_[index]; }
  const int8_t* begin() const { return entries_.data(); }
  const int8_t* end() const { return entries_.data() + count_; }

 private:
  std::array<int8_t, kCapacity> entries_;
  int count_ = 0;
};

struct OrdinaryPlan {
  int slide = 0;
  CandidateList candidates;  // the one list of the call, as it stood at the end
};

// An ordinary plan before the generator is asked. Which draws the stop control makes depends on
// the situation alone, never on what an earlier draw gave, and each draw replaces the slide of the
// one before: so a plan is its number of draws and what the last of them picks. A search that
// plans the same situation under many states of the generator works this out once.
struct OrdinaryDraws {
  int draws = 0;         // generator draws made, in order
  int last_range = 0;    // the last draw is of 0 .. last_range - 1
  bool of_list = false;  // it picks candidates[value]; else the value is the slide itself
  int slide = 0;         // the slide without a draw
  CandidateList candidates;

  // The slide that the last draw's value gives.
  int SlideOf(int value) const { return of_list ? candidates[value] : value; }
};

// The plan of reel `reel` (0 left, 1 centre, 2 right) in an ordinary game, without its draws.
OrdinaryDraws OrdinaryPlanDraws(int reel, const StopSituation& situation);

// Makes the plan's draws on the generator: the slide.
int DrawSlide(const OrdinaryDraws& plan, RandomGenerator& random);

// The slide of reel `reel` in an ordinary game: its plan, drawn.
OrdinaryPlan PlanOrdinary(int reel, const StopSituation& situation, RandomGenerator& random);

// The slide of a reel in a JAC game: window as above; last_reel when both other reels rest;
// jac_win when the JAC win (ReplayFlag) was drawn.
int PlanJac(const std::array<int, 7>& window, bool last_reel, bool jac_win, RandomGenerator& random);

}  // namespace stop_control
