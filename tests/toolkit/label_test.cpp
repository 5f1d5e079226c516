// Labels and text: the fonts the form asks for, and where the text lands.
#include <gtest/gtest.h>

#include "tests/toolkit/headless_window.h"
#include "toolkit/label.h"
#include "toolkit/paint_box.h"
#include "toolkit/text.h"

using namespace toolkit;

namespace {

// When count is 0 the box is inverted and means nothing, so check count before using the box.
struct Ink {
  int count = 0;
  TRect box;  // the bounding box of the inked pixels
};

// Pixels of (nearly) the colour inside area.
Ink InkOf(testing_support::HeadlessWindow& w, const TRect& area, TColor colour) {
  Ink ink;
  // The box starts inside out, with the area's far edges as its near ones, so that the first
  // matching pixel replaces all four sides.
  ink.box = {area.Right, area.Bottom, area.Left, area.Top};
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) {
      const TColor p = w.Pixel(x, y);
      // Each channel may differ by up to 39, which also counts smoothed letter edges close to the
      // full colour. Taking the smaller value from the larger gives the distance in either
      // direction.
      const auto near = [](uint8_t a, uint8_t b) { return (a > b ? a - b : b - a) < 40; };
      if (near(RedOf(p), RedOf(colour)) && near(GreenOf(p), GreenOf(colour)) && near(BlueOf(p), BlueOf(colour))) {
        ++ink.count;
        // Adding 1 keeps the right and bottom edges exclusive: a single pixel at (5, 7) gives {5,
        // 7, 6, 8}, a box of width 1.
        ink.box = {std::min(ink.box.Left, x), std::min(ink.box.Top, y), std::max(ink.box.Right, x + 1),
                   std::max(ink.box.Bottom, y + 1)};
      }
    }
  return ink;
}

TEST(Fonts, TheFormsFontNamesResolveToInstalledFonts) {
  struct Case {
    const char* name;
    bool bold, italic;
    const char* file;
  };
  const Case cases[] = {
      {"Arial", false, false, "LiberationSans-Regular"},
      {"Arial", true, true, "LiberationSans-BoldItalic"},
      {"ＭＳ Ｐゴシック", false, false, "ipagp"},
      {"ＭＳ Ｐゴシック", true, true, "ipagp"},  // no bold face: made up when drawn
  };
  // Only a part of the file name is compared, so the test doesn't depend on the folder the fonts
  // are installed in.
  for (const Case& c : cases)
    EXPECT_NE(ResolveFontFile(c.name, c.bold, c.italic).find(c.file), std::string::npos)
        << c.name << " -> " << ResolveFontFile(c.name, c.bold, c.italic);
}

TEST(Fonts, BoldAndItalicShowEvenWithoutTheirOwnFace) {
  // Label56, "AUTO MODE": ＭＳ Ｐゴシック 16 pixels, bold italic, whose stand-in has one face only.
  for (const char* name : {"ＭＳ Ｐゴシック", "Arial"}) {
    TFont plain;
    plain.Name = name;
    TFont bold_italic = plain;
    bold_italic.Bold = bold_italic.Italic = true;
    // Both fonts share name and height, so only the style can make the text wider. A style that
    // was silently dropped would give equal widths and fail.
    EXPECT_GT(MeasureText("AUTO MODE", bold_italic).width, MeasureText("AUTO MODE", plain).width) << name;
  }
}

TEST(Label, RightAlignedWhiteOnBlackStaysInItsRectangle) {
  // The client area is 483 pixels wide because the label reaches column 471, beyond the default
  // width of 320.
  testing_support::HeadlessWindow w(491 - 8, 441);
  // Label1 of the data panel: "2", white on black, right-aligned, Arial 16.
  TLabel* label = w.form().Add<TLabel>(448, 363, 24, 21);
  label->Caption = "2";
  label->Alignment = TAlignment::taRightJustify;
  label->Color = clBlack;
  label->Font.Color = clWhite;
  w.form().PaintArea(w.form().ClientRect());
  const TRect rect = label->BoundsRect();
  const Ink white = InkOf(w, rect, clWhite);
  EXPECT_GT(white.count, 8);
  EXPECT_GE(white.box.Right, rect.Right - 2) << "right-aligned";
  // The label spans 448 to 472, so the ink has to start right of column 460 and, by the check
  // before, end at 470 or later.
  EXPECT_GT(white.box.Left, rect.Left + rect.Width() / 2) << "one digit at the right";
  EXPECT_GE(white.box.Height(), 9) << "a 16-pixel font";
  EXPECT_EQ(w.Pixel(rect.Left, rect.Top), clBlack);
  // Nothing outside the label.
  const TRect around{rect.Left - 6, rect.Top - 6, rect.Right + 6, rect.Bottom + 6};
  // Looks at a margin of 6 pixels on each side, which still lies inside the window, to catch text
  // or background spilling out of the label.
  for (int y = around.Top; y < around.Bottom; ++y)
    for (int x = around.Left; x < around.Right; ++x) {
      if (!rect.Contains(x, y)) {
        ASSERT_EQ(w.Pixel(x, y), w.form().Color) << x << "," << y;
      }
    }
}

TEST(Label, AlignmentPlacesTheText) {
  testing_support::HeadlessWindow w;
  const TAlignment alignments[] = {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify};
  for (int i = 0; i < 3; ++i) {
    // The labels sit at y 10, 40 and 70 and are 20 high, so the three search areas below each hold
    // exactly one label.
    TLabel* label = w.form().Add<TLabel>(10, 10 + 30 * i, 200, 20);
    label->Caption = "Speed";
    label->Alignment = alignments[i];
    label->Transparent = true;
    label->Font.Color = clYellow;
  }
  w.form().PaintArea(w.form().ClientRect());
  const Ink left = InkOf(w, {10, 10, 210, 30}, clYellow);
  const Ink centre = InkOf(w, {10, 40, 210, 60}, clYellow);
  const Ink right = InkOf(w, {10, 70, 210, 90}, clYellow);
  ASSERT_GT(left.count, 0);
  EXPECT_LE(left.box.Left, 12);
  // The label runs from 10 to 210, so its middle is 110. The tolerance allows for rounding and for
  // uneven space around the letters.
  EXPECT_NEAR((centre.box.Left + centre.box.Right) / 2, 110, 3);
  EXPECT_GE(right.box.Right, 207);
  // Equal widths show that alignment only moves the word and that neither end has been cut off.
  EXPECT_EQ(left.box.Width(), right.box.Width());
  // Transparent: the form's colour shows between the letters.
  EXPECT_EQ(w.Pixel(150, 12), w.form().Color);
}

TEST(Label, SetCaptionRepaintsAtTheNextPumping) {
  testing_support::HeadlessWindow w;
  TLabel* label = w.form().Add<TLabel>(20, 20, 60, 20);
  label->Color = clBlack;
  label->Font.Color = clLime;
  w.form().PaintArea(w.form().ClientRect());
  EXPECT_EQ(InkOf(w, label->BoundsRect(), clLime).count, 0);
  label->SetCaption("123");
  // SetCaption alone draws nothing: the new text appears only once ProcessMessages has run.
  EXPECT_EQ(InkOf(w, label->BoundsRect(), clLime).count, 0);
  w.app().ProcessMessages();
  EXPECT_GT(InkOf(w, label->BoundsRect(), clLime).count, 10);
}

TEST(Label, ANeighboursRepaintLeavesAnOverlappingTransparentLabelAsItWas) {
  // Label23 ("TotalGames", transparent) reaches under Label24, whose caption changes every game.
  testing_support::HeadlessWindow w(491 - 8, 441);
  // This label covers columns 336 to 440 and the next one starts at 430, so they share 11 columns.
  // Repainting the value therefore touches an area that the transparent caption also belongs to.
  TLabel* caption = w.form().Add<TLabel>(336, 112, 105, 17);
  caption->Caption = "TotalGames";
  caption->Transparent = true;
  caption->Font.Color = clYellow;
  TLabel* value = w.form().Add<TLabel>(430, 113, 40, 18);
  value->Alignment = TAlignment::taRightJustify;
  value->Color = clBlack;
  value->Font.Color = clYellow;
  w.form().PaintArea(w.form().ClientRect());
  // A copy is needed, since the window's surface is drawn on again in the loop below.
  const std::vector<uint32_t> before = w.form().WindowSurface().Pixels();
  for (int game = 1; game <= 3; ++game) {
    value->SetCaption(std::to_string(game));
    w.app().ProcessMessages();
  }
  // Outside the repainted label nothing changed: the caption's letters were not blended again.
  const Surface& after = w.form().WindowSurface();
  for (int y = 100; y < 140; ++y) {
    for (int x = 330; x < 483; ++x) {
      if (value->BoundsRect().Contains(x, y)) continue;
      // The saved pixels are stored row by row, hence y times the width plus x. Smoothed letter
      // edges would change if they were blended a second time over themselves, so exact equality
      // is required.
      ASSERT_EQ(after.Pixel(x, y), before[y * after.Width() + x]) << x << "," << y;
    }
  }
}

TEST(Text, JapaneseTextIsDrawnAndWrapped) {
  TFont font;
  font.Name = "ＭＳ Ｐゴシック";
  font.Height = 14;
  const std::string message =
      "クレジットがなくなりました。ゲームオーバーです。もう一度遊ぶにはゲームを起動し直してください。";
  EXPECT_GT(MeasureText("メモリーが足りません", font).width, 100);
  const std::vector<std::string> lines = WrapText(message, font, 200);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(MeasureText(line, font).width, 200) << line;
    joined += line;
  }
  // The message has no spaces, so lines must break between characters. Joining them has to give
  // back the same bytes: nothing lost, repeated or split wrongly.
  EXPECT_EQ(joined, message);
  const std::vector<std::string> words = WrapText("GAME OVER after a long run of games\nbye", font, 80);
  for (const std::string& line : words) {
    EXPECT_LE(MeasureText(line, font).width, 80) << line;
    // Unlike the text above, this one breaks at spaces, and the space at a break belongs to
    // neither line.
    EXPECT_FALSE(line.starts_with(" ") || line.ends_with(" ")) << "[" << line << "]";
  }
  // The newline forces a break of its own, so the last word stands alone even if it would have
  // fitted on the line before.
  EXPECT_EQ(words.back(), "bye");
}

TEST(Text, DrawingWithoutPixelsDoesNothing) {
  Surface surface(40, 20, PixelStorage::Off);
  TCanvas canvas(&surface, 0, 0, surface.Bounds());
  TFont font;
  DrawText(canvas, surface.Bounds(), "2", font, TAlignment::taLeftJustify);
  // Drawing text must not create the pixel storage that the surface was made without.
  EXPECT_FALSE(surface.HasPixels());
}

}  // namespace
