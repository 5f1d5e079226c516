#pragma once
// The six symbols and the three reel strips.
#include <array>

enum Symbol : int {
  SymBig = 0,     // three in a line start the BIG bonus
  SymReg = 1,     // three in a line start the REG bonus
  SymReplay = 2,  // replay; JAC-in during BIG; the 15-medal win of JAC games
  SymSingle = 3,  // pays when it shows on the left reel
  SymPay15 = 4,   // three in a line pay 15
  SymPay8 = 5,    // three in a line pay 8
};

constexpr int kStripLength = 21;
constexpr int kSymbolHeight = 48;

// ReelStrips[r][i]: the symbol at strip index i of reel r (0 left, 1 centre, 2 right).
inline constexpr std::array<std::array<int, kStripLength>, 3> ReelStrips{{
    {0, 3, 1, 5, 2, 4, 0, 5, 2, 5, 2, 4, 1, 3, 0, 5, 2, 1, 5, 2, 5},
    {0, 4, 2, 5, 3, 4, 2, 5, 3, 0, 2, 5, 3, 1, 2, 5, 3, 4, 2, 5, 3},
    {0, 3, 5, 4, 2, 3, 5, 4, 2, 3, 5, 1, 2, 3, 5, 4, 2, 3, 5, 4, 2},
}};

constexpr bool IsBonusSymbol(int code) { return code == SymBig || code == SymReg; }
