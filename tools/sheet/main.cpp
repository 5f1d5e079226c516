// gen-sheet OUT.bmp: draws the asset sheet g01.bmp.
// gen-sheet --each DIR: draws every picture alone on the plain filler into DIR/<name>.bmp (to check
// that no picture paints outside its rectangle).
// gen-sheet --icons DIR: draws the game's icon at every size into DIR/luminario-<size>.png.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <vector>

#include "layout/icon_files.h"
#include "layout/sheet_layout.h"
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

// Draws the pieces on a fresh sheet and writes it; false (with a message) on failure.
bool WriteSheet(const std::vector<gen::Piece>& pieces, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet::kWidth, sheet::kHeight);
  cairo_t* cr = cairo_create(surface);
  gen::UseFixedFontOptions(cr);
  gen::SetColour(cr, gen::Hex(gen::kFillerColour));
  cairo_paint(cr);
  for (const gen::Piece& piece : pieces) DrawPiece(cr, piece);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);

  bool ok = true;
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "gen-sheet: drawing failed: %s\n", cairo_status_to_string(status));
    ok = false;
  } else if (!gen::WriteBmp24(surface, path)) {
    std::fprintf(stderr, "gen-sheet: cannot write %s\n", path.c_str());
    ok = false;
  }
  cairo_surface_destroy(surface);
  return ok;
}

// Draws the icon at each size on a transparent square and writes it as PNG.
bool WriteIcons(const std::string& dir) {
  for (int size : icon_files::kSizes) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    gen::UseFixedFontOptions(cr);
    gen::DrawAppIcon(cr, size);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    const std::string path = dir + "/" + icon_files::FileName(size);
    const cairo_status_t written =
        drawn == CAIRO_STATUS_SUCCESS ? cairo_surface_write_to_png(surface, path.c_str()) : drawn;
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "gen-sheet: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(written));
      return false;
    }
  }
  return true;
}

int Run(int argc, char** argv) {
  const std::vector<gen::Piece> pieces = gen::AllPieces();
  if (argc == 2) return WriteSheet(pieces, argv[1]) ? 0 : 1;
  if (argc == 3 && std::string(argv[1]) == "--each") {
    for (const gen::Piece& piece : pieces)
      if (!WriteSheet({piece}, std::string(argv[2]) + "/" + piece.name + ".bmp")) return 1;
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--icons") return WriteIcons(argv[2]) ? 0 : 1;
  std::fprintf(stderr, "usage: gen-sheet OUT.bmp | gen-sheet --each DIR | gen-sheet --icons DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int result = Run(argc, argv);
  // Hand back the font caches, so that leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  FcFini();
  return result;
}
