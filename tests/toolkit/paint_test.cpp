// Repainting: the window's paint handler runs for the part that needs repainting minus what opaque
// controls cover, and not at all when nothing is left; an opaque label repaints itself alone, a
// transparent one repaints the window under it. Moving the focus repaints the two controls it
// moves between; a wider window paints the strip it uncovers, a narrower one nothing.
#include <gtest/gtest.h>

#include "tests/toolkit/headless_window.h"
#include "toolkit/label.h"
#include "toolkit/paint_box.h"
#include "toolkit/region.h"
#include "toolkit/scroll_bar.h"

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

// What the program drew on the window since the last paint, between two areas that need
// repainting, stays: each area is painted on its own, not the box around both.
TEST_F(Painting, TwoSeparateAreasArePaintedEachOnItsOwn) {
  constexpr TColor kLamp = 0xFFCC00;
  form().Canvas().Brush.Color = kLamp;
  form().Canvas().FillRect({150, 150, 170, 170});
  const TRect areas[] = {{0, 100, 20, 120}, {290, 300, 320, 320}};
  for (const TRect& area : areas) form().Invalidate(area);
  w_.app().ProcessMessages();
  ASSERT_EQ(paints_, 2);
  EXPECT_EQ(clips_[0], areas[0]);
  EXPECT_EQ(clips_[1], areas[1]);
  EXPECT_EQ(w_.Pixel(160, 160), kLamp) << "painted over between the two areas";
  EXPECT_EQ(w_.Pixel(5, 105), kPicture);
  EXPECT_EQ(w_.Pixel(300, 310), kPicture);
}

// A label whose new caption is painted at once is not painted again at the next pumping: the
// window under it would cover what was drawn there meanwhile.
TEST_F(Painting, ALabelRepaintedAtOnceIsNotPaintedAgainAtTheNextPumping) {
  for (TLabel* label : {upper_, beside_}) {
    paints_ = 0;
    label->SetCaption(label->Caption + "AUTO");
    label->Repaint();
    const int at_once = paints_;
    constexpr TColor kDrawnSince = 0x00FF00;
    form().Canvas().Brush.Color = kDrawnSince;
    const TRect spot{label->Left, label->Top, label->Left + 2, label->Top + 2};
    form().Canvas().FillRect(spot);
    w_.app().ProcessMessages();
    EXPECT_EQ(paints_, at_once) << (label->Transparent ? "transparent" : "opaque");
    EXPECT_EQ(w_.Pixel(spot.Left, spot.Top), kDrawnSince) << (label->Transparent ? "transparent" : "opaque");
  }
}

TEST_F(Painting, MovingTheFocusRepaintsTheTwoScrollBarsAlone) {
  // Two bars at 0 of 0..10: the thumb starts right of the left arrow, and the dotted focus mark
  // starts 3 pixels inside it.
  TScrollBar* first = form().Add<TScrollBar>(10, 100, 111, 20);
  TScrollBar* second = form().Add<TScrollBar>(10, 140, 111, 20);
  for (TScrollBar* bar : {first, second}) bar->SetParams(0, 0, 10);
  form().SetFocus(first);
  w_.app().ProcessMessages();
  paints_ = 0;
  const auto focus_marked = [this](const TScrollBar* bar) {
    return w_.Pixel(bar->Left + bar->Height + 3, bar->Top + 3) == clBlack;
  };
  ASSERT_TRUE(focus_marked(first));

  w_.Key(VK_TAB);
  EXPECT_EQ(form().Focused(), second);
  EXPECT_FALSE(focus_marked(first));
  EXPECT_TRUE(focus_marked(second));
  w_.Press(first->Left + 30, first->Top + 10);  // on the thumb: the position stays
  w_.Release(first->Left + 30, first->Top + 10);
  EXPECT_EQ(form().Focused(), first);
  EXPECT_TRUE(focus_marked(first));
  EXPECT_FALSE(focus_marked(second));
  EXPECT_EQ(paints_, 0) << "the window's picture was painted again";
}

TEST_F(Painting, AWiderWindowPaintsTheStripItUncoversAndANarrowerOneNothing) {
  // The paint handler also draws through a paint box; what the box shows now is not its picture.
  TPaintBox* box = form().Add<TPaintBox>(200, 100, 40, 40);
  const auto painted = form().OnPaint;
  form().OnPaint = [&](TObject* sender) {
    painted(sender);
    box->Canvas().Brush.Color = kPicture;
    box->Canvas().FillRect({0, 0, 40, 40});
  };
  constexpr TColor kLit = 0xFFCC00;
  box->Canvas().Brush.Color = kLit;
  box->Canvas().FillRect({0, 0, 40, 40});

  form().SetWidth(483 + TForm::kBorderWidth);
  w_.app().ProcessMessages();
  ASSERT_EQ(paints_, 1);
  EXPECT_EQ(clips_[0], (TRect{320, 0, 483, 441}));
  EXPECT_EQ(w_.Pixel(400, 5), kPicture);
  EXPECT_EQ(w_.Pixel(210, 110), kLit) << "the paint box was painted outside the uncovered strip";

  form().SetWidth(320 + TForm::kBorderWidth);
  w_.app().ProcessMessages();
  EXPECT_EQ(paints_, 1) << "a narrower window uncovers nothing";
  EXPECT_EQ(w_.Pixel(210, 110), kLit);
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
