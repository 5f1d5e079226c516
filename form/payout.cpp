// The payout count: medal by medal, each with its picture, its sound and the counters, pumping
// messages between medals.
#include "form/unit1.h"
#include "machine/medals.h"
#include "machine/window_layout.h"

namespace {

constexpr int kPumpsPerMedal = 14;

}  // namespace

void TForm1::PayoutCount() {
  RedrawBigLamps();
  if (machine_.LastPayout > medals::kMaxPayout) machine_.LastPayout = medals::kMaxPayout;
  PaintBox9->Canvas().Draw(0, 0, *TopPanelFlashImage);

  const int medals = machine_.LastPayout;
  machine_.LastPayout = 0;
  int previous_picture = 0;
  for (int i = 1; i <= medals; ++i) {
    // Never the same picture twice in a row; so the first is never picture 0.
    int picture;
    do picture = machine_.RandomInt(4);
    while (picture == previous_picture);
    previous_picture = picture;
    DrawOnWindow(layout::kPayoutMedal.left, layout::kPayoutMedal.top, *PayoutMedalImages[picture]);
    PayoutMedalSound().Play();

    machine_.Credits += 1;
    if (machine_.Credits > medals::kMaxCredits) machine_.Credits = medals::kMaxCredits;
    machine_.BonusNet += 1;
    // The game that lines a bonus up still holds its flag: its medals stay off the history row.
    if (machine_.Bonus.big_active && !machine_.Flags.big) UpdateHistory(kHistoryNet, 0, 0, machine_.BonusNet);
    if (machine_.Bonus.reg_active && !machine_.Flags.reg) UpdateHistory(kHistoryNet, 0, 0, machine_.BonusNet);
    machine_.LastPayout = i;
    DrawPayout();
    DrawCredits();

    Application().PumpAndPause(kPumpsPerMedal, 1);
  }

  machine_.LineFlashOn = true;
  machine_.FlashTicks = 0;
  if (!HasPixels()) return;

  // The top panel at rest, and the medal's place cleared.
  PaintBox9->Canvas().Draw(0, 0, *TopPanelImage);
  toolkit::TCanvas& canvas = Canvas();
  canvas.Brush.Color = toolkit::clBlack;
  canvas.Pen.Color = toolkit::clBlack;
  canvas.Pen.Width = 1;
  canvas.Rectangle(layout::kPayoutMedal.left, layout::kPayoutMedal.top, layout::kPayoutMedal.right,
                   layout::kPayoutMedal.bottom);
}
