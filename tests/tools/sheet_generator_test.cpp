// The generated asset sheet: its format, that every picture keeps to its rectangle, and that the
// pictures the game switches between really differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "layout/sheet_layout.h"
#include "layout/window_layout.h"
#include "toolkit/bitmap.h"
#include "tests/support/generated_assets.h"
#include "tools/sheet/filler.h"

using sheet::Box;
using sheet::Picture;
using toolkit::TBitmap;
using toolkit::TColor;

namespace {

// The three weights add up to 1, so a grey whose channels are all v has luminance v. The limits in
// the tests below (20, 30, 60) are therefore on the same scale as a colour channel.
double Luminance(TColor c) {
  return 0.299 * toolkit::RedOf(c) + 0.587 * toolkit::GreenOf(c) + 0.114 * toolkit::BlueOf(c);
}

// The box's right and bottom edges are exclusive, so the pixel count is exactly width times
// height. The box must not be empty: a zero area divides 0 by 0, and the resulting NaN fails every
// comparison the tests make.
double MeanLuminance(const TBitmap& b, const Box& box) {
  double sum = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) sum += Luminance(b.Pixels().Pixel(x, y));
  return sum / (box.Width() * box.Height());
}

// The share of pixels that differ between two equally sized regions of the sheet.
double ShareDiffering(const TBitmap& b, const Box& a, const Box& other) {
  // Only the size of a drives the loops, so other must be at least as large or the comparison runs
  // into its neighbours. Each comparison adds 1 for a differing pixel and 0 for an equal one,
  // whatever the size of the colour difference.
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      differing += b.Pixels().Pixel(a.left + x, a.top + y) != b.Pixels().Pixel(other.left + x, other.top + y);
  // The cast comes before the division; dividing two ints would turn each share below 1 into 0.
  return static_cast<double>(differing) / (a.Width() * a.Height());
}

// The columns left to right of a picture's box.
Box Within(const Box& outer, int left, int right) {
  // Here left and right are offsets from the outer box's left edge, not sheet coordinates. With an
  // outer box starting at 100, offsets 20 and 50 give columns 120 to 149 at full height.
  return {outer.left + left, outer.top, outer.left + right, outer.bottom};
}

struct NamedBox {
  std::string name;
  Box box;
};

// The names serve as file names too: the rectangle test opens name + ".bmp" in the directory
// gen-sheet fills, so the spelling, brackets included, must match what the generator writes.
std::vector<NamedBox> EveryPicture() {
  std::vector<NamedBox> all;
  for (const sheet::Entry& e : sheet::kPictures) all.push_back({std::string(e.name), e.box});
  for (int k = 0; k < sheet::kSymbolCount; ++k) {
    all.push_back({"SymbolImages[" + std::to_string(k) + "]", sheet::SymbolBox(k)});
    all.push_back({"DimSymbolImages[" + std::to_string(k) + "]", sheet::DimSymbolBox(k)});
  }
  return all;
}

bool InsideAny(const std::vector<NamedBox>& boxes, int x, int y) {
  for (const NamedBox& b : boxes)
    if (x >= b.box.left && x < b.box.right && y >= b.box.top && y < b.box.bottom) return true;
  return false;
}

class SheetGenerator : public testing::Test {
 protected:
  // Runs once for the suite, so the tests share one generated sheet and must only read it. If the
  // generator fails, ASSERT_EQ returns before sheet_ is made and the pointer stays null, which
  // SetUp checks.
  static void SetUpTestSuite() {
    dir_ = testing_support::MakeTempDir();
    ASSERT_EQ(testing_support::RunGenerator("gen-sheet", {dir_ + "/g01.bmp"}), 0)
        << "gen-sheet must be built in " << LUMINARIO_BINARY_DIR;
    sheet_ = std::make_unique<TBitmap>();
    sheet_->LoadFromFile(dir_ + "/g01.bmp");
  }
  static void TearDownTestSuite() {
    sheet_.reset();
    std::filesystem::remove_all(dir_);
  }
  // A fatal failure in SetUp keeps the test body from running, so Sheet() is not reached with a
  // null pointer.
  void SetUp() override { ASSERT_TRUE(sheet_) << "no sheet was generated"; }
  static const TBitmap& Sheet() { return *sheet_; }
  static const Box& BoxOf(Picture p) { return sheet::BoxOf(p); }

  // Static because gtest builds a new fixture object for each test, while the directory and the
  // loaded sheet have to outlive them all.
  static std::string dir_;
  static std::unique_ptr<TBitmap> sheet_;
};

std::string SheetGenerator::dir_;
std::unique_ptr<TBitmap> SheetGenerator::sheet_;

TEST_F(SheetGenerator, WritesAReproducible24BitBitmapOfTheSheetSize) {
  const auto bytes = testing_support::ReadBytes(dir_ + "/g01.bmp");
  // A BMP starts with a 14-byte file header and a 40-byte info header, 54 bytes together. The size
  // is asserted first because the checks below index into those headers.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  // The depth is a little-endian 16-bit field at offset 28: bytes 24 and 0 give 24 | 0 << 8 = 24.
  // The shift binds tighter than the or.
  EXPECT_EQ(bytes[28] | bytes[29] << 8, 24) << "bits per pixel";
  EXPECT_EQ(Sheet().Width(), sheet::kWidth);
  EXPECT_EQ(Sheet().Height(), sheet::kHeight);

  ASSERT_EQ(testing_support::RunGenerator("gen-sheet", {dir_ + "/again.bmp"}), 0);
  EXPECT_TRUE(testing_support::ReadBytes(dir_ + "/again.bmp") == bytes) << "same sources, different sheet";
}

// Each picture drawn alone leaves the rest of the sheet plain, so no picture paints over another;
// the whole sheet is plain outside all of them.
TEST_F(SheetGenerator, EveryPictureStaysInsideItsRectangle) {
  const std::vector<NamedBox> all = EveryPicture();
  const std::string each = dir_ + "/each";
  std::filesystem::create_directory(each);
  // With --each the generator writes one bitmap per picture. Each is scanned over the whole sheet
  // size, so a picture is at its final position there and stray paint shows up under the name of
  // its culprit.
  ASSERT_EQ(testing_support::RunGenerator("gen-sheet", {"--each", each}), 0);
  for (const NamedBox& picture : all) {
    TBitmap alone;
    alone.LoadFromFile(each + "/" + picture.name + ".bmp");
    int inked = 0;
    for (int y = 0; y < sheet::kHeight; ++y) {
      for (int x = 0; x < sheet::kWidth; ++x) {
        const bool inside =
            x >= picture.box.left && x < picture.box.right && y >= picture.box.top && y < picture.box.bottom;
        // Paint is recognised only by differing from the filler colour, so pixels a picture draws
        // in exactly that colour count as empty.
        const bool plain = alone.Pixels().Pixel(x, y) == gen::kFillerColour;
        if (inside) {
          inked += !plain;
        } else {
          // The assertion is fatal so that the first stray pixel ends the test instead of printing
          // a message for each one.
          ASSERT_TRUE(plain) << picture.name << " paints at " << x << "," << y;
        }
      }
    }
    // The half is rounded down: a 5 by 5 box has 25 / 2 = 12, so at least 13 pixels must be
    // painted.
    EXPECT_GT(inked, picture.box.Width() * picture.box.Height() / 2) << picture.name << " is mostly empty";
  }
  // The single pictures say nothing about the assembled sheet, so its gaps between the boxes are
  // checked separately.
  for (int y = 0; y < sheet::kHeight; ++y) {
    for (int x = 0; x < sheet::kWidth; ++x) {
      if (!InsideAny(all, x, y)) {
        ASSERT_EQ(Sheet().Pixels().Pixel(x, y), gen::kFillerColour) << x << "," << y;
      }
    }
  }
}

TEST_F(SheetGenerator, DimmedSymbolsAreDarkerAndEveryCellTilesVertically) {
  for (int k = 0; k < sheet::kSymbolCount; ++k) {
    const Box lit = sheet::SymbolBox(k), dim = sheet::DimSymbolBox(k);
    // The factor demands a clear difference: a lit symbol with a mean of 150 needs a dim one below
    // 90.
    EXPECT_LT(MeanLuminance(Sheet(), dim), 0.6 * MeanLuminance(Sheet(), lit)) << "symbol " << k;
    for (const Box& cell : {lit, dim})
      for (int x = cell.left; x < cell.right; ++x)
        ASSERT_EQ(Sheet().Pixels().Pixel(x, cell.top), Sheet().Pixels().Pixel(x, cell.bottom - 1))
            << "symbol " << k << ": the cell's top and bottom rows must join, x " << x;
  }
}

TEST_F(SheetGenerator, StartAndSpentLampsDifferInEveryLamp) {
  // The edges are column offsets inside the picture, and n + 1 edges bound n lamps, hence the
  // size() - 1 below. Lamp j runs from edges[j] up to, but not including, edges[j + 1].
  struct Row {
    Picture start, spent;
    const int* edges;
    size_t lamps;
  };
  const Row rows[] = {
      {Picture::JacLampsStart, Picture::JacLampsSpent, sheet::kJacLampEdges.data(), sheet::kJacLampEdges.size() - 1},
      {Picture::BigLampsStart, Picture::BigLampsSpent, sheet::kBigLampEdges.data(), sheet::kBigLampEdges.size() - 1},
  };
  for (const Row& row : rows)
    for (size_t j = 0; j < row.lamps; ++j) {
      // Both cuts use the same edges, which gives them the equal width ShareDiffering needs.
      // Testing lamp by lamp keeps one unchanged lamp from being hidden by the others in its row.
      const Box start = Within(BoxOf(row.start), row.edges[j], row.edges[j + 1]);
      const Box spent = Within(BoxOf(row.spent), row.edges[j], row.edges[j + 1]);
      EXPECT_GT(ShareDiffering(Sheet(), start, spent), 0.3) << "lamp " << j;
      EXPECT_GT(MeanLuminance(Sheet(), start), MeanLuminance(Sheet(), spent) + 30) << "lamp " << j;
    }
}

TEST_F(SheetGenerator, TheStatesOfEachControlDiffer) {
  struct Pair {
    Picture lit, plain;
    // Set where the first picture must also be brighter by more than 20; for the other pairs it is
    // enough that the pixels differ.
    bool brighter;
  };
  const Pair pairs[] = {
      {Picture::TopPanelFlash, Picture::TopPanel, true},
      {Picture::StopButtonLit, Picture::StopButton, true},
      {Picture::BetLampFlash, Picture::BetLampRest, true},
      {Picture::LeverPulled, Picture::Lever, false},
      {Picture::DataButtonPressed, Picture::DataButton, false},
      {Picture::HistoryRegIcon, Picture::HistoryBigIcon, false},
  };
  for (const Pair& p : pairs) {
    // The enum value is used as an index, so the table must stay in the enum's order for the
    // failure message to name the right picture.
    const std::string name(sheet::kPictures[static_cast<int>(p.lit)].name);
    EXPECT_GT(ShareDiffering(Sheet(), BoxOf(p.lit), BoxOf(p.plain)), 0.05) << name;
    if (p.brighter) {
      EXPECT_GT(MeanLuminance(Sheet(), BoxOf(p.lit)), MeanLuminance(Sheet(), BoxOf(p.plain)) + 20) << name;
    }
  }
  const Picture medals[] = {Picture::PayoutMedal0, Picture::PayoutMedal1, Picture::PayoutMedal2, Picture::PayoutMedal3};
  // Starting b at a + 1 compares each pair once, 4 * 3 / 2 = 6 pairs, and never a frame with
  // itself.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      EXPECT_GT(ShareDiffering(Sheet(), BoxOf(medals[a]), BoxOf(medals[b])), 0.02) << "medal frames " << a << ", " << b;
}

TEST_F(SheetGenerator, DigitStripsHoldElevenDistinctGlyphs) {
  for (Picture strip : {Picture::DigitStrip1, Picture::DigitStrip2}) {
    const Box& box = BoxOf(strip);
    // GlyphBox is relative to a strip, so it is moved by the strip's top-left corner to reach
    // sheet coordinates.
    auto glyph = [&](int d) {
      const Box g = sheet::GlyphBox(d);
      return Box{box.left + g.left, box.top + g.top, box.left + g.right, box.top + g.bottom};
    };
    // The bound is inclusive: the blank glyph is compared with the digits as well.
    for (int a = 0; a <= sheet::kBlankGlyph; ++a)
      for (int b = a + 1; b <= sheet::kBlankGlyph; ++b)
        EXPECT_GT(ShareDiffering(Sheet(), glyph(a), glyph(b)), 0.03) << "glyphs " << a << " and " << b;
    // The blank glyph shows unlit segments only: darker than the darkest digit (1).
    EXPECT_LT(MeanLuminance(Sheet(), glyph(sheet::kBlankGlyph)), MeanLuminance(Sheet(), glyph(1)));
  }
  EXPECT_GT(ShareDiffering(Sheet(), BoxOf(Picture::DigitStrip1), BoxOf(Picture::DigitStrip2)), 0.1);
}

// The game erases the payout medal with black and writes "AUTO MODE" in lime over the cabinet.
TEST_F(SheetGenerator, BackgroundKeepsTheMedalSpotBlackAndTheAutoModeSpotDark) {
  // The layout boxes are relative to the cabinet picture, so the background's corner is added to
  // find their pixels on the sheet.
  const Box& background = BoxOf(Picture::Background);
  const Box& medal = layout::kPayoutMedal;
  const Box& label = layout::kAutoModeLabel;
  for (int y = medal.top; y < medal.bottom; ++y)
    for (int x = medal.left; x < medal.right; ++x)
      ASSERT_EQ(Sheet().Pixels().Pixel(background.left + x, background.top + y), toolkit::clBlack) << x << "," << y;
  // Lime is full green, with a luminance of 0.587 * 255, about 150. Keeping each pixel below 60
  // leaves the text a contrast of about 90; a mean could hide single bright spots.
  for (int y = label.top; y < label.bottom; ++y)
    for (int x = label.left; x < label.right; ++x)
      ASSERT_LT(Luminance(Sheet().Pixels().Pixel(background.left + x, background.top + y)), 60) << x << "," << y;
}

}  // namespace
