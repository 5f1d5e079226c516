// The symbols around each reel's window, read from the reels' positions.
#include "reels/reel_window.h"

#include "app/unit1.h"

void TForm1::RefreshReelWindow() {
  for (int r = 0; r < 3; ++r) ReelWindow[r] = reel_window::WindowAt(r, Reels[r].Position);
}
