// The two lamp rows above the reels: the BIG's JAC-in lamps and the JAC series' win lamps, lit at
// a start, spent one by one, and the BIG's next lamp blinking through a JAC series.
#include "form/unit1.h"
#include "machine/sheet_layout.h"
#include "machine/window_layout.h"

// Copies the columns from x = left to x = right of a lamp picture onto the lamp row at (x0, y0).
void TForm1::DrawLampColumns(int x0, int y0, const TBitmap& image, int left, int right) {
  Canvas().CopyRect({x0 + left, y0, x0 + right, y0 + image.Height()}, image.Canvas(), {left, 0, right, image.Height()});
}

void TForm1::ShowBigLampsStart() { DrawOnWindow(layout::kBigLampsX, layout::kBigLampsY, *BigLampsStartImage); }

void TForm1::ShowJacLampsStart() { DrawOnWindow(layout::kJacLampsX, layout::kJacLampsY, *JacLampsStartImage); }

void TForm1::ShowJacLampsSpent() { DrawOnWindow(layout::kJacLampsX, layout::kJacLampsY, *JacLampsSpentImage); }

void TForm1::ShowBigLampsSpentFrom(int j) {
  DrawLampColumns(layout::kBigLampsX, layout::kBigLampsY, *BigLampsSpentImage, sheet::kBigLampEdges[j],
                  sheet::kBigLampEdges.back());
}

void TForm1::ShowJacLampsSpentFrom(int j) {
  DrawLampColumns(layout::kJacLampsX, layout::kJacLampsY, *JacLampsSpentImage, sheet::kJacLampEdges[j],
                  sheet::kJacLampEdges.back());
}

void TForm1::ShowAllLampsSpent() {
  DrawOnWindow(layout::kBigLampsX, layout::kBigLampsY, *BigLampsSpentImage);
  ShowJacLampsSpent();
}

void TForm1::ShowBigLamp(int j, bool lit) {
  DrawLampColumns(layout::kBigLampsX, layout::kBigLampsY, lit ? *BigLampsStartImage : *BigLampsSpentImage,
                  sheet::kBigLampEdges[j], sheet::kBigLampEdges[j + 1]);
}
