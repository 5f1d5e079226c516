// The slump graph: one line per run through every game's net, each bonus start marked, and axes
// whose ticks are round numbers covering the whole curve.
#include <gtest/gtest.h>

#include <regex>

#include "sim/report/slump_svg.h"

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SlumpSvg, DrawsEveryRunAndMarksItsBonusStarts) {
  sim::SlumpSeries first{1, {-3, -6, 6, 3, 18, 15}, {{3, true}, {5, false}}};
  sim::SlumpSeries second{2, {-3, -6, -9, -12}, {}};
  const std::string svg = sim::SlumpSvg({first, second});

  EXPECT_EQ(Count(svg, "<polyline"), 2u);
  // A line starts at (0, 0) and has one point per game.
  const std::regex points(R"(points="([^"]*)\")");
  std::vector<size_t> sizes;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), points); it != std::sregex_iterator(); ++it)
    sizes.push_back(Count((*it)[1].str(), ",") - 1);
  EXPECT_EQ(sizes, (std::vector<size_t>{6, 4}));
  // One circle per BIG start and one square per REG start, plus one of each in the legend.
  EXPECT_EQ(Count(svg, "<circle"), 2u);
  EXPECT_EQ(Count(svg, "height=\"7\""), 2u);
  EXPECT_NE(svg.find(">run 1<"), std::string::npos);
  EXPECT_NE(svg.find(">run 2<"), std::string::npos);
  EXPECT_NE(svg.find(">games<"), std::string::npos);
}

TEST(SlumpSvg, TicksAreRoundSteps) {
  struct Case {
    double span;
    int ticks;
    double step;
  };
  for (const Case& c :
       {Case{12050, 10, 2000}, Case{100, 10, 10}, Case{7, 10, 1}, Case{3600, 8, 500}, Case{0, 8, 1}, Case{1, 8, 1}})
    EXPECT_EQ(sim::NiceStep(c.span, c.ticks), c.step) << c.span;
}

}  // namespace
