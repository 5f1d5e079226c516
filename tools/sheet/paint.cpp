/*
 * Wraps Cairo calls into three kinds of helper that work together through the context's current
 * path and source. Shape and fitted or centred path helpers only append to the path, colour and
 * gradient helpers only replace the source, and the caller then fills or strokes. Glow,
 * ChromeBezel, CentredText and TextAt do both steps themselves, so they leave the path empty and
 * the source changed. A path left over from earlier is painted along with the next shape, so
 * finish one before starting another.
 */
#include "tools/sheet/paint.h"

#include <algorithm>
#include <numbers>

namespace gen {

// Blends each channel linearly: t = 0 gives a, t = 1 gives b. t is not clamped, so values outside
// 0..1 run past the two colours.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

namespace {

// Takes over the caller's reference to the pattern and releases it once the context holds its own,
// so a caller must pass a fresh pattern and not use it again.
void UsePattern(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<Stop> stops) {
  for (const Stop& s : stops)
    cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.colour.r, s.colour.g, s.colour.b, s.alpha);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

const char* FamilyOf(Font font) { return font == Font::Japanese ? "IPAPGothic" : "Liberation Sans"; }

}  // namespace

// Cairo fixes the gradient to the coordinates in force at this call, so a later translate or scale
// does not move it.
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
  UsePattern(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops) {
  UsePattern(cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, r), stops);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limits the radius so that opposite corners cannot overlap: a 20 x 6 box asked for radius 7
  // gets 3, and its ends become half circles.
  radius = std::min({radius, w / 2, h / 2});
  const double pi = std::numbers::pi;
  // Without a new sub-path, the first arc would be joined by a line to wherever the path last
  // stopped.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  // The opacity falls quickly and then slowly: with alpha 0.8 it is 0.4 at 40% of the radius and 0
  // at the rim, so no edge shows.
  SetRadial(cr, cx, cy, r, {{0, c, alpha}, {0.4, c, alpha * 0.5}, {1, c, 0}});
  Circle(cr, cx, cy, r);
  cairo_fill(cr);
}

void ChromeBezel(cairo_t* cr, double x, double y, double w, double h, double radius) {
  SetLinear(cr, x, y, x, y + h, {{0, Hex(0xF4F6FA)}, {0.45, Hex(0xA9AEB8)}, {0.55, Hex(0x8A909C)}, {1, Hex(0xD8DCE4)}});
  RoundedRect(cr, x, y, w, h, radius);
  cairo_fill(cr);
  SetColour(cr, Hex(0x30333A), 0.8);
  cairo_set_line_width(cr, 1);
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  cairo_stroke(cr);
}

// Call this on a new context before drawing text, because the options also affect the extents by
// which text is measured and centred.
void UseFixedFontOptions(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void SelectFont(cairo_t* cr, Font font, double size) {
  const cairo_font_slant_t slant = font == Font::SansBoldItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL;
  const cairo_font_weight_t weight =
      font == Font::Sans || font == Font::Japanese ? CAIRO_FONT_WEIGHT_NORMAL : CAIRO_FONT_WEIGHT_BOLD;
  cairo_select_font_face(cr, FamilyOf(font), slant, weight);
  cairo_set_font_size(cr, size);
}

// Only ever narrows: text 28 wide with a limit of 22 is scaled by about 0.79 in x, and its height
// stays. Text that fits is left alone.
void FittedTextPath(cairo_t* cr, const char* utf8, Font font, double size, double cx, double cy, double max_width) {
  SelectFont(cr, font, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8, &ext);
  const double scale = ext.width > max_width ? max_width / ext.width : 1.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, 1.0);
  // Cancels the bearings, so the middle of the ink, not the baseline or the advance width, lands
  // on the origin.
  cairo_move_to(cr, -ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2);
  cairo_text_path(cr, utf8);
  // The path keeps its squeezed shape, but a later stroke has an even width because the scale is
  // gone.
  cairo_restore(cr);
}

// The limit is far beyond any real text width, so the scale stays 1.
void CentredTextPath(cairo_t* cr, const char* utf8, Font font, double size, double cx, double cy) {
  FittedTextPath(cr, utf8, font, size, cx, cy, 1e9);
}

void CentredText(cairo_t* cr, const char* utf8, Font font, double size, double cx, double cy, Rgb colour) {
  CentredTextPath(cr, utf8, font, size, cx, cy);
  SetColour(cr, colour);
  cairo_fill(cr);
}

void TextAt(cairo_t* cr, const char* utf8, Font font, double size, double x, double y, Rgb colour) {
  SelectFont(cr, font, size);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, utf8);
  SetColour(cr, colour);
  cairo_fill(cr);
}

}  // namespace gen
