// Drawing on canvases: paint box origin and clipping, rectangle copies, rectangles.
#include <gtest/gtest.h>

#include "tests/toolkit/headless_window.h"
#include "toolkit/paint_box.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"

using namespace toolkit;

namespace {

// A 20 x 10 image whose every pixel says where it is: 0x00XXYY.
void FillNumbered(TBitmap& image) {
  // Pixel (14, 3) becomes 0x0E03. The value names one position only while y stays below 256,
  // because a larger y would run into the bits of x.
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) image.Canvas().SetPixel(x, y, static_cast<TColor>((x << 8) | y));
}

TEST(Canvas, PaintBoxDrawsFromItsCornerAndStaysInside) {
  testing_support::HeadlessWindow w;
  TPaintBox* box = w.form().Add<TPaintBox>(30, 40, 10, 8);
  // The form is painted first, so that the background colour read next is one the form has really
  // drawn.
  w.form().PaintArea(w.form().ClientRect());
  const TColor background = w.Pixel(0, 0);
  box->Canvas().Brush.Color = clLime;
  // The rectangle is in the box's own coordinates and overruns it on all four sides. The box
  // covers window columns 30 to 39 and rows 40 to 47, so the checks take its first and last pixel
  // and then neighbours just outside.
  box->Canvas().FillRect({-5, -5, 100, 100});
  EXPECT_EQ(w.Pixel(30, 40), clLime);
  EXPECT_EQ(w.Pixel(39, 47), clLime);
  EXPECT_EQ(w.Pixel(29, 40), background);
  EXPECT_EQ(w.Pixel(40, 47), background);
  EXPECT_EQ(w.Pixel(39, 48), background);
  EXPECT_EQ(w.Pixel(30, 39), background);
}

TEST(Canvas, CopyRectTakesTheSourceRectangle) {
  TBitmap source(PixelStorage::On, 20, 10), dest(PixelStorage::On, 20, 10);
  FillNumbered(source);
  // Source minus destination is (8, -2), so destination (6, 5) takes source (14, 3). Right and
  // bottom edges are exclusive, which leaves column 7 and row 6 at 0.
  dest.Canvas().CopyRect({2, 3, 7, 6}, source.Canvas(), {10, 1, 15, 4});
  EXPECT_EQ(dest.Canvas().Pixel(2, 3), TColor((10 << 8) | 1));
  EXPECT_EQ(dest.Canvas().Pixel(6, 5), TColor((14 << 8) | 3));
  EXPECT_EQ(dest.Canvas().Pixel(7, 5), TColor(0));
  EXPECT_EQ(dest.Canvas().Pixel(6, 6), TColor(0));
}

TEST(Canvas, CopyRectWithinOneImageHandlesOverlappingRows) {
  // Moving a block down by one row and up by one row, as a scrolling reel does.
  for (const int dy : {1, -1}) {
    TBitmap image(PixelStorage::On, 20, 10);
    FillNumbered(image);
    // With dy 1, rows 2 to 7 land on rows 3 to 8: copying from the top down would overwrite row 3
    // before it had been read. With dy -1 the danger is reversed, so no single fixed row order
    // passes both rounds.
    image.Canvas().CopyRect({0, 2 + dy, 20, 8 + dy}, image.Canvas(), {0, 2, 20, 8});
    for (int y = 2; y < 8; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(image.Canvas().Pixel(x, y + dy), TColor((x << 8) | y)) << "dy " << dy << " at " << x << "," << y;
  }
}

TEST(Canvas, CopyRectIsClippedAtTheEdgesKeepingTheSourceAligned) {
  TBitmap source(PixelStorage::On, 20, 10), dest(PixelStorage::On, 8, 8);
  FillNumbered(source);
  // Sticks out left and top of the destination.
  dest.Canvas().CopyRect({-2, -3, 4, 2}, source.Canvas(), {5, 4, 11, 9});
  // Clipping cuts 2 columns and 3 rows off the destination, and the source start must move by the
  // same amount: (5 + 2, 4 + 3) is (7, 7).
  EXPECT_EQ(dest.Canvas().Pixel(0, 0), TColor((7 << 8) | 7));
  EXPECT_EQ(dest.Canvas().Pixel(3, 1), TColor((10 << 8) | 8));
  EXPECT_EQ(dest.Canvas().Pixel(4, 1), TColor(0));
  // A source that sticks out of its image copies only what exists.
  TBitmap dest2(PixelStorage::On, 8, 8);
  // The source image ends at column 19 and row 9, so only 3 x 3 pixels exist from (17, 7) on.
  // Destination (2, 2) gets the last of them, and column 3 and row 3 stay untouched.
  dest2.Canvas().CopyRect({0, 0, 6, 6}, source.Canvas(), {17, 7, 23, 13});
  EXPECT_EQ(dest2.Canvas().Pixel(2, 2), TColor((19 << 8) | 9));
  EXPECT_EQ(dest2.Canvas().Pixel(3, 2), TColor(0));
  EXPECT_EQ(dest2.Canvas().Pixel(2, 3), TColor(0));
}

TEST(Canvas, RectangleIsOutlinedWithThePenAndFilledWithTheBrush) {
  TBitmap image(PixelStorage::On, 20, 20);
  TCanvas& c = image.Canvas();
  c.Brush.Color = clBlack;
  c.Pen.Color = clSilver;
  c.Pen.Width = 1;
  c.Rectangle(2, 3, 12, 10);
  // The right and bottom edges are exclusive here too: the outline's last column is 11 and its
  // last row 9.
  EXPECT_EQ(c.Pixel(2, 3), clSilver);
  EXPECT_EQ(c.Pixel(11, 9), clSilver);
  EXPECT_EQ(c.Pixel(6, 3), clSilver);
  EXPECT_EQ(c.Pixel(3, 4), clBlack);
  EXPECT_EQ(c.Pixel(10, 8), clBlack);
  EXPECT_EQ(c.Pixel(12, 9), TColor(0));
  EXPECT_EQ(c.Pixel(11, 10), TColor(0));
}

TEST(Canvas, RoundRectLeavesItsCornersAndFillsItsMiddle) {
  TBitmap image(PixelStorage::On, 120, 180);
  TCanvas& c = image.Canvas();
  c.Brush.Color = clWhite;
  c.FillRect({0, 0, 120, 180});
  // The reel frame: brush black, a silver pen of width 2, 12 x 12 corners.
  c.Brush.Color = clBlack;
  c.Pen.Color = clSilver;
  c.Pen.Width = 2;
  c.RoundRect(16, 7, 104, 170, 12, 12);
  EXPECT_EQ(c.Pixel(16, 7), clWhite) << "corner outside the arc";
  EXPECT_EQ(c.Pixel(103, 169), clWhite);
  EXPECT_EQ(c.Pixel(60, 7), clSilver) << "top edge";
  EXPECT_EQ(c.Pixel(16, 90), clSilver) << "left edge";
  EXPECT_EQ(c.Pixel(103, 90), clSilver) << "right edge";
  EXPECT_EQ(c.Pixel(60, 90), clBlack) << "inside";
  // The outside checks keep three pixels away from the frame's edge pixels, which leaves room for
  // a pen of width 2 to reach a little past the rectangle.
  EXPECT_EQ(c.Pixel(60, 4), clWhite) << "above";
  EXPECT_EQ(c.Pixel(106, 90), clWhite) << "right of it";
}

TEST(Canvas, PixelLessSurfacesIgnoreDrawing) {
  // The bitmap has a size but no pixel storage. Drawing calls must cope with that, and reading a
  // pixel gives 0 even after a white fill.
  TBitmap image(PixelStorage::Off, 10, 10);
  EXPECT_FALSE(image.Pixels().HasPixels());
  image.Canvas().Brush.Color = clWhite;
  image.Canvas().FillRect({0, 0, 10, 10});
  image.Canvas().RoundRect(0, 0, 10, 10, 12, 12);
  EXPECT_EQ(image.Canvas().Pixel(5, 5), TColor(0));
}

}  // namespace
