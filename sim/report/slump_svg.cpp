/*
 * Draws the medal balance of a set of runs as one SVG text. SlumpSvg first scans the runs for the
 * longest one and for the lowest and highest balance, then rounds both axes outward to whole steps
 * from NiceStep. Two lambdas map games and medals to pixels, and everything placed inside the plot
 * goes through them. Elements are appended from back to front, since SVG paints later elements
 * over earlier ones: grid, axes, lines, bonus marks, legend.
 */
#include "sim/report/slump_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {
namespace {

constexpr double kWidth = 960, kHeight = 540;
constexpr double kLeft = 80, kRight = 170, kTop = 50, kBottom = 60;  // margins around the plot
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                    "#17becf", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  std::string s = text;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s == "-0" ? "0" : s;
}

std::string Label(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return std::string(text) == "-0" ? "0" : text;
}

}  // namespace

// The rough step is rounded up to the next round number: a span of 360 with 10 ticks gives 36,
// whose power of ten is 10, and of 10, 20 and 50 the first to reach 36 is 50. No step is below 1,
// as games and medals are whole, and an empty span gives 1 too.
double NiceStep(double span, int max_ticks) {
  if (span <= 0) return 1;
  const double rough = span / max_ticks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= rough) return std::max(1.0, m * power);
  // Reached only if rounding in log10 or pow leaves even ten times the power just short of the
  // rough step.
  return std::max(1.0, 10 * power);
}

std::string SlumpSvg(const std::vector<SlumpSeries>& runs) {
  // Starting from 1 game and a balance of 0 keeps the scales usable with no runs at all, and keeps
  // the zero line within the plot when every balance is on one side of it.
  size_t max_games = 1;
  int low = 0, high = 0;
  for (const SlumpSeries& run : runs) {
    max_games = std::max(max_games, run.net.size());
    for (int v : run.net) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  const double x_step = NiceStep(static_cast<double>(max_games), 10);
  const double x_max = std::ceil(max_games / x_step) * x_step;
  // Balances from -360 to 900 span 1260, a rough step of 157.5 and so a step of 200; the axis then
  // runs from -400 to 1000.
  const double y_step = NiceStep(std::max(1, high - low), 8);
  const double y_min = std::floor(low / y_step) * y_step;
  // At least one step of height is forced, because a flat graph at 0 would otherwise make py
  // divide by zero.
  const double y_max = std::max(std::ceil(high / y_step) * y_step, y_min + y_step);
  const double plot_w = kWidth - kLeft - kRight, plot_h = kHeight - kTop - kBottom;
  const auto px = [&](double games) { return kLeft + games / x_max * plot_w; };
  // SVG's y grows downwards, so the highest balance maps to the top margin and y_min to the bottom
  // of the plot.
  const auto py = [&](double net) { return kTop + (y_max - net) / (y_max - y_min) * plot_h; };

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) +
         "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + Num(kLeft + plot_w / 2) +
         "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\">"
         "Slump graph: medals won or lost (credits - 360) by game</text>\n";

  // Grid, ticks and their labels.
  svg += "<g stroke=\"#e0e0e0\" stroke-width=\"1\">\n";
  // Half a step of slack in the loop's end keeps the last tick, however the repeated addition
  // rounds.
  for (double x = 0; x <= x_max + x_step / 2; x += x_step)
    svg += "<line x1=\"" + Num(px(x)) + "\" y1=\"" + Num(kTop) + "\" x2=\"" + Num(px(x)) + "\" y2=\"" +
           Num(kTop + plot_h) + "\"/>\n";
  for (double y = y_min; y <= y_max + y_step / 2; y += y_step)
    svg += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(py(y)) + "\" x2=\"" + Num(kLeft + plot_w) + "\" y2=\"" +
           Num(py(y)) + "\"/>\n";
  svg += "</g>\n<g stroke=\"black\" stroke-width=\"1\">\n";
  for (double x = 0; x <= x_max + x_step / 2; x += x_step)
    svg += "<line x1=\"" + Num(px(x)) + "\" y1=\"" + Num(kTop + plot_h) + "\" x2=\"" + Num(px(x)) + "\" y2=\"" +
           Num(kTop + plot_h + 5) + "\"/>\n";
  for (double y = y_min; y <= y_max + y_step / 2; y += y_step)
    svg += "<line x1=\"" + Num(kLeft - 5) + "\" y1=\"" + Num(py(y)) + "\" x2=\"" + Num(kLeft) + "\" y2=\"" +
           Num(py(y)) + "\"/>\n";
  svg += "</g>\n<g text-anchor=\"middle\">\n";
  for (double x = 0; x <= x_max + x_step / 2; x += x_step)
    svg += "<text x=\"" + Num(px(x)) + "\" y=\"" + Num(kTop + plot_h + 20) + "\">" + Label(x) + "</text>\n";
  svg += "</g>\n<g text-anchor=\"end\">\n";
  for (double y = y_min; y <= y_max + y_step / 2; y += y_step)
    svg += "<text x=\"" + Num(kLeft - 8) + "\" y=\"" + Num(py(y) + 4) + "\">" + Label(y) + "</text>\n";
  svg += "</g>\n";
  svg += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(kTop) + "\" width=\"" + Num(plot_w) + "\" height=\"" +
         Num(plot_h) + "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(py(0)) + "\" x2=\"" + Num(kLeft + plot_w) + "\" y2=\"" +
         Num(py(0)) + "\" stroke=\"black\" stroke-dasharray=\"4 3\"/>\n";
  svg += "<text x=\"" + Num(kLeft + plot_w / 2) + "\" y=\"" + Num(kHeight - 15) +
         "\" text-anchor=\"middle\">games</text>\n";
  svg += "<text transform=\"translate(22 " + Num(kTop + plot_h / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">medals won or lost</text>\n";

  // One line per run, starting at (0, 0); its bonus starts on top.
  for (size_t i = 0; i < runs.size(); ++i) {
    const SlumpSeries& run = runs[i];
    const char* colour = kColours[i % std::size(kColours)];
    svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
           "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" points=\"" + Num(px(0)) + "," + Num(py(0));
    // net[g] is the balance after game g + 1, hence the shift by one from the starting point at
    // game 0.
    for (size_t g = 0; g < run.net.size(); ++g) svg += " " + Num(px(g + 1.0)) + "," + Num(py(run.net[g]));
    svg += "\"/>\n";
  }
  // The marks get a loop of their own, after all the lines, so that a later run's line cannot
  // cover an earlier run's mark.
  for (size_t i = 0; i < runs.size(); ++i) {
    const SlumpSeries& run = runs[i];
    const std::string colour = kColours[i % std::size(kColours)];
    for (const SlumpSeries::BonusStart& b : run.bonuses) {
      // Games count from 1, so game 1 reads net[0]. A start outside the recorded games has no
      // point on the line to sit on and is left out; the test also keeps the index in range.
      if (b.game < 1 || static_cast<size_t>(b.game) > run.net.size()) continue;
      const double x = px(static_cast<double>(b.game)), y = py(run.net[b.game - 1]);
      if (b.big)
        svg += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"4\" fill=\"" + colour +
               "\" stroke=\"black\" stroke-width=\"1\"/>\n";
      else
        svg += "<rect x=\"" + Num(x - 3.5) + "\" y=\"" + Num(y - 3.5) +
               "\" width=\"7\" height=\"7\" fill=\"white\" stroke=\"" + colour + "\" stroke-width=\"2\"/>\n";
    }
  }

  // Legend: the runs, then the two marks.
  const double lx = kLeft + plot_w + 20;
  // The legend stands in the right margin, one row of 20 pixels for each run. Colours are taken by
  // place in `runs`, as for the lines, so an eleventh run shares the first one's colour.
  double ly = kTop + 10;
  for (size_t i = 0; i < runs.size(); ++i, ly += 20) {
    svg += "<line x1=\"" + Num(lx) + "\" y1=\"" + Num(ly) + "\" x2=\"" + Num(lx + 24) + "\" y2=\"" + Num(ly) +
           "\" stroke=\"" + kColours[i % std::size(kColours)] + "\" stroke-width=\"2\"/>\n";
    svg +=
        "<text x=\"" + Num(lx + 30) + "\" y=\"" + Num(ly + 4) + "\">run " + std::to_string(runs[i].run) + "</text>\n";
  }
  ly += 10;
  svg += "<circle cx=\"" + Num(lx + 12) + "\" cy=\"" + Num(ly) +
         "\" r=\"4\" fill=\"#808080\" stroke=\"black\" stroke-width=\"1\"/>\n";
  svg += "<text x=\"" + Num(lx + 30) + "\" y=\"" + Num(ly + 4) + "\">BIG start</text>\n";
  ly += 20;
  // The square is 7 wide, so starting it 3.5 left of lx + 12 centres it under the circle above.
  svg += "<rect x=\"" + Num(lx + 8.5) + "\" y=\"" + Num(ly - 3.5) +
         "\" width=\"7\" height=\"7\" fill=\"white\" stroke=\"#808080\" stroke-width=\"2\"/>\n";
  svg += "<text x=\"" + Num(lx + 30) + "\" y=\"" + Num(ly + 4) + "\">REG start</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace sim
