// The two lamp rows above the reels: the BIG's JAC-in lamps and the JAC series' win lamps, lit at
// a start, spent one by one, and the BIG's next lamp blinking through a JAC series.
#include "form/unit1.h"
#include "machine/sheet_layout.h"
#include "machine/window_layout.h"

namespace {

// The BIG's next JAC-in lamp changes every 11 frames of a JAC series.
constexpr int kBigLampTicks = 10;

// Copies the columns from x = left to x = right of a lamp picture onto the lamp row at (x0, y0).
void DrawLampColumns(TForm1& form, int x0, int y0, const TBitmap& image, int left, int right) {
  form.Canvas().CopyRect({x0 + left, y0, x0 + right, y0 + image.Height()}, image.Canvas(),
                         {left, 0, right, image.Height()});
}

}  // namespace

void TForm1::ShowBigLampsStart() { DrawOnWindow(layout::kBigLampsX, layout::kBigLampsY, *BigLampsStartImage); }

void TForm1::ShowJacLampsStart() { DrawOnWindow(layout::kJacLampsX, layout::kJacLampsY, *JacLampsStartImage); }

void TForm1::ShowJacLampsSpent() { DrawOnWindow(layout::kJacLampsX, layout::kJacLampsY, *JacLampsSpentImage); }

void TForm1::ShowBigLampsSpentFrom(int j) {
  DrawLampColumns(*this, layout::kBigLampsX, layout::kBigLampsY, *BigLampsSpentImage, sheet::kBigLampEdges[j],
                  sheet::kBigLampEdges.back());
}

void TForm1::ShowJacLampsSpentFrom(int j) {
  DrawLampColumns(*this, layout::kJacLampsX, layout::kJacLampsY, *JacLampsSpentImage, sheet::kJacLampEdges[j],
                  sheet::kJacLampEdges.back());
}

void TForm1::ShowAllLampsSpent() {
  DrawOnWindow(layout::kBigLampsX, layout::kBigLampsY, *BigLampsSpentImage);
  ShowJacLampsSpent();
}

void TForm1::RedrawBigLamps() {
  ShowBigLampsStart();
  ShowBigLampsSpentFrom(machine_.Bonus.jac_ins_left);
}

void TForm1::BlinkBigLamp() {
  if (!(machine_.Bonus.big_active && machine_.Bonus.jac_wins_left > 0 && machine_.LampTicks > kBigLampTicks)) return;
  const int j = machine_.Bonus.jac_ins_left;
  const int e1 = sheet::kBigLampEdges[j];
  const int e2 = sheet::kBigLampEdges[j + 1];
  if (machine_.BigLampPhase == 0) {
    machine_.BigLampPhase = 1;
    DrawLampColumns(*this, layout::kBigLampsX, layout::kBigLampsY, *BigLampsStartImage, e1, e2);
  } else {
    machine_.BigLampPhase = 0;
    DrawLampColumns(*this, layout::kBigLampsX, layout::kBigLampsY, *BigLampsSpentImage, e1, e2);
  }
  machine_.LampTicks = 0;
}
