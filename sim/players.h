#pragma once
// Players who work the machine by its keys, as people would, at virtual times: a casual player
// who stops the reels at random moments, an expert who aims with the strips in mind, and a
// perfect player who knows the flags drawn at the lever and the machine's every rule, and so
// presses each stop at the moment that makes the game worth the most (sim/perfect_stops.h). The
// casual player has a generator of its own, so the machine's draws are the machine's alone.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "sim/keys.h"
#include "sim/perfect_stops.h"

struct MachineState;

namespace sim {

// auto: the machine's own auto mode, not a player of this file.
enum class PlayerKind { Auto, Casual, Expert, Perfect };

std::optional<PlayerKind> PlayerOfName(const std::string& name);
const char* PlayerName(PlayerKind kind);

class Player {
 public:
  // run_seed: the run's seed; the player's generator is derived from it.
  Player(PlayerKind kind, uint32_t run_seed);

  // Called after every frame with the machine's state as the screen shows it and the clock;
  // returns the key to press now, if any (the caller posts it at the current virtual time).
  std::optional<Key> OnFrame(const MachineState& machine, const FrameClock& clock);

 private:
  void StartGame(const MachineState& machine);
  // Whether a stop pressed now lands reel r where the expert wants it.
  bool ExpertStopsNow(const MachineState& machine, int r) const;
  // Whether a stop pressed now is planned where the perfect player chose; it chooses when the
  // button first may be pressed.
  bool PerfectStopsNow(const MachineState& machine, const FrameClock& clock, int r);

  PlayerKind kind_;
  std::mt19937_64 random_;
  bool in_game_ = false;
  int order_[3] = {0, 1, 2};            // the order in which this game's reels are stopped
  int wait_frames_ = -1;                // frames still to wait before the next stop; -1: not yet lit
  int frames_lit_ = 0;                  // frames the next stop has been allowed, to give up aiming
  std::optional<int> chosen_boundary_;  // the perfect player's choice for the next stop
};

}  // namespace sim
