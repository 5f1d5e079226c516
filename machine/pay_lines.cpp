#include "machine/pay_lines.h"

#include "machine/symbols.h"

namespace rules {

Cells VisibleCells(const std::array<std::array<int, 7>, 3>& reel_window) {
  Cells cells{};
  for (int r = 0; r < 3; ++r)
    for (int row = 0; row < 3; ++row) cells[CellIndex(r, row)] = reel_window[r][2 - row];
  return cells;
}

namespace {

// The cells that show SymSingle, bit i = cell i, in the form of the rules' masks.
uint16_t SingleCells(const Cells& cells) {
  uint16_t mask = 0;
  for (int i = 0; i < 9; ++i)
    if (cells[i] == SymSingle) mask = static_cast<uint16_t>(mask | (1u << i));
  return mask;
}

// Every SymSingle rule needs a SymSingle on the left reel: without one none can hold.
constexpr uint16_t kLeftReelCells = CellMask({CellIndex(0, 0), CellIndex(0, 1), CellIndex(0, 2)});
constexpr bool EveryRuleNeedsTheLeftReel() {
  for (const SingleRule& rule : kSingleRules)
    if ((rule.single & kLeftReelCells) == 0) return false;
  return true;
}
static_assert(EveryRuleNeedsTheLeftReel());

// Looked at first, before the whole window: most results show no SymSingle on the left reel.
bool LeftReelShowsSingle(const Cells& cells) {
  return cells[CellIndex(0, 0)] == SymSingle || cells[CellIndex(0, 1)] == SymSingle ||
         cells[CellIndex(0, 2)] == SymSingle;
}

}  // namespace

LineOutcome EvaluateLines(const Cells& cells) {
  LineOutcome out;
  for (const PayLineCells& line : kPayLines) {
    const int code = cells[line.cells[0]];
    if (cells[line.cells[1]] != code || cells[line.cells[2]] != code) continue;
    out.payout += PayoutTable[code];
    for (int c : line.cells) out.win[c] = out.drawn[c] = true;
    if (code == SymBig) out.big_line = true;
    if (code == SymReg) out.reg_line = true;
    if (code == SymReplay) {
      // A replay pays nothing and discards what the lines before it added.
      out.replay = true;
      out.payout = 0;
    }
  }
  if (!LeftReelShowsSingle(cells)) return out;
  const uint16_t singles = SingleCells(cells);
  for (const SingleRule& rule : kSingleRules) {
    if ((singles & rule.single) != rule.single || (singles & rule.not_single) != 0) continue;
    out.payout += rule.amount;
    for (int i = 0; i < 9; ++i)
      if (rule.single >> i & 1u) out.win[i] = true;
  }
  return out;
}

bool IsJacWin(const Cells& cells) {
  return cells[CellIndex(0, 1)] == SymReplay && cells[CellIndex(1, 1)] == SymReplay &&
         cells[CellIndex(2, 1)] == SymReplay;
}

}  // namespace rules
