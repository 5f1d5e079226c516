#pragma once
// The perfect player's worth of a held bonus flag, from the exact best play of the machine.
#include "sim/play/perfect_stops.h"

namespace sim {

// What keeping a held flag for a later game is worth to the best player who knows the flags drawn
// and chooses the order of the reels, from the exact solution (sim/figures/exact_solver.h). Worked out once
// a process, on first use (well under a second).
const HeldFlagWorth& MachineHeldFlagWorth();

}  // namespace sim
