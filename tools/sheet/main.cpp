// gen-sheet OUT.bmp: draws the asset sheet g01.bmp.
// gen-sheet --only NAME OUT.bmp: draws one picture alone on the plain filler (to check that no
// picture paints outside its rectangle).
#include <cstdio>
#include <string>

#include "app/sheet_layout.h"
#include "tools/sheet/bmp_writer.h"
#include "tools/sheet/paint.h"
#include "tools/sheet/pieces.h"

namespace {

void DrawPiece(cairo_t* cr, const gen::Piece& piece) {
  cairo_save(cr);
  cairo_rectangle(cr, piece.box.left, piece.box.top, piece.box.Width(), piece.box.Height());
  cairo_clip(cr);
  cairo_translate(cr, piece.box.left, piece.box.top);
  piece.draw(cr, piece.variant);
  cairo_restore(cr);
}

int Usage() {
  std::fprintf(stderr, "usage: gen-sheet [--only NAME] OUT.bmp\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string only;
  std::string out;
  if (argc == 2) {
    out = argv[1];
  } else if (argc == 4 && std::string(argv[1]) == "--only") {
    only = argv[2];
    out = argv[3];
  } else {
    return Usage();
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet::kWidth, sheet::kHeight);
  cairo_t* cr = cairo_create(surface);
  gen::UseFixedFontOptions(cr);
  gen::SetColour(cr, gen::Hex(gen::kFillerColour));
  cairo_paint(cr);

  bool found = only.empty();
  for (const gen::Piece& piece : gen::AllPieces()) {
    if (!only.empty() && piece.name != only) continue;
    DrawPiece(cr, piece);
    found = true;
  }
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);

  int result = 0;
  if (!found) {
    std::fprintf(stderr, "gen-sheet: no picture named %s\n", only.c_str());
    result = 2;
  } else if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "gen-sheet: drawing failed: %s\n", cairo_status_to_string(status));
    result = 1;
  } else if (!gen::WriteBmp24(surface, out)) {
    std::fprintf(stderr, "gen-sheet: cannot write %s\n", out.c_str());
    result = 1;
  }
  cairo_surface_destroy(surface);
  return result;
}
