// The reels' strip pictures, lit and dimmed, and the drawing of a reel's window from them. On a
// window without pixels (a headless backend's) nothing drawn can be seen, so the drawing returns at once.
#include "form/unit1.h"
#include "machine/reel_window.h"

using reel_window::kWindowMargin;
using reel_window::kWindowWidth;
using toolkit::TRect;

namespace {

constexpr int kSym = kSymbolHeight;

// The wrap cells: cell 0 repeats the last strip cell, cells 22 .. 25 repeat the first four, so
// that every window slice of 160 rows lies in one piece inside the image.
void CopyWrapCells(TBitmap& image) {
  toolkit::TCanvas& canvas = image.Canvas();
  const int last_cell = kStripLength * kSym;
  canvas.CopyRect({0, 0, kWindowWidth, kSym}, canvas, {0, last_cell, kWindowWidth, last_cell + kSym});
  canvas.CopyRect({0, last_cell + kSym, kWindowWidth, reel_window::kImageHeight}, canvas,
                  {0, kSym, kWindowWidth, 5 * kSym});
}

// The window slice of a reel image at a position, as the reel box shows it.
constexpr TRect WindowSlice(int position) {
  return {0, position - kWindowMargin, kWindowWidth, position - kWindowMargin + reel_window::kWindowHeight};
}

constexpr TRect kWindowBox{0, 0, kWindowWidth, reel_window::kWindowHeight};

// Symbol row 0 (top), 1 (middle) or 2 (bottom): its rows in the image and in the reel box.
constexpr TRect CellSlice(int position, int row) {
  return {0, position + kSym * row, kWindowWidth, position + kSym * row + kSym};
}
constexpr TRect CellBox(int row) {
  return {0, kWindowMargin + kSym * row, kWindowWidth, kWindowMargin + kSym * row + kSym};
}

}  // namespace

void TForm1::BuildReelImages() {
  for (ReelImages& reel : ReelPictures) {
    reel.Image = std::make_unique<TBitmap>(SurfacePixels(), kWindowWidth, reel_window::kImageHeight);
    reel.DimImage = std::make_unique<TBitmap>(SurfacePixels(), kWindowWidth, reel_window::kImageHeight);
  }
  for (int j = 1; j <= kStripLength; ++j)
    for (int r = 0; r < 3; ++r) {
      const int code = ReelStrips[r][j - 1];
      ReelPictures[r].Image->Canvas().Draw(0, kSym * j, *SymbolImages[code]);
      ReelPictures[r].DimImage->Canvas().Draw(0, kSym * j, *DimSymbolImages[code]);
    }
  for (ReelImages& reel : ReelPictures) {
    CopyWrapCells(*reel.Image);
    CopyWrapCells(*reel.DimImage);
  }
}

void TForm1::DrawReelLit(int r) {
  if (!HasPixels()) return;
  ReelBoxes[r]->Canvas().CopyRect(kWindowBox, ReelPictures[r].Image->Canvas(),
                                  WindowSlice(Machine().Reels[r].Position));
}

void TForm1::DrawReelDim(int r) {
  if (!HasPixels()) return;
  ReelBoxes[r]->Canvas().CopyRect(kWindowBox, ReelPictures[r].DimImage->Canvas(),
                                  WindowSlice(Machine().Reels[r].Position));
}

void TForm1::DrawCellLit(int r, int row) {
  if (!HasPixels()) return;
  ReelBoxes[r]->Canvas().CopyRect(CellBox(row), ReelPictures[r].Image->Canvas(),
                                  CellSlice(Machine().Reels[r].Position, row));
}

void TForm1::DrawCellDim(int r, int row) {
  if (!HasPixels()) return;
  ReelBoxes[r]->Canvas().CopyRect(CellBox(row), ReelPictures[r].DimImage->Canvas(),
                                  CellSlice(Machine().Reels[r].Position, row));
}
