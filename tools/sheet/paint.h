#pragma once
// Small drawing helpers over Cairo shared by every picture of the sheet.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>

namespace gen {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);

struct Stop {
  double offset;
  Rgb colour;
  double alpha = 1.0;
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Sets a linear gradient from (x0,y0) to (x1,y1) as the source.
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
// Sets a radial gradient around (cx,cy), radius 0 to r, as the source.
void SetRadial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double r);

// A soft halo of colour c around (cx,cy), fading out at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// A polished silver bezel filling the rounded rectangle.
void ChromeBezel(cairo_t* cr, double x, double y, double w, double h, double radius);

enum class Font { Sans, SansBold, SansBoldItalic, Japanese };

void SelectFont(cairo_t* cr, Font font, double size);
// Adds the path of the text centred on (cx, cy) by its ink extents.
void CentredTextPath(cairo_t* cr, const char* utf8, Font font, double size, double cx, double cy);
// Fills text centred on (cx, cy).
void CentredText(cairo_t* cr, const char* utf8, Font font, double size, double cx, double cy, Rgb colour);
// Fills text with its left edge at x and its baseline at y.
void TextAt(cairo_t* cr, const char* utf8, Font font, double size, double x, double y, Rgb colour);
// Scales text horizontally so that it is no wider than max_width, centred on (cx, cy).
void FittedTextPath(cairo_t* cr, const char* utf8, Font font, double size, double cx, double cy, double max_width);

// Anti-aliasing and hinting fixed here so the sheet does not depend on the user's font settings.
void UseFixedFontOptions(cairo_t* cr);

}  // namespace gen
