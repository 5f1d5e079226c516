#pragma once
// The pictures of the asset sheet. Every draw function paints in the picture's own coordinates,
// (0,0) being the top-left corner of its rectangle in the sheet.
#include <cairo.h>

#include <string>
#include <vector>

#include "layout/sheet_layout.h"
#include "tools/sheet/filler.h"

namespace gen {

struct Piece {
  std::string name;
  sheet::Box box;
  void (*draw)(cairo_t* cr, int variant);
  int variant;
};

// Every picture of the sheet: the table of the form's cuts, then the lit and dimmed symbols.
std::vector<Piece> AllPieces();

// Draws one of the form's pictures with its top-left corner at (x, y), clipped to its size (the
// cabinet shows some of them in their resting state).
void DrawPictureAt(cairo_t* cr, sheet::Picture picture, double x, double y);

// Symbols (symbol_art.cpp). `code` is the symbol code 0..5.
void DrawSymbolCell(cairo_t* cr, int code);
void DrawDimSymbolCell(cairo_t* cr, int code);
// The symbol's artwork alone, without the reel strip, in a 72 x 48 box.
void DrawSymbolArt(cairo_t* cr, int code);

// The cabinet face behind everything (cabinet.cpp).
void DrawBackground(cairo_t* cr, int unused);
// The control deck carrying the lever and the buttons spans window rows kDeckTop to kDeckBottom.
constexpr double kDeckTop = 267, kDeckBottom = 314;
// Fills (0,0)-(w,h) with the control deck's metal as it looks when the deck's top edge lies at
// `deck_top`, so the controls blend into the cabinet.
void FillDeck(cairo_t* cr, double deck_top, double w, double h);

// The name marquee (marquee.cpp); `flash` 1 draws the bright picture.
void DrawTopPanel(cairo_t* cr, int flash);

// Controls of the deck (controls.cpp); `state` 1 is pulled / lit / pressed / flashing.
void DrawLever(cairo_t* cr, int pulled);
void DrawStopButton(cairo_t* cr, int lit);
void DrawDataButton(cairo_t* cr, int pressed);
void DrawBetLamp(cairo_t* cr, int flashing);

// Lamp rows (lamps.cpp); `start` 1 draws the lit row, 0 the spent row.
void DrawJacLamps(cairo_t* cr, int start);
void DrawBigLamps(cairo_t* cr, int start);

// Seven-segment digit strips (digits.cpp); `set` 1 or 2.
void DrawDigitStrip(cairo_t* cr, int set);

// Small pictures (icons.cpp).
void DrawHistoryIcon(cairo_t* cr, int reg);
void DrawPayoutMedal(cairo_t* cr, int frame);

// The game's own icon in a size x size square (app_icon.cpp).
void DrawAppIcon(cairo_t* cr, int size);

}  // namespace gen
