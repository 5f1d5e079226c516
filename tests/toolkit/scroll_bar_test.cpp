// The scroll bar: arrows, track, thumb, keys, focus, and when it reports a change.
#include <gtest/gtest.h>

#include "tests/toolkit/headless_window.h"
#include "toolkit/scroll_bar.h"

using namespace toolkit;

namespace {

// The Speed bar of the data panel: 111 x 20, 0 to 99, large step 10, at 2.
struct SpeedBar : testing_support::HeadlessWindow {
  SpeedBar() : HeadlessWindow(491 - 8, 441) {
    bar = form().Add<TScrollBar>(334, 364, 111, 20);
    bar->SetParams(2, 0, 99);
    bar->LargeChange = 10;
    other = form().Add<TScrollBar>(334, 407, 111, 20);
    other->SetParams(7, 0, 10);
    // SetFocus makes this bar the one that receives the keys; the Tab test relies on focus
    // starting here.
    form().SetFocus(bar);
    // Hooked up after SetParams, so the starting position 2 is never recorded. The lambda keeps
    // this, so the fixture must stay where it was built.
    bar->OnChange = [this](TObject*) { changes.push_back(bar->Position()); };
    form().PaintArea(form().ClientRect());
  }
  // x counts from the bar's left edge; 374 is the middle row of a bar 20 high starting at 364.
  void Click(int x) {
    Press(334 + x, 374);
    Release(334 + x, 374);
  }
  TScrollBar* bar;
  TScrollBar* other;
  std::vector<int> changes;
};

// Arrow buttons are as wide as the bar is high: x 0 to 19 and 91 to 110, with the track between
// them.
constexpr int kLeftArrow = 5, kRightArrow = 105, kTrackRight = 80;

TEST(ScrollBar, ArrowsAndTrackStepAndClamp) {
  SpeedBar s;
  s.Click(kRightArrow);
  s.Click(kTrackRight);
  s.Click(kLeftArrow);
  EXPECT_EQ(s.changes, (std::vector<int>{3, 13, 12}));
  // The track left of the thumb pages down, and the range ends at 0 without a change to report.
  const int track_left = s.bar->Height + 1;
  // At 12 the thumb starts near x 26, so x 21 is still track and pages 12 down to 2.
  s.Click(track_left);
  s.Click(kLeftArrow);
  s.Click(kLeftArrow);
  s.Click(kLeftArrow);
  EXPECT_EQ(s.changes, (std::vector<int>{3, 13, 12, 2, 1, 0}));
  // The 99 recorded below comes from this call; the arrow click and the clamped 150 leave the
  // position alone and add nothing.
  s.bar->SetPosition(99);
  s.Click(kRightArrow);
  s.bar->SetPosition(150);
  EXPECT_EQ(s.bar->Position(), 99);
  EXPECT_EQ(s.changes, (std::vector<int>{3, 13, 12, 2, 1, 0, 99}));
}

TEST(ScrollBar, AHeldArrowRepeatsFromPumpingUntilReleased) {
  SpeedBar s;
  s.Press(334 + kRightArrow, 374);
  EXPECT_EQ(s.bar->Position(), 3);
  s.clock().Advance(300);
  s.app().ProcessMessages();
  EXPECT_EQ(s.bar->Position(), 3) << "no repeat before the delay";
  // Repeats happen only when messages are pumped after the clock moves. The bound of 6 asks for
  // three repeats in 800 ms without fixing the exact rate.
  for (int i = 0; i < 5; ++i) {
    s.clock().Advance(100);
    s.app().ProcessMessages();
  }
  const int held = s.bar->Position();
  EXPECT_GE(held, 6);
  s.Release(334 + kRightArrow, 374);
  s.clock().Advance(1000);
  s.app().ProcessMessages();
  EXPECT_EQ(s.bar->Position(), held);
}

TEST(ScrollBar, AHeldTrackPagesUntilTheThumbReachesThePointer) {
  SpeedBar s;
  s.Press(334 + 50, 374);
  // Far more rounds than two pages need, so paging past the pointer would show up.
  for (int i = 0; i < 40; ++i) {
    s.clock().Advance(100);
    s.app().ProcessMessages();
  }
  s.Release(334 + 50, 374);
  // 2, 12, 22: the thumb (20 wide, from x 31) then lies under the pointer and the paging stops.
  EXPECT_EQ(s.changes, (std::vector<int>{12, 22}));
}

TEST(ScrollBar, DraggingTheThumbFollowsThePointer) {
  SpeedBar s;
  s.bar->SetParams(0, 0, 99);
  s.form().PaintArea(s.form().ClientRect());
  s.Press(334 + 25, 374);  // on the thumb, at its left end
  InputEvent move;
  move.type = InputEvent::Type::MouseMove;
  move.x = 334 + 25 + 200;  // far right: clamped
  move.y = 374;
  s.backend().Post(move);
  s.app().ProcessMessages();
  EXPECT_EQ(s.bar->Position(), 99);
  // Back at the grab point the position must be 0 again: the overshoot past the right end leaves
  // no offset.
  move.x = 334 + 25;
  s.backend().Post(move);
  s.app().ProcessMessages();
  EXPECT_EQ(s.bar->Position(), 0);
  s.Release(334 + 25, 374);
}

TEST(ScrollBar, KeysMoveTheFocusedBarAndTabMovesTheFocus) {
  SpeedBar s;
  s.Key(VK_RIGHT);
  s.Key(VK_NEXT);
  s.Key(VK_LEFT);
  s.Key(VK_PRIOR);
  s.Key(VK_END);
  s.Key(VK_HOME);
  EXPECT_EQ(s.changes, (std::vector<int>{3, 13, 12, 2, 99, 0}));
  s.Key(VK_TAB);
  EXPECT_EQ(s.form().Focused(), s.other);
  s.Key(VK_RIGHT);
  EXPECT_EQ(s.other->Position(), 8);
  EXPECT_EQ(s.bar->Position(), 0);
  s.Key(VK_TAB);
  EXPECT_EQ(s.form().Focused(), s.bar);
}

TEST(ScrollBar, KeyPreviewSeesKeysFirstAndCanSwallowThem) {
  SpeedBar s;
  s.form().KeyPreview = true;
  s.form().OnKeyDown = [](TObject*, WORD& key, TShiftState) {
    // The key is passed by reference, so zeroing it keeps the bar from seeing it. Left still
    // passes, taking 2 to 1.
    if (key == VK_RIGHT) key = 0;
  };
  s.Key(VK_RIGHT);
  s.Key(VK_LEFT);
  EXPECT_EQ(s.changes, (std::vector<int>{1}));
}

TEST(ScrollBar, LooksLikeAScrollBar) {
  SpeedBar s;
  const auto at = [&s](int x, int y) { return s.Pixel(334 + x, 364 + y); };
  EXPECT_EQ(at(1, 1), clWhite) << "left arrow button, light edge";
  EXPECT_EQ(at(19, 19), 0x404040u) << "left arrow button, dark edge";
  EXPECT_EQ(at(10, 10), clBlack) << "left arrow glyph";
  EXPECT_EQ(at(100, 10), clBlack) << "right arrow glyph";
  EXPECT_NE(at(60, 10), at(61, 10)) << "checkered track";
  // At position 2 the thumb covers about x 21 to 40, so x 30 is on it and x 60 above is bare
  // track.
  EXPECT_EQ(at(30, 10), clBtnFace) << "thumb face";
}

}  // namespace
