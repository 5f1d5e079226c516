// The digit counters below the reels: credits, the last payout and the bonus games left.
#include "form/unit1.h"
#include "machine/medals.h"
#include "layout/window_layout.h"
#include "form/digit_cells.h"

using digit_cells::DrawBlanks;
using digit_cells::DrawNumber;
using layout::kDigitBandTop;

// The counters are pictures only: a window without pixels has nothing to draw them on.

void TForm1::DrawCredits() {
  if (!HasPixels()) return;
  DrawNumber(Canvas(), layout::kCreditCells, kDigitBandTop, *DigitStrip2, Machine().Credits);
}

void TForm1::DrawPayout() {
  if (!HasPixels()) return;
  // The empty display uses the first strip's blank; a blank beside a digit the second strip's.
  if (Machine().LastPayout == medals::kPayoutBlank)
    DrawBlanks(Canvas(), layout::kPayoutCells, kDigitBandTop, *DigitStrip1);
  else
    DrawNumber(Canvas(), layout::kPayoutCells, kDigitBandTop, *DigitStrip2, Machine().LastPayout);
}

void TForm1::DrawBonusCounter() {
  if (!HasPixels()) return;
  if (!Machine().Bonus.big_active && !Machine().Bonus.reg_active) {
    DrawBlanks(Canvas(), layout::kBonusCells, kDigitBandTop, *DigitStrip1);
    return;
  }
  // During a JAC series the games left, not the wins left; between series the BIG games left.
  const bool jac_series = Machine().Bonus.jac_wins_left > 0 || Machine().Bonus.jac_games_left > 0;
  DrawNumber(Canvas(), layout::kBonusCells, kDigitBandTop, *DigitStrip1,
             jac_series ? Machine().Bonus.jac_games_left : Machine().Bonus.big_games_left);
}
