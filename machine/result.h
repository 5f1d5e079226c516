#pragma once
// The decisions of an ordinary game's result, on the nine visible cells: what it pays, whether it
// wins a replay, which bonus it starts, and which cells won.
#include "machine/pay_lines.h"
#include "machine/values.h"

namespace result {

struct Ordinary {
  int payout = 0;
  bool replay = false;
  bool big_active = false;  // the BIG runs after this game (started here, or already running)
  bool reg_active = false;
  rules::CellFlags win{};
  rules::CellFlags drawn{};
};

// An ordinary game, or an ordinary game of a BIG. A bonus line starts its bonus only with its flag
// held; without it, it is paid and nothing more. The JAC-in game of a BIG pays a fixed amount,
// whatever the lines added.
Ordinary EvaluateOrdinary(const rules::Cells& cells, const RoleFlags& flags, bool big_active, bool reg_active);

}  // namespace result
