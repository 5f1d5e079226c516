#pragma once
// The pay lines and the SymSingle rules, on the nine visible cells alone: what an ordinary game's
// cells are worth, which cells won, and which bonus or replay they line up. The evaluation
// applies the outcome to the machine's state (machine/evaluation.cpp).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace rules {

// Cell index 3 * reel + row, row 0 top, 1 middle, 2 bottom.
using Cells = std::array<int, 9>;
using CellFlags = std::array<bool, 9>;

constexpr int CellIndex(int reel, int row) { return 3 * reel + row; }

// The nine visible cells of a reel window (ReelWindow[r][0] bottom, [1] middle, [2] top).
Cells VisibleCells(const std::array<std::array<int, 7>, 3>& reel_window);

// Medals for three equal symbols on a line, by symbol code (code 6 is borne by no symbol).
inline constexpr std::array<int, 7> PayoutTable{15, 15, 0, 0, 15, 8, 8};

enum class PayLine { LineBottom, LineDiagUp, LineCenter, LineDiagDown, LineTop };

struct PayLineCells {
  PayLine line;
  std::array<int, 3> cells;  // reel 0, reel 1, reel 2
};

// In the order in which they are checked.
inline constexpr std::array<PayLineCells, 5> kPayLines{{
    {PayLine::LineBottom, {2, 5, 8}},
    {PayLine::LineDiagUp, {2, 4, 6}},
    {PayLine::LineCenter, {1, 4, 7}},
    {PayLine::LineDiagDown, {0, 4, 8}},
    {PayLine::LineTop, {0, 3, 6}},
}};

// A SymSingle rule holds when every cell of `single` shows SymSingle and no cell of `not_single`
// does; it then pays `amount` and marks the cells of `single` as winning.
struct SingleRule {
  std::string_view name;
  uint16_t single;  // bit i = cell i
  uint16_t not_single;
  int amount;
};

constexpr uint16_t CellMask(std::initializer_list<int> cells) {
  uint16_t mask = 0;
  for (int c : cells) mask = static_cast<uint16_t>(mask | (1u << c));
  return mask;
}

// In the order in which they are applied; they are independent of one another.
inline constexpr std::array<SingleRule, 13> kSingleRules{{
    {"A1", CellMask({2, 5, 8}), 0, 8},
    {"A2", CellMask({2, 4, 6}), 0, 8},
    {"A3", CellMask({1, 4, 7}), 0, 6},
    {"A4", CellMask({0, 4, 8}), 0, 8},
    {"A5", CellMask({0, 3, 6}), 0, 8},
    {"B1", CellMask({2, 5}), CellMask({8}), 6},
    {"B2", CellMask({2, 4}), CellMask({6}), 6},
    {"B3", CellMask({1, 4}), CellMask({7}), 4},
    {"B4", CellMask({0, 4}), CellMask({8}), 6},
    {"B5", CellMask({0, 3}), CellMask({6}), 6},
    {"C1", CellMask({2}), CellMask({5, 4}), 4},
    {"C2", CellMask({1}), CellMask({4}), 2},
    {"C3", CellMask({0}), CellMask({4, 3}), 4},
}};

struct LineOutcome {
  int payout = 0;         // the running total, after a replay line's reset
  bool replay = false;    // three SymReplay on a line
  bool big_line = false;  // three SymBig on a line
  bool reg_line = false;  // three SymReg on a line
  CellFlags win{};        // the cells of winning lines and of SymSingle rules
  CellFlags drawn{};      // the cells of winning lines only: they show lit when the blink starts
};

// The line checks and the SymSingle rules of an ordinary game.
LineOutcome EvaluateLines(const Cells& cells);

// A JAC game wins only with SymReplay in all three middle cells.
bool IsJacWin(const Cells& cells);

}  // namespace rules
