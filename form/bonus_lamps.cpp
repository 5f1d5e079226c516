// The two lamp rows above the reels: the BIG's JAC-in lamps and the JAC series' win lamps, lit at
// a start, spent one by one, and the BIG's next lamp blinking through a JAC series.
#include "form/unit1.h"
#include "layout/sheet_layout.h"
#include "layout/window_layout.h"

// Copies the columns from x = left to x = right of a lamp picture onto the lamp row at (x0, y0).
void TForm1::DrawLampColumns(int x0, int y0, const TBitmap& image, int left, int right) {
  Canvas().CopyRect({x0 + left, y0, x0 + right, y0 + image.Height()}, image.Canvas(), {left, 0, right, image.Height()});
}

void TForm1::ShowLamps(LampRow row, int first, int last, bool lit) {
  if (row == LampRow::Big)
    DrawLampColumns(layout::kBigLampsX, layout::kBigLampsY, lit ? *BigLampsStartImage : *BigLampsSpentImage,
                    sheet::kBigLampEdges[first], sheet::kBigLampEdges[last]);
  else
    DrawLampColumns(layout::kJacLampsX, layout::kJacLampsY, lit ? *JacLampsStartImage : *JacLampsSpentImage,
                    sheet::kJacLampEdges[first], sheet::kJacLampEdges[last]);
}
