// The decisions of an ordinary game's result.
#include "machine/result.h"

#include "machine/bonus.h"

namespace result {

Ordinary EvaluateOrdinary(const rules::Cells& cells, const RoleFlags& flags, bool big_active, bool reg_active) {
  const rules::LineOutcome lines = rules::EvaluateLines(cells);
  Ordinary out;
  out.payout = lines.payout;
  out.win = lines.win;
  out.drawn = lines.drawn;
  out.replay = lines.replay;
  // A bonus already running stays on whatever the lines show; nothing here ends one.
  out.big_active = big_active || (lines.big_line && flags.big);
  out.reg_active = reg_active || (lines.reg_line && flags.reg);
  // Reads the updated big_active, and replaces the lines' payout instead of adding to it.
  if (out.big_active && out.replay) out.payout = bonus::kJacInPayout;
  return out;
}

}  // namespace result
