// What the player sees after the window repaints the labels of the data panel: only the labels
// change. Moving Speed while the reels spin leaves the lit stop buttons lit, a REG start keeps
// the JAC look of the reels, and a lever keeps the top panel's blink picture. Moving the focus
// between the scroll bars, or opening and closing the data panel, leaves the machine as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "layout/sheet_layout.h"
#include "layout/window_layout.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

using testing_support::Machine;

namespace {

class Repaint : public ::testing::Test {
 protected:
  Repaint() : f(m.form()) {
    m.app().ProcessMessages();
    f.PaintBox8MouseDown(nullptr, toolkit::TMouseButton::mbLeft, 0, 0, 0);  // the data panel opens
    f.PaintBox8MouseUp(nullptr, toolkit::TMouseButton::mbLeft, 0, 0, 0);
    m.app().ProcessMessages();
  }

  // The lever, once the machine is ready for it.
  void PullLever() {
    ASSERT_TRUE(m.RunUntil([&] { return StateOf(f).SymbolTicks >= 13; }, 100));
    f.PaintBox7MouseDown(f.PaintBox7, toolkit::TMouseButton::mbLeft, 0, 0, 0);
    ASSERT_EQ(f.Label24->Caption, "1") << "the lever was not taken";
  }

  // The sheet row a paint box's pixel came from; -1 when it is not from the sheet.
  int SheetRowAt(TPaintBox* box, int x, int y) {
    int sheet_x = 0, sheet_y = 0;
    if (!testing_support::SheetPosition(box->Canvas().Pixel(x, y), sheet_x, sheet_y)) return -1;
    return sheet_y;
  }
  bool BoxShows(TPaintBox* box, sheet::Picture picture) {
    return SheetRowAt(box, 5, 5) == sheet::BoxOf(picture).top + 5;
  }
  // The symbol pictures: lit ones in sheet rows 0 to 47, dimmed ones in rows 48 to 95.
  bool ReelRowDim(int r, int y) {
    const int row = SheetRowAt(f.ReelBoxes[r], 36, y);
    return row >= 48 && row < 96;
  }
  // Whether the window shows a picture at (x, y), judged by a pixel a little inside it.
  bool WindowShows(int x, int y, sheet::Picture picture) {
    int sheet_x = 0, sheet_y = 0;
    return testing_support::SheetPosition(m.WindowPixel(x + 5, y + 5), sheet_x, sheet_y) &&
           sheet_y == sheet::BoxOf(picture).top + 5;
  }
  // The pixels of the machine itself, left of the data panel.
  std::vector<toolkit::TColor> MachinePixels() {
    std::vector<toolkit::TColor> pixels;
    for (int y = 0; y < layout::kClientHeight; ++y)
      for (int x = 0; x < layout::kClientWidth; ++x) pixels.push_back(m.WindowPixel(x, y));
    return pixels;
  }

  // The looks the paint handler does not draw: the JAC lamps lit, the bet lamp flashing, a stop
  // button lit and a reel dimmed.
  void DrawLooksThePaintHandlerDoesNot() {
    f.Canvas().Draw(layout::kJacLampsX, layout::kJacLampsY, *f.JacLampsStartImage);
    f.Canvas().Draw(layout::kBetLampX, layout::kBetLampY, *f.BetLampFlashImage);
    f.PaintBox5->Canvas().Draw(0, 0, *f.StopButtonLitImage);
    f.DrawReelDim(2);
  }
  void ExpectLooksKept(const std::string& what) {
    EXPECT_TRUE(WindowShows(layout::kJacLampsX, layout::kJacLampsY, sheet::Picture::JacLampsStart))
        << what << ": the JAC lamps went out";
    EXPECT_TRUE(WindowShows(layout::kBetLampX, layout::kBetLampY, sheet::Picture::BetLampFlash))
        << what << ": the bet lamp went back to the background";
    EXPECT_TRUE(BoxShows(f.PaintBox5, sheet::Picture::StopButtonLit)) << what << ": the stop button went dark";
    EXPECT_TRUE(ReelRowDim(2, 80)) << what << ": the dimmed reel was drawn lit";
  }
  void PressKey(toolkit::WORD key) { m.backend().PostKey(key, m.clock().Now()); }

  Machine m;
  TForm1& f;
};

TEST_F(Repaint, MovingSpeedWhileTheReelsSpinLeavesTheLitStopButtonsLit) {
  PullLever();
  ASSERT_TRUE(m.RunUntil([&] { return BoxShows(f.PaintBox4, sheet::Picture::StopButtonLit); }, 500));
  f.ScrollBar1->SetPosition(40);
  f.ScrollBar2->SetPosition(3);
  m.app().ProcessMessages();
  EXPECT_EQ(f.Label1->Caption, "40");
  for (TPaintBox* button : f.StopButtonBoxes)
    EXPECT_TRUE(BoxShows(button, sheet::Picture::StopButtonLit)) << "a stop button went out";
}

TEST_F(Repaint, AREGStartKeepsTheJacLookOfTheReels) {
  ProceduresOf(MachineOf(f)).StartReg();
  ASSERT_EQ(f.Label22->Caption, "1");
  m.app().ProcessMessages();
  for (int r = 0; r < 3; ++r) {
    EXPECT_TRUE(ReelRowDim(r, 10)) << "reel " << r << ": the top row was lit again";
    EXPECT_FALSE(ReelRowDim(r, 80)) << "reel " << r << ": the centre row stays lit";
  }
}

TEST_F(Repaint, ALeverKeepsTheTopPanelsBlinkPicture) {
  // The top panel in the bright half of its blink, as the blink leaves it.
  f.PaintBox9->Canvas().Draw(0, 0, *f.TopPanelFlashImage);
  StateOf(f).PanelBlinkPhase = 0;
  PullLever();
  m.app().ProcessMessages();
  EXPECT_TRUE(BoxShows(f.PaintBox9, sheet::Picture::TopPanelFlash));
}

// The focus moving between the scroll bars, by Tab or by a click,
// repaints the two bars; opening the data panel repaints the panel, closing it nothing.
TEST_F(Repaint, FocusAndTheDataPanelLeaveTheMachineAsItWas) {
  DrawLooksThePaintHandlerDoesNot();
  const std::vector<toolkit::TColor> before = MachinePixels();
  const auto click_on = [&](toolkit::TScrollBar* bar) {
    m.backend().PostClick(bar->Left + bar->Width / 2, bar->Top + bar->Height / 2, m.clock().Now());
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    toolkit::TControl* focused_after;
  };
  const Step steps[] = {
      {"Tab", [&] { PressKey(toolkit::VK_TAB); }, f.ScrollBar2},
      {"a click on the scroll bar without focus", [&] { click_on(f.ScrollBar1); }, f.ScrollBar1},
      {"V closing the data panel", [&] { PressKey('V'); }, f.ScrollBar1},
      {"V opening it again", [&] { PressKey('V'); }, f.ScrollBar1},
  };
  for (const Step& step : steps) {
    step.act();
    m.app().ProcessMessages();
    EXPECT_EQ(f.Focused(), step.focused_after) << step.what;
    ExpectLooksKept(step.what);
    EXPECT_TRUE(MachinePixels() == before) << step.what << ": the machine was repainted";
  }
  EXPECT_EQ(f.ClientWidth(), layout::kOuterWidthWide - toolkit::TForm::kBorderWidth);
}

// Auto mode's label and the data panel changed in one pump are two separate areas: the window
// repaints each, not the box around both, which holds most of the machine. The label, repainted
// at once, is not painted again at the pump.
TEST_F(Repaint, AutoModeAndTheDataPanelInOnePumpRepaintTheLabelAndThePanelAlone) {
  PressKey('V');
  m.app().ProcessMessages();
  ASSERT_EQ(f.ClientWidth(), layout::kClientWidth) << "the data panel did not close";
  DrawLooksThePaintHandlerDoesNot();
  std::vector<toolkit::TColor> before = MachinePixels();
  const std::string caption_before = f.Label56->Caption;
  PressKey('A');
  PressKey('V');
  m.app().ProcessMessages();
  ASSERT_NE(f.Label56->Caption, caption_before) << "auto mode did not change";
  ASSERT_EQ(f.ClientWidth(), layout::kOuterWidthWide - toolkit::TForm::kBorderWidth) << "the panel did not open";
  ExpectLooksKept("A and V in one pump");
  // Outside the label the machine is as it was.
  std::vector<toolkit::TColor> after = MachinePixels();
  for (int y = f.Label56->Top; y < f.Label56->Top + f.Label56->Height; ++y)
    for (int x = f.Label56->Left; x < f.Label56->Left + f.Label56->Width; ++x)
      before[y * layout::kClientWidth + x] = after[y * layout::kClientWidth + x] = 0;
  EXPECT_TRUE(after == before) << "the machine was repainted outside the label";
}

// Uncovering the window still repaints all of it, the paint handler included.
TEST_F(Repaint, AWindowUncoveredIsPaintedWhole) {
  f.PaintBox9->Canvas().Draw(0, 0, *f.TopPanelFlashImage);
  f.Invalidate();
  m.app().ProcessMessages();
  EXPECT_TRUE(BoxShows(f.PaintBox9, sheet::Picture::TopPanel));
}

}  // namespace
