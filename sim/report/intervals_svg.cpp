/*
 * Turns a histogram of waits into one SVG string: bars for the counts found and a line for the
 * counts that a constant chance per game would give. The bins are settled first, because their
 * number and width fix the x scale; the larger of the tallest bar and the highest expected count
 * then fixes the y scale. Bars, curve, grid and ticks all get their pixels from the same two
 * lambdas, so they agree with each other. The markup is appended in painting order, grid first and
 * legend last, since later SVG elements cover earlier ones.
 */
#include "sim/report/intervals_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "sim/report/slump_svg.h"

namespace sim {
namespace {

constexpr double kWidth = 960, kHeight = 540;
constexpr double kLeft = 80, kRight = 30, kTop = 50, kBottom = 60;

// Gives exactly one decimal, and the axis labels count on it: they cut the last two characters, so
// that 50 becomes "50.0" and then "50".
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

std::string Line(double x1, double y1, double x2, double y2) {
  return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\"/>\n";
}

// The text goes in as it stands, so it must hold no character that XML reserves, such as < or &.
std::string Text(double x, double y, const std::string& text) {
  return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\">" + text + "</text>\n";
}

}  // namespace

std::string IntervalsSvg(const Histogram& intervals, double chance) {
  const long long total = HistogramCount(intervals);
  // The x axis reaches the 99.5th percentile; the few longer waits are counted in the caption.
  const long long reach = std::max(1LL, Quantile(intervals, 0.995).value_or(1));
  const double bin = NiceStep(static_cast<double>(reach), 40);
  const long long bin_width = static_cast<long long>(bin);
  // Rounds up, so that a reach at the end of a bar adds no empty one: with bars of 10, a reach of
  // 100 gives 99 / 10 + 1 = 10 bins and a reach of 101 gives 11.
  const size_t bins = static_cast<size_t>((reach - 1) / bin_width + 1);
  std::vector<long long> counts(bins, 0);
  long long longer = 0;
  for (const auto& [games, count] : intervals) {
    // Bars start at game 1, not 0: with a width of 10, waits of 1 to 10 fall in bin 0 and 11 in
    // bin 1. A wait of 0 is put in the first bin too.
    const size_t b = static_cast<size_t>(std::max(0LL, games - 1) / bin_width);
    if (b < bins)
      counts[b] += count;
    else
      longer += count;
  }
  // Expected counts of each bar, games 1 + b * width ... (b + 1) * width, when every ordinary game
  // starts a bonus with the same chance.
  std::vector<double> expected(bins, 0);
  for (size_t b = 0; b < bins; ++b) {
    // (1 - chance)^n is the chance of n games without a bonus, so the difference is the share of
    // waits that end inside this bar. With a chance of 0.01 and a width of 10, the first bar
    // expects 1 - 0.99^10 = 0.0956 of the total, or about 96 of 1000.
    const double before = std::pow(1 - chance, static_cast<double>(b * bin_width));
    const double after = std::pow(1 - chance, static_cast<double>((b + 1) * bin_width));
    expected[b] = total * (before - after);
  }
  // There is at least one bin, so both maxima exist; the factor 1.0 makes the count a double, as
  // std::max needs two of one type.
  const double top = std::max(*std::max_element(counts.begin(), counts.end()) * 1.0,
                              *std::max_element(expected.begin(), expected.end()));
  const double y_step = NiceStep(std::max(1.0, top), 8);
  // Rounded up to a whole number of steps, and at least one, so that the highest grid line is the
  // top edge and py never divides by zero. A top of 87 with a step of 20 gives 100.
  const double y_max = std::max(y_step, std::ceil(top / y_step) * y_step);
  const double x_max = static_cast<double>(bins * bin_width);
  const double x_step = NiceStep(x_max, 10);
  const double plot_w = kWidth - kLeft - kRight, plot_h = kHeight - kTop - kBottom;
  const auto px = [&](double games) { return kLeft + games / x_max * plot_w; };
  // SVG's y grows downwards, hence the 1 - ...: a count of 0 lands at 480, the bottom of the plot,
  // and y_max at 50, its top.
  const auto py = [&](double count) { return kTop + (1 - count / y_max) * plot_h; };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The size is written out here, so it must be changed together with kWidth and kHeight.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" height=\"540\" viewBox=\"0 0 960 540\" "
         "font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  char title[200];
  std::snprintf(title, sizeof title, "Ordinary games up to each bonus: %lld bonuses", total);
  svg += "<text x=\"" + Num(kLeft + plot_w / 2) + "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\">" + title +
         "</text>\n";
  svg += "<g stroke=\"#e0e0e0\">\n";
  // The half step of slack keeps the last line when repeated adding has carried y slightly past
  // y_max.
  for (double y = 0; y <= y_max + y_step / 2; y += y_step) svg += Line(kLeft, py(y), kLeft + plot_w, py(y));
  svg += "</g>\n<g fill=\"#9ecae1\" stroke=\"#3182bd\" stroke-width=\"0.5\">\n";
  for (size_t b = 0; b < bins; ++b) {
    const double x0 = px(static_cast<double>(b * bin_width)), x1 = px(static_cast<double>((b + 1) * bin_width));
    svg += "<rect x=\"" + Num(x0) + "\" y=\"" + Num(py(static_cast<double>(counts[b]))) + "\" width=\"" + Num(x1 - x0) +
           "\" height=\"" + Num(py(0) - py(static_cast<double>(counts[b]))) + "\"/>\n";
  }
  svg += "</g>\n<polyline fill=\"none\" stroke=\"#d62728\" stroke-width=\"2\" points=\"";
  for (size_t b = 0; b < bins; ++b) {
    // Each expected count belongs to a whole bar, so its point stands over the bar's middle.
    const double x = px((b + 0.5) * static_cast<double>(bin_width));
    svg += (b ? " " : "") + Num(x) + "," + Num(py(expected[b]));
  }
  svg += "\"/>\n<g stroke=\"black\">\n";
  svg += Line(kLeft, py(0), kLeft + plot_w, py(0)) + Line(kLeft, kTop, kLeft, py(0));
  for (double x = 0; x <= x_max + x_step / 2; x += x_step) svg += Line(px(x), py(0), px(x), py(0) + 5);
  for (double y = 0; y <= y_max + y_step / 2; y += y_step) svg += Line(kLeft - 5, py(y), kLeft, py(y));
  svg += "</g>\n<g text-anchor=\"middle\">\n";
  for (double x = 0; x <= x_max + x_step / 2; x += x_step)
    svg += Text(px(x), py(0) + 20, Num(x).substr(0, Num(x).size() - 2));
  svg += "</g>\n<g text-anchor=\"end\">\n";
  for (double y = 0; y <= y_max + y_step / 2; y += y_step)
    svg += Text(kLeft - 8, py(y) + 4, Num(y).substr(0, Num(y).size() - 2));
  svg += "</g>\n";
  svg += "<text x=\"" + Num(kLeft + plot_w / 2) + "\" y=\"" + Num(kHeight - 15) +
         "\" text-anchor=\"middle\">ordinary games since the last bonus ended (or the run began), in bars of " +
         std::to_string(bin_width) + (longer > 0 ? "; " + std::to_string(longer) + " longer waits not drawn" : "") +
         "</text>\n";
  svg += "<text transform=\"translate(22 " + Num(kTop + plot_h / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">bonuses</text>\n";
  // Legend, top right.
  const double lx = kLeft + plot_w - 400, ly = kTop + 20;
  svg += "<rect x=\"" + Num(lx) + "\" y=\"" + Num(ly - 10) +
         "\" width=\"24\" height=\"12\" fill=\"#9ecae1\" "
         "stroke=\"#3182bd\"/>\n";
  svg += Text(lx + 32, ly, "played");
  svg += "<line x1=\"" + Num(lx) + "\" y1=\"" + Num(ly + 16) + "\" x2=\"" + Num(lx + 24) + "\" y2=\"" + Num(ly + 16) +
         "\" stroke=\"#d62728\" stroke-width=\"2\"/>\n";
  char model[160];
  std::snprintf(model, sizeof model, "the lottery table alone: geometric, 1 bonus in %.0f games", 1 / chance);
  svg += Text(lx + 32, ly + 20, model);
  svg += "</svg>\n";
  return svg;
}

}  // namespace sim
