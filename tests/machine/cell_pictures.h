#pragma once
// Nine-cell pictures of the reels at rest, written as three rows of letters, and sets of cells.
#include <initializer_list>
#include <string_view>

#include "machine/pay_lines.h"
#include "machine/symbols.h"

namespace cell_pictures {

// One letter a symbol: B SymBig, R SymReg, P SymReplay, S SymSingle, X SymPay15, E SymPay8.
inline int SymbolOf(char c) {
  switch (c) {
    case 'B': return SymBig;
    case 'R': return SymReg;
    case 'P': return SymReplay;
    case 'S': return SymSingle;
    case 'X': return SymPay15;
    case 'E': return SymPay8;
  }
  return -1;
}

// The nine cells from three rows of the window, each written left reel first.
inline rules::Cells Picture(std::string_view top, std::string_view middle, std::string_view bottom) {
  rules::Cells cells{};
  const std::string_view rows[3] = {top, middle, bottom};
  for (int row = 0; row < 3; ++row)
    for (int r = 0; r < 3; ++r) cells[rules::CellIndex(r, row)] = SymbolOf(rows[row][r]);
  return cells;
}

// Nothing on any line, no SymSingle anywhere.
inline rules::Cells NoWin() { return Picture("XEB", "XEB", "XEB"); }
inline rules::Cells BigLine() { return Picture("XEB", "BBB", "XEB"); }
inline rules::Cells RegLine() { return Picture("XEB", "RRR", "XEB"); }
inline rules::Cells ReplayLine() { return Picture("XEB", "PPP", "XEB"); }
inline rules::Cells JacWin() { return Picture("XEB", "PPP", "XEB"); }

inline rules::CellFlags Flags(std::initializer_list<int> cells) {
  rules::CellFlags flags{};
  for (int c : cells) flags[c] = true;
  return flags;
}

}  // namespace cell_pictures
