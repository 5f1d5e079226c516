#pragma once
// The perfect player's look ahead. With the flags drawn at the lever known, it tries every order
// of the reels still turning and every press moment of each, one turn of the reel from the
// moment its button may be pressed, through the machine's own stop control on copies of its
// generator, and keeps the presses that make the game worth the most. The machine is
// deterministic: the generator draws only at the 10 ms lottery timer and at the stop plans, so
// its state at every plan follows from the clock. So the look ahead sees the generator's future
// draws, which a player at the machine does not.
#include <cstdint>

#include "machine/pay_lines.h"
#include "machine/values.h"

struct MachineState;

namespace sim {

// What a bonus flag still held at the end of a game is worth, in medals, as the player weighs it
// against what the game pays now, a bonus lined up in the game counting only its line-up's medals.
// The perfect player takes it from the exact best play (sim/play/held_flag_worth.h): what the flag held
// is worth later less what its bonus just started is worth.
struct HeldFlagWorth {
  double big = 0;
  double reg = 0;
  friend bool operator==(const HeldFlagWorth&, const HeldFlagWorth&) = default;
};

// What a player sees of the clock after a frame: the time, and when the lottery timer last drew.
struct FrameClock {
  uint32_t now = 0;
  uint32_t last_timer_tick = 0;
};

// The game the reels turn for, as its outcome is judged.
struct GameAtStake {
  RoleFlags flags;
  bool jac = false;         // a JAC game
  bool big_active = false;  // an ordinary game of a BIG
  bool reg_active = false;
};

GameAtStake GameOf(const MachineState& machine);

// What a game ending with these cells is worth to the player, in medals: what it pays (at most
// 15); a replay, the bet of the next game it saves; a JAC-in, about what its JAC series pays; and
// a bonus flag still held, its worth by `held`.
double GameWorth(const rules::Cells& cells, const GameAtStake& game, const HeldFlagWorth& held);

struct StopChoice {
  int reel = -1;
  int boundary = 0;  // the Position at which the reel's stop is to be planned
  double worth = 0;  // the game's worth with the best order and presses of the reels still turning
};

// machine: the state after a frame at whose end a stop may be pressed (its button lit, no reel
// sliding, a reel still turning).
StopChoice BestNextStop(const MachineState& machine, const FrameClock& clock, const HeldFlagWorth& held);

}  // namespace sim
