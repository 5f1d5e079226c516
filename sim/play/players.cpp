#include "sim/play/players.h"

#include <algorithm>

#include "machine/input.h"
#include "machine/machine_state.h"
#include "machine/medals.h"
#include "machine/reel_window.h"
#include "machine/step_table.h"
#include "machine/timed_rules.h"
#include "machine/symbols.h"
#include "sim/play/held_flag_worth.h"

namespace sim {
namespace {

// Left reel first, as most players stop, in this many games of a hundred.
constexpr int kLeftFirstPercent = 80;

uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Frames a reel takes for one turn of its strip at the current step.
int FramesPerTurn(const MachineState& machine) { return kStripLength * FramesPerSymbol(std::max(1, machine.ReelStep)); }

// The boundary at which a stop pressed now is planned: the press is taken at the next frame, and
// the stop control runs at the first symbol boundary the reel reaches.
int PlanBoundary(int position) { return position - position % kSymbolHeight; }

// The frames before the look that first finds the stop buttons taking presses, when they can be
// told already: their count readies them, and each sliding reel has come to rest (the look after
// the frame in which it rests sees it at rest). Unknown while a pressed reel waits for its plan.
std::optional<int> FramesUntilStopButtonsTakePresses(const MachineState& machine) {
  constexpr int kFar = 1 << 30;
  int frames = timed_rules::FramesUntilStopButtonsReady(machine, kFar);
  for (const ReelState& reel : machine.Reels) {
    if (!reel.StopRequested) continue;
    if (!reel.StopPlanned) return std::nullopt;
    const int first = timed_rules::FramesUntilBoundary(reel.Position, machine.ReelStep, kFar);
    if (first == kFar) return std::nullopt;
    frames = std::max(frames, first + reel.SlideLeft * FramesPerSymbol(machine.ReelStep) + 1);
  }
  return frames;
}

// The frames before the frame that starts at a pressed reel's boundary, whose first step plans the
// reel's slide; -1 when no reel waits for its plan.
int FramesUntilPressedReelPlanned(const MachineState& machine) {
  for (const ReelState& reel : machine.Reels)
    if (reel.StopRequested && !reel.StopPlanned)
      return timed_rules::FramesUntilBoundary(reel.Position, machine.ReelStep, 1 << 30);
  return -1;
}

// The player's generator's seed. The random player, added after the others, takes its seeds from
// a range of its own, so that no other player's generator changed.
uint64_t PlayerSeed(PlayerKind kind, uint32_t run_seed) {
  const uint64_t range = kind == PlayerKind::Random ? 1ULL << 40 : 0;
  return SplitMix(range + run_seed * 4ULL + static_cast<uint64_t>(kind));
}

}  // namespace

std::optional<PlayerKind> PlayerOfName(const std::string& name) {
  for (PlayerKind kind : kEveryPlayer)
    if (name == PlayerName(kind)) return kind;
  return std::nullopt;
}

const char* PlayerName(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::Auto: return "auto";
    case PlayerKind::Casual: return "casual";
    case PlayerKind::Expert: return "expert";
    case PlayerKind::Perfect: return "perfect";
    case PlayerKind::Random: return "random";
  }
  return "auto";
}

Player::Player(PlayerKind kind, uint32_t run_seed, const std::optional<HeldFlagWorth>& held)
    : kind_(kind),
      held_(kind == PlayerKind::Perfect && !held ? MachineHeldFlagWorth() : held.value_or(HeldFlagWorth{})),
      random_(PlayerSeed(kind, run_seed)) {}

void Player::StartGame(const MachineState&) {
  in_game_ = true;
  wait_frames_ = -1;
  frames_lit_ = 0;
  order_[0] = 0, order_[1] = 1, order_[2] = 2;
  if (kind_ != PlayerKind::Casual) return;
  // A casual player mostly starts with the left reel; the rest in any order.
  if (static_cast<int>(random_() % 100) < kLeftFirstPercent) {
    if (random_() % 2) std::swap(order_[1], order_[2]);
  } else {
    std::shuffle(std::begin(order_), std::end(order_), random_);
  }
}

bool Player::ExpertStopsNow(const MachineState& machine, int r) const {
  return StopsAt(machine, r, machine.Reels[r].Position, frames_lit_);
}

bool Player::StopsAt(const MachineState& machine, int r, int position, int frames_lit) const {
  if (kind_ == PlayerKind::Perfect || kind_ == PlayerKind::Random)
    return chosen_->boundary == PlanBoundary(position) || frames_lit > FramesPerTurn(machine);
  // Knows the strips, not the flags: the REPLAY into the middle row in JAC games, the BIG 7 once a
  // reel has come to rest dark, a cherry on the left reel otherwise.
  const bool jac = machine.InJacGame();
  int target = SymSingle;
  if (jac) {
    target = SymReplay;
  } else if (machine.NoticeCount > 0) {
    target = SymBig;
  } else if (r != 0) {
    return true;
  }
  // Aiming gives up after one turn of the reel: the target is then out of reach.
  if (frames_lit > FramesPerTurn(machine)) return true;
  // A press now is taken at the next frame; the stop control then runs at the first symbol
  // boundary the reel reaches, and may slide it 0 to 4 symbols on from there.
  const auto& window = reel_window::WindowAt(r, PlanBoundary(position));
  const int first = jac ? 1 : 0, last = jac ? 5 : 6;
  for (int k = first; k <= last; ++k)
    if (window[k] == target) return true;
  return false;
}

int Player::PerfectReel(const MachineState& machine, const FrameClock& clock) {
  if (!chosen_) chosen_ = BestNextStop(machine, clock, held_);
  return chosen_->reel;
}

bool Player::StopsAtChosenBoundary(const MachineState& machine, int r) const {
  return StopsAt(machine, r, machine.Reels[r].Position, frames_lit_);
}

int Player::FramesUntilStop(const MachineState& machine, int r) const {
  // A casual player presses when its wait is over.
  if (kind_ == PlayerKind::Casual) return wait_frames_ + 1;
  // The others, at the first look that sees the reel where they press, or give up: the reel turns
  // on by its step a frame, and sees one boundary for a symbol's frames.
  const int step = std::max(1, machine.ReelStep);
  const int give_up = FramesPerTurn(machine) - frames_lit_ + 2;
  const int position = machine.Reels[r].Position;
  int frames = 1;
  while (frames < give_up) {
    const int at = reel_window::MovedPosition(position, reel_window::PixelsMoved(frames, step));
    if (StopsAt(machine, r, at, frames_lit_ + frames - 1)) return frames;
    frames += at % kSymbolHeight / step + 1;
  }
  return give_up;
}

Player::NextInput Player::PlanAhead(const MachineState& machine) {
  constexpr int kFar = 1 << 30;
  const bool looked_for_plan = looked_for_plan_;
  looked_for_plan_ = false;
  if (machine.AllReelsStopped()) {
    // The lever is pulled at the first look that finds it ready. Refused as too soon, it is taken
    // then for sure once the game is settled and paid for: while the reels rest nothing but a
    // result changes the credits or a replay.
    if (LeverRefusal(machine) != Refusal::LeverTooSoon) return {std::nullopt, 1};
    const int frames = timed_rules::FramesUntilLeverReady(machine, kFar);
    if (machine.ResultDone && medals::CanBet(machine.Credits, machine.ReplayWon)) return {Input::Lever, frames};
    return {std::nullopt, frames};
  }
  // A new Skip setting waits for a boundary to take effect: frames are counted at the new step
  // from the next look on.
  if (StepTable[machine.SkipLevel] != machine.ReelStep) return {std::nullopt, 1};
  // The buttons are lit: the player presses the reel where it stops it, the looks until then
  // counted down as they would be.
  if (next_reel_ >= 0) {
    const int frames = FramesUntilStop(machine, next_reel_);
    StopPressed();
    return {StopInput(next_reel_), frames};
  }
  if (kind_ == PlayerKind::Casual) {
    // A pressed reel's slide is known once its plan is made, the first step of the frame at its
    // next boundary: the player looks again when the frames up to it have run at once and the plan
    // is made. Once only: a plan the look still does not find waits for the buttons' count.
    if (const std::optional<int> lit = FramesUntilStopButtonsTakePresses(machine))
      return PlanCasualInput(machine, *lit);
    const int planned = FramesUntilPressedReelPlanned(machine);
    if (planned >= 0 && !looked_for_plan) {
      looked_for_plan_ = true;
      return {std::nullopt, planned};
    }
  }
  // The buttons take presses once their count readies them; a reel that slides on past it is
  // looked at again after the frame it rests in.
  const int count = timed_rules::FramesUntilStopButtonsReady(machine, kFar);
  if (count > 0) return {std::nullopt, count};
  const std::optional<int> lit = FramesUntilStopButtonsTakePresses(machine);
  return {std::nullopt, std::max(1, lit.value_or(1))};
}

Player::NextInput Player::PlanCasualInput(const MachineState& machine, int frames_until_lit) {
  // The reel it presses then: the next of this game's order still turning and not pressed.
  for (const int r : order_) {
    if (machine.Reels[r].Stopped || machine.Reels[r].StopRequested) continue;
    // The look that finds the buttons lit draws the wait and counts itself; the press comes at the
    // look at which the wait is over.
    const int wait = DrawCasualWait(machine);
    StopPressed();
    const int frames = frames_until_lit + wait;
    // The look right after the press would find the buttons dark and the reel waiting for its
    // plan: it would look again at the reel's next boundary, where the plan is made. The reel
    // turns freely until the press.
    const int step = machine.ReelStep;
    const int at_press = reel_window::MovedPosition(machine.Reels[r].Position, reel_window::PixelsMoved(frames, step));
    looked_for_plan_ = true;
    return {StopInput(r), frames, timed_rules::FramesUntilBoundary(at_press, step, 1 << 30)};
  }
  // Every reel pressed: the game is settled in the frame its last reel rests, and the lever is
  // pulled at the first look after it that finds the lever ready (a game that leaves too few
  // credits ends the run there). The looks between end the game for the player.
  in_game_ = false;
  return {Input::Lever, std::max(frames_until_lit, timed_rules::FramesUntilLeverReady(machine, 1 << 30))};
}

int Player::DrawCasualWait(const MachineState& machine) {
  return static_cast<int>(random_() % static_cast<uint64_t>(FramesPerTurn(machine)));
}

void Player::StopPressed() {
  wait_frames_ = -1;
  frames_lit_ = 0;
  chosen_.reset();
}

Player::NextInput Player::Look(const MachineState& machine, const FrameClock& clock) {
  next_reel_ = -1;
  if (const std::optional<Input> input = OnFrame(machine, clock)) return {input, 0};
  return PlanAhead(machine);
}

std::optional<Input> Player::OnFrame(const MachineState& machine, const FrameClock& clock) {
  if (machine.AllReelsStopped()) {
    in_game_ = false;
    if (!LeverRefusal(machine)) return Input::Lever;
    return std::nullopt;
  }
  if (!in_game_) StartGame(machine);
  if (!timed_rules::StopButtonsTakePresses(machine)) return std::nullopt;
  // The next reel still turning: the perfect player's choice, else of this game's order (a press
  // the machine refused is made again).
  int r = -1;
  if (kind_ == PlayerKind::Perfect) {
    r = PerfectReel(machine, clock);
  } else {
#pragma GCC unroll 3
    for (const int reel : order_) {
      if (!machine.Reels[reel].Stopped) {
        r = reel;
        break;
      }
    }
  }
  if (r < 0) return std::nullopt;
  // The buttons are lit: a casual player presses at a random moment of the reel's turn, a random
  // player at a boundary drawn evenly from the strip's, the others when the reel is where they aim.
  if (kind_ == PlayerKind::Casual && wait_frames_ < 0) wait_frames_ = DrawCasualWait(machine);
  if (kind_ == PlayerKind::Random && !chosen_)
    chosen_ = StopChoice{r, reel_window::kLowestPosition + static_cast<int>(random_() % kStripLength) * kSymbolHeight};
  bool press = wait_frames_ == 0;
  if (kind_ == PlayerKind::Expert) press = ExpertStopsNow(machine, r);
  if (kind_ == PlayerKind::Perfect || kind_ == PlayerKind::Random) press = StopsAtChosenBoundary(machine, r);
  if (wait_frames_ > 0) --wait_frames_;
  ++frames_lit_;
  if (!press) {
    next_reel_ = r;
    return std::nullopt;
  }
  StopPressed();
  return StopInput(r);
}

}  // namespace sim
