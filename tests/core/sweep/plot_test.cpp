#include "sweep/plot.h"

#include <string>
#include <vector>

#include "test_support.h"

namespace cpstab::test {
namespace {

// The worked example; its XCP is 47.36458689397623 and D is 4, so SM is
// (47.36458689397623 - CG) / 4 (tests/checks/barrowman_reference.py).
const RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};

TEST(SweepPlot, ShowsTheAimTheCrossingsAndTheFilesOwnValue) {
  // L as written, for the margins of the reference's sweep.
  const SweepRange range{field::S, 2, 12, 101, Twins::as_written};
  const std::string plot =
      sweep_plot(kExample, range, margin_stretches(kExample, range));
  EXPECT_EQ(plot.rfind("<?xml", 0), 0u);
  EXPECT_NE(plot.find("width=\"640\""), std::string::npos);
  EXPECT_NE(plot.find("id=\"usual-aim\""), std::string::npos);
  EXPECT_NE(plot.find("<g id=\"overstable\">"), std::string::npos);
  EXPECT_NE(plot.find("<g id=\"own\">"), std::string::npos);
  // Four crossings, at 0, 1, 2 and 4 calibers, each with its value.
  const std::size_t crossings = plot.find("<g id=\"crossings\"");
  std::size_t count = 0;
  for (std::size_t at = plot.find("<circle", crossings);
       at < plot.find("</g>", crossings); at = plot.find("<circle", at + 1))
    ++count;
  EXPECT_EQ(count, 4u);
  EXPECT_NE(plot.find("<title>S = 3.383390151904794: SM 1</title>"),
            std::string::npos);
  EXPECT_NE(plot.find("S, in the data file's unit"), std::string::npos);
  EXPECT_EQ(plot.find("NaN"), std::string::npos);
  EXPECT_EQ(plot.find("Infinity"), std::string::npos);

  // Outside the range, and without a verdict over part of it.
  const SweepRange diameters{field::D, -4, 3, 8};
  const std::string other =
      sweep_plot(kExample, diameters, margin_stretches(kExample, diameters));
  EXPECT_NE(other.find("dadoscp.txt's D = 4 lies outside the range."),
            std::string::npos);
  EXPECT_EQ(other.find("<g id=\"own\">"), std::string::npos);
  EXPECT_NE(other.find("id=\"no-verdict\""), std::string::npos);
  EXPECT_EQ(other.find("NaN"), std::string::npos);
}

// The circles' centres across the picture, in the order written.
std::vector<double> circle_xs(const std::string& plot, const char* group) {
  std::vector<double> xs;
  const std::size_t start = plot.find(group);
  const std::size_t end = plot.find("</g>", start);
  for (std::size_t at = plot.find("<circle cx=\"", start); at < end;
       at = plot.find("<circle cx=\"", at + 1))
    xs.push_back(std::stod(plot.substr(at + 12)));
  return xs;
}

// Fins come whole: their margins are points, with no line through values
// no rocket has, and each crossing lies half way between two of them and
// names both (2.44 and 0.881 calibers by barrowman_reference.py).
TEST(SweepPlot, WholeNumbersArePointsAndCrossBetweenThem) {
  const SweepRange fins{field::N, 1, 8, 8};
  const std::string plot =
      sweep_plot(kExample, fins, margin_stretches(kExample, fins));
  EXPECT_EQ(plot.find("<polyline"), std::string::npos);
  const std::vector<double> points = circle_xs(plot, "<g id=\"designs\"");
  ASSERT_EQ(points.size(), 8u);
  const std::vector<double> crossings = circle_xs(plot, "<g id=\"crossings\"");
  ASSERT_EQ(crossings.size(), 3u);
  EXPECT_DOUBLE_EQ(crossings[0], (points[0] + points[1]) / 2);
  EXPECT_DOUBLE_EQ(crossings[2], (points[6] + points[7]) / 2);
  EXPECT_NE(plot.find("<title>SM 1 between N = 1 (0.881) and N = 2 (2.44)"),
            std::string::npos);
  EXPECT_EQ(stretch_text(margin_stretches(kExample, fins)[1], field::N),
            "N from 2 to 7 keeps the margin stable, above 2 and up to 4 "
            "calibers");
}

// Each tick's label lies within the picture, whatever the magnitude: a
// label of 1000 at the right edge moves in rather than lose its last 0.
TEST(SweepPlot, TickLabelsStayInThePicture) {
  for (const SweepRange& range :
       {SweepRange{field::CG, 300, 1000, 201},
        SweepRange{field::CG, 1000, 2500, 31}, SweepRange{field::LL, 1, 2, 3},
        SweepRange{field::CG, -1e6, 1e7, 11}}) {
    const std::string plot =
        sweep_plot(kExample, range, margin_stretches(kExample, range));
    for (std::size_t at = plot.find("text-anchor=\"middle\"");
         at != std::string::npos;
         at = plot.find("text-anchor=\"middle\"", at + 1)) {
      const std::size_t open = plot.rfind("<text x=\"", at);
      const std::size_t from = plot.find('>', at) + 1;
      // The margin's axis label is turned, and lies along the picture.
      if (plot.substr(open, from - open).find("transform") != std::string::npos)
        continue;
      const double x = std::stod(plot.substr(open + 9));
      const std::string label = plot.substr(from, plot.find('<', from) - from);
      // 0.56 of the font size a character, as the writer measures text.
      const double half = 0.56 * 9 * static_cast<double>(label.size()) / 2;
      EXPECT_GE(x - half, 0) << label;
      EXPECT_LE(x + half, kPlotWidth) << label;
    }
  }
}

}  // namespace
}  // namespace cpstab::test
