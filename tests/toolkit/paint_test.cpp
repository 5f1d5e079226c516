// Repainting: the window's paint handler runs for the part that needs repainting minus what opaque
// controls cover, and not at all when nothing is left; an opaque label repaints itself alone, a
// transparent one repaints the window under it.
#include <gtest/gtest.h>

#include "tests/toolkit/headless_window.h"
#include "toolkit/label.h"
#include "toolkit/region.h"

using namespace toolkit;

namespace {

constexpr TColor kPicture = 0x102030;  // what the paint handler draws: one colour everywhere

class Painting : public testing::Test {
 protected:
  void SetUp() override {
    form().OnPaint = [this](TObject*) {
      ++paints_;
      clips_.push_back(form().Canvas().Clip());
      form().Canvas().Brush.Color = kPicture;
      form().Canvas().FillRect(form().ClientRect());
    };
    // Two opaque labels one above the other with a pixel of window between them, and a
    // transparent label beside them.
    upper_ = Label({10, 10, 60, 28}, false);
    lower_ = Label({10, 29, 60, 47}, false);
    beside_ = Label({80, 10, 140, 28}, true);
    w_.app().ProcessMessages();  // the first paint
    paints_ = 0;
    clips_.clear();
  }
  TLabel* Label(TRect r, bool transparent) {
    TLabel* label = form().Add<TLabel>(r.Left, r.Top, r.Width(), r.Height());
    label->Transparent = transparent;
    label->Color = clBlack;
    label->Font.Color = clWhite;
    return label;
  }
  TForm& form() { return w_.form(); }

  testing_support::HeadlessWindow w_;
  TLabel *upper_ = nullptr, *lower_ = nullptr, *beside_ = nullptr;
  int paints_ = 0;
  std::vector<TRect> clips_;
};

TEST_F(Painting, AreasCoveredByOpaqueLabelsAreNotPaintedByTheWindow) {
  // Two opaque labels changed together: their areas are covered, the pixel between them is not
  // part of what needs repainting.
  upper_->SetCaption("12");
  lower_->SetCaption("345");
  w_.app().ProcessMessages();
  EXPECT_EQ(paints_, 0);
  EXPECT_EQ(w_.Pixel(10, 10), clBlack) << "the label painted itself";

  // Part of the window beside a label: the window paints only the uncovered part.
  form().Invalidate({0, 0, 60, 28});
  w_.app().ProcessMessages();
  ASSERT_EQ(paints_, 1);
  EXPECT_EQ(clips_[0], (TRect{0, 0, 60, 28}));  // the uncovered part's bounds: the L around the label
  EXPECT_EQ(w_.Pixel(10, 10), clBlack) << "the label paints over the window's picture";
  EXPECT_EQ(w_.Pixel(5, 5), kPicture);

  form().Invalidate({10, 10, 60, 20});
  w_.app().ProcessMessages();
  EXPECT_EQ(paints_, 1) << "inside the label alone: no paint handler";
}

TEST_F(Painting, AnOpaqueLabelRepaintsItselfAndATransparentOneTheWindowUnderIt) {
  upper_->Caption = "7";
  upper_->Repaint();
  EXPECT_EQ(paints_, 0);
  beside_->Caption = "AUTO MODE";
  beside_->Repaint();
  ASSERT_EQ(paints_, 1);
  EXPECT_EQ(clips_[0], beside_->BoundsRect());
}

TEST(Region, AddsWithoutOverlapAndSubtractsAPiece) {
  TRegion r({0, 0, 10, 10});
  r.Add({5, 5, 15, 15});
  int area = 0;
  for (const TRect& piece : r.Rects()) area += piece.Width() * piece.Height();
  EXPECT_EQ(area, 175);
  EXPECT_EQ(r.Bounds(), (TRect{0, 0, 15, 15}));
  r.Subtract({0, 0, 15, 15});
  EXPECT_TRUE(r.IsEmpty());
  TRegion ring({0, 0, 10, 10});
  ring.Subtract({2, 2, 8, 8});
  EXPECT_FALSE(ring.Intersects({3, 3, 7, 7}));
  EXPECT_TRUE(ring.Intersects({0, 0, 3, 3}));
  EXPECT_EQ(ring.Bounds(), (TRect{0, 0, 10, 10}));
}

}  // namespace
