/*
 * Binds each picture of the sheet to the function and variant that paint it. One table feeds two
 * uses: AllPieces joins its rows with the layout's names and boxes to list the whole sheet, and
 * DrawPictureAt paints a single picture anywhere on another drawing. The symbols are not in the
 * table; AllPieces adds them by code.
 */
#include "tools/sheet/pieces.h"

#include <iterator>

namespace gen {

namespace {

struct PictureArt {
  sheet::Picture picture;
  void (*draw)(cairo_t*, int);
  int variant;
};

// The meaning of the variant belongs to the draw function: an on/off state for most, 1 or 2 for
// the digit strips, a frame 0 to 3 for the medal.
constexpr PictureArt kArt[] = {
    {sheet::Picture::Background, DrawBackground, 0},
    {sheet::Picture::DigitStrip1, DrawDigitStrip, 1},
    {sheet::Picture::DigitStrip2, DrawDigitStrip, 2},
    {sheet::Picture::TopPanelFlash, DrawTopPanel, 1},
    {sheet::Picture::TopPanel, DrawTopPanel, 0},
    {sheet::Picture::DataButton, DrawDataButton, 0},
    {sheet::Picture::DataButtonPressed, DrawDataButton, 1},
    {sheet::Picture::Lever, DrawLever, 0},
    {sheet::Picture::LeverPulled, DrawLever, 1},
    {sheet::Picture::StopButtonLit, DrawStopButton, 1},
    {sheet::Picture::StopButton, DrawStopButton, 0},
    {sheet::Picture::JacLampsSpent, DrawJacLamps, 0},
    {sheet::Picture::JacLampsStart, DrawJacLamps, 1},
    {sheet::Picture::BigLampsSpent, DrawBigLamps, 0},
    {sheet::Picture::BigLampsStart, DrawBigLamps, 1},
    {sheet::Picture::HistoryBigIcon, DrawHistoryIcon, 0},
    {sheet::Picture::HistoryRegIcon, DrawHistoryIcon, 1},
    {sheet::Picture::PayoutMedal0, DrawPayoutMedal, 0},
    {sheet::Picture::PayoutMedal1, DrawPayoutMedal, 1},
    {sheet::Picture::PayoutMedal2, DrawPayoutMedal, 2},
    {sheet::Picture::PayoutMedal3, DrawPayoutMedal, 3},
    {sheet::Picture::BetLampRest, DrawBetLamp, 0},
    {sheet::Picture::BetLampFlash, DrawBetLamp, 1},
};
// Catches a picture added to the layout without a row here. It compares counts only, so a
// duplicated row beside a forgotten one would pass.
static_assert(std::size(kArt) == sheet::kPictures.size());

}  // namespace

// Uses only the size of the picture's box, not its place in the sheet. A picture without a row
// draws nothing.
void DrawPictureAt(cairo_t* cr, sheet::Picture picture, double x, double y) {
  for (const PictureArt& art : kArt) {
    if (art.picture != picture) continue;
    const sheet::Box& box = sheet::BoxOf(picture);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, box.Width(), box.Height());
    cairo_clip(cr);
    art.draw(cr, art.variant);
    cairo_restore(cr);
  }
}

std::vector<Piece> AllPieces() {
  std::vector<Piece> pieces;
  for (const PictureArt& art : kArt) {
    // The enum value serves as the index, so kPictures must keep the order of the enum; the order
    // of kArt does not matter for the lookup.
    const sheet::Entry& entry = sheet::kPictures[static_cast<int>(art.picture)];
    pieces.push_back({std::string(entry.name), entry.box, art.draw, art.variant});
  }
  for (int k = 0; k < sheet::kSymbolCount; ++k) {
    pieces.push_back({"SymbolImages[" + std::to_string(k) + "]", sheet::SymbolBox(k), DrawSymbolCell, k});
    pieces.push_back({"DimSymbolImages[" + std::to_string(k) + "]", sheet::DimSymbolBox(k), DrawDimSymbolCell, k});
  }
  return pieces;
}

}  // namespace gen
