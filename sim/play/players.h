#pragma once
// Players who work the machine by its keys, as people would, at virtual times: a casual player
// who stops the reels at random moments, a random player who stops them left to right each at a
// symbol boundary drawn evenly from the 21 of its strip (the "without aiming" of slot analysts),
// an expert who aims with the strips in mind, and a perfect player who knows the flags drawn at
// the lever and the machine's every rule, and so chooses the order of the reels and presses each
// stop at the moment that makes the game worth the most (sim/play/perfect_stops.h). The casual and
// random players have a generator of their own, so the machine's draws are the machine's alone.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "machine/input.h"
#include "sim/play/perfect_stops.h"

struct MachineState;

namespace sim {

// auto: the machine's own auto mode, not a player of this file.
enum class PlayerKind { Auto, Casual, Expert, Perfect, Random };
// Every player, in the order in which --player all shows them.
inline constexpr PlayerKind kEveryPlayer[] = {PlayerKind::Auto, PlayerKind::Casual, PlayerKind::Random,
                                              PlayerKind::Expert, PlayerKind::Perfect};

std::optional<PlayerKind> PlayerOfName(const std::string& name);
const char* PlayerName(PlayerKind kind);

class Player {
 public:
  // run_seed: the run's seed; the player's generator is derived from it. held: what the perfect
  // player takes a bonus flag still held at a game's end to be worth; absent, the exact best
  // play's (MachineHeldFlagWorth).
  Player(PlayerKind kind, uint32_t run_seed, const std::optional<HeldFlagWorth>& held = std::nullopt);

  // Called after every frame with the machine's state as the screen shows it and the clock;
  // returns the input to give now, if any (the caller posts it at the current virtual time).
  std::optional<Input> OnFrame(const MachineState& machine, const FrameClock& clock);

  // The player's plan after a look: its next input, given at the start of the frame after
  // `frames` more frames (0: now, at this look), when it knows it; else no input, and it looks
  // again after at most `frames` frames. The looks between give nothing, whatever those frames do.
  // After an input the player looks again as soon as the machine has taken it, before the frame,
  // unless it knows already what that look would plan: then no input and `then_frames` frames.
  struct NextInput {
    std::optional<Input> input;
    int frames = 0;
    int then_frames = -1;  // -1: look again
  };
  // A look as OnFrame's, that plans ahead.
  NextInput Look(const MachineState& machine, const FrameClock& clock);

 private:
  void StartGame(const MachineState& machine);
  // Whether a stop pressed now lands reel r where the expert wants it.
  bool ExpertStopsNow(const MachineState& machine, int r) const;
  // The reel the perfect player stops next; it chooses the reel and the moment when a button
  // first may be pressed.
  int PerfectReel(const MachineState& machine, const FrameClock& clock);
  // Whether a stop pressed now is planned where the perfect or random player chose.
  bool StopsAtChosenBoundary(const MachineState& machine, int r) const;
  // Whether a stop of reel r pressed at a look that sees it at `position`, lit for `frames_lit`
  // frames, is the one the player makes.
  bool StopsAt(const MachineState& machine, int r, int position, int frames_lit) const;
  // The frames after which the look that presses comes, once the buttons are lit and reel r is next.
  int FramesUntilStop(const MachineState& machine, int r) const;
  // The plan after a look that gave nothing.
  NextInput PlanAhead(const MachineState& machine);
  // A casual player's press does not depend on where the reels stand: once it knows the frame of
  // the look that first finds the buttons taking presses, it plans its next press (or, every reel
  // pressed, the next lever) at once.
  NextInput PlanCasualInput(const MachineState& machine, int frames_until_lit);
  // The frames a casual player waits, once the buttons are lit, before it presses.
  int DrawCasualWait(const MachineState& machine);
  // The player's count of a stop as the look that presses it leaves it.
  void StopPressed();

  PlayerKind kind_;
  HeldFlagWorth held_;
  std::mt19937_64 random_;
  bool in_game_ = false;
  int order_[3] = {0, 1, 2};          // the order in which this game's reels are stopped
  int wait_frames_ = -1;              // frames still to wait before the next stop; -1: not yet lit
  int frames_lit_ = 0;                // frames the next stop has been allowed, to give up aiming
  std::optional<StopChoice> chosen_;  // the perfect or random player's choice for the next stop
  int next_reel_ = -1;                // the reel whose stop is awaited, once the buttons are lit
  bool looked_for_plan_ = false;      // the last look planned the next for a pressed reel's plan
};

}  // namespace sim
