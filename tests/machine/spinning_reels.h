#pragma once
// Setting up a game in play by writing the state: the reels spinning as the lever leaves them,
// without the lever's bet, draws and pauses.
#include "machine/machine_state.h"

inline void SetReelsSpinning(MachineState& s) {
  for (ReelState& reel : s.Reels) {
    reel.Stopped = false;
    reel.StopRequested = false;
    reel.StopPlanned = false;
    reel.SlideLeft = 4;
  }
  s.ResultDone = false;
}
