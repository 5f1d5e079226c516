#pragma once
// Where things stand in the main window (client coordinates), shared by the form and the sheet
// generator, which paints the cabinet around them.
#include "layout/sheet_layout.h"

namespace layout {

using sheet::Box;

constexpr int kClientWidth = 320;
constexpr int kClientHeight = 441;
constexpr int kOuterWidthNarrow = 328;
constexpr int kOuterWidthWide = 491;
constexpr int kDataPanelLeft = 332;

constexpr Box ReelBox(int r) { return {24 + 100 * r, 88, 24 + 100 * r + 72, 88 + 160}; }
constexpr Box ReelFrame(int r) { return {16 + 100 * r, 87, 104 + 100 * r, 250}; }
constexpr Box kStopButtons[3] = {{82, 269, 127, 308}, {140, 269, 185, 308}, {197, 269, 242, 308}};
constexpr Box kLever{13, 271, 51, 310};
constexpr Box kDataButton{268, 274, 303, 304};
constexpr Box kTopPanel{4, 4, 314, 40};
constexpr Box kHistoryPanel{332, 136, 474, 340};
constexpr Box kAutoModeLabel{17, 396, 121, 413};

// Spots drawn on the window's own canvas.
constexpr int kJacLampsX = 53, kJacLampsY = 47;
constexpr int kBigLampsX = 262, kBigLampsY = 46;
constexpr int kBetLampX = 262, kBetLampY = 252;
constexpr Box kPayoutMedal{143, 393, 183, 413};
constexpr int kDigitBandTop = 417;
constexpr int kCreditCells[4] = {249, 264, 279, 294};
constexpr int kPayoutCells[2] = {80, 95};
constexpr int kBonusCells[2] = {143, 158};

}  // namespace layout
