#pragma once
// Quiet frames: frames in which the machine does nothing but turn its reels and count its frame
// counters. A host without pictures need not run them one by one: the machine works out how many
// lie ahead, from its timed rules (machine/timed_rules.h), and runs them at once, and ends up
// exactly as the frames would have left it.
#include "machine/machine.h"
#include "machine/machine_state.h"

class QuietStretch {
 public:
  explicit QuietStretch(SlotMachine& machine) : machine_(machine), m_(machine.state_) {}

  // The machine's stretches, one after the other, at most `limit` frames in all, until a frame
  // acts, the limit is reached or auto mode's lever has been pulled (SlotMachine::RunQuietFrames).
  SlotMachine::QuietRun RunQuietFrames(int limit);

  // How many quiet frames lie ahead of a state, at most `limit`; a lamp's blink among them when
  // `blinks_quiet` (a host without pictures).
  static int QuietFramesAhead(const MachineState& m, int limit, bool blinks_quiet);

 private:
  // What ends one stretch: the frame after it acts, a plan may open the next stretch, or auto
  // mode's lever was pulled at its end.
  enum class QuietEnd { BeforeActingFrame, MayGoOn, Lever };
  // `frames` quiet frames, auto mode's press of a stop button in frame `press` (none if the press
  // comes later).
  // `waiting`: the first turning reel whose button is not pressed yet (-1: none); the stretch
  // changes no reel's turning or pressing before the press.
  QuietEnd RunQuietStretch(int frames, int press, int waiting);
  // The lamps' counts as `frames` frames leave them, with the blinks they made.
  void RunLampFrames(int frames);

  // The quiet frames ahead, and the frame in which auto mode presses a stop button among them.
  struct QuietAhead {
    int frames = 0;
    int press = 0;
    int waiting = -1;  // the reel auto mode would press, as in RunQuietStretch
  };
  static QuietAhead Ahead(const MachineState& m, int limit, bool blinks_quiet);

  SlotMachine& machine_;
  MachineState& m_;
};
