/*
 * Copies the BIG and REG worths from the exact any-order figures into a static that concurrent
 * first callers initialize once.
 */
#include "sim/play/held_flag_worth.h"

#include "sim/figures/exact_report.h"

namespace sim {

const HeldFlagWorth& MachineHeldFlagWorth() {
  static const HeldFlagWorth worth = [] {
    const exact::FlagWorth kept = exact::MachineFigures(exact::Way::BestAnyOrder).kept_flag_worth;
    return HeldFlagWorth{kept.big, kept.reg};
  }();
  return worth;
}

}  // namespace sim
