#include "sweep/plot.h"

#include <string>
#include <vector>

#include "sweep/plot_frame.h"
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

  // A margin asked for at the frame's foot, 0 under a flat curve of 3.09,
  // is drawn and named.
  const SweepRange dmax{field::DMAX, 2, 6, 5};
  const Plot aimed =
      sweep_plot_for_page(kExample, dmax, margin_stretches(kExample, dmax),
                          kEnglish, PlotLayout{}, 0);
  EXPECT_NE(aimed.svg.find("<g id=\"aim\">"), std::string::npos);
  ASSERT_FALSE(aimed.notes.empty());
  EXPECT_EQ(aimed.notes.back(), "Dotted: SM 0, the margin asked for.");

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
  // At CG = 40 one fin is unstable, SM (38.52 - 40) / 4 = -0.369: the
  // frame's foot is that margin, and its design keeps its dot there.
  RocketData heavier = kExample;
  heavier.CG = 40;
  const std::string lower =
      sweep_plot(heavier, fins, margin_stretches(heavier, fins));
  EXPECT_EQ(circle_xs(lower, "<g id=\"designs\"").size(), 8u);
}

// Each tick's label lies within the picture, whatever the magnitude: a
// label of 1000 at the right edge moves in rather than lose its last 0,
// and stands two pixels clear of the edge.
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
      // Two pixels clear of each edge, to the hundredth the plot rounds to.
      EXPECT_GE(x - half, 2 - 0.005) << label;
      EXPECT_LE(x + half, kPlotWidth - 2 + 0.005) << label;
    }
  }
}

// Ticks step by the least of 1, 2 or 5 times a power of ten that leaves at
// most six steps; a curve of one margin is a line across the frame where
// the margin lies within it (SM = (47.36458689397623 - 35) / 4 puts it at
// 176 - 152 * 3.0911467 / 5 = 82.03), and nothing where it lies above.
TEST(SweepPlot, TicksAndAFlatCurveKeepToTheFrame) {
  const plot::Geometry s = plot::plot_geometry(
      kExample, {field::S, 0, 6, 13},
      margin_stretches(kExample, {field::S, 0, 6, 13}), PlotLayout{});
  EXPECT_EQ(s.field_ticks, (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));

  const SweepRange dmax{field::DMAX, 2, 6, 5};
  const plot::Geometry flat = plot::plot_geometry(
      kExample, dmax, margin_stretches(kExample, dmax), PlotLayout{});
  EXPECT_EQ(flat.field_ticks, (std::vector<double>{2, 3, 4, 5, 6}));
  EXPECT_EQ(flat.margin_ticks, (std::vector<double>{0, 1, 2, 3, 4, 5}));
  ASSERT_EQ(flat.curve.size(), 1u);
  EXPECT_EQ(flat.curve[0].size(), kPlotPoints);
  EXPECT_EQ(flat.curve[0].front().x, 40);
  EXPECT_EQ(flat.curve[0].front().y, 82.03);
  EXPECT_EQ(flat.curve[0].back().x, 312);
  EXPECT_EQ(flat.curve[0].back().y, 82.03);

  // One value alone is widened by half itself each side: S = 6 from 3 to
  // 9, and 0 by 1.
  const SweepRange six{field::S, 6, 6, 1};
  const plot::Frame alone =
      plot::plot_geometry(kExample, six, margin_stretches(kExample, six),
                          PlotLayout{})
          .frame;
  EXPECT_EQ(alone.x.low, 3);
  EXPECT_EQ(alone.x.high, 9);

  // SM = (47.36458689397623 + 100) / 4 = 36.84, above the 10 shown.
  RocketData far_forward = kExample;
  far_forward.CG = -100;
  const plot::Geometry above = plot::plot_geometry(
      far_forward, dmax, margin_stretches(far_forward, dmax), PlotLayout{});
  EXPECT_TRUE(above.frame.cut);
  EXPECT_EQ(above.frame.y.high, kHighestMarginShown);
  EXPECT_EQ(above.margin_ticks, (std::vector<double>{0, 2, 4, 6, 8, 10}));
  EXPECT_TRUE(above.curve.empty());
  EXPECT_EQ(sweep_plot(far_forward, dmax, margin_stretches(far_forward, dmax))
                .find("<polyline"),
            std::string::npos);
}

// The frame's edges in the picture: 40 pixels left for the margins' labels
// and 8 right, 24 above; 152 high at 320 pixels wide, taller with the
// width up to half again; a page's text and margins 1.5 times as large.
// The fins' axis runs over the range, from 1 fin.
TEST(SweepPlot, TheFrameKeepsItsMarginsAtEachWidth) {
  const SweepRange fins{field::N, 1, 8, 8};
  const std::vector<Stretch> stretches = margin_stretches(kExample, fins);
  struct Case {
    PlotLayout layout;
    double left, right, top, bottom;
  };
  for (const Case& c : {Case{{320, 1}, 40, 312, 24, 176},
                        Case{{358, 1.5}, 60, 346, 36, 36 + 152 * 358.0 / 320},
                        Case{{600, 1.5}, 60, 588, 36, 36 + 228}}) {
    const plot::Frame frame =
        plot::plot_geometry(kExample, fins, stretches, c.layout).frame;
    EXPECT_EQ(frame.left, c.left) << c.layout.width;
    EXPECT_EQ(frame.right, c.right) << c.layout.width;
    EXPECT_EQ(frame.top, c.top) << c.layout.width;
    EXPECT_DOUBLE_EQ(frame.bottom, c.bottom) << c.layout.width;
    EXPECT_EQ(frame.x.low, 1) << c.layout.width;
    EXPECT_EQ(frame.x.high, 8) << c.layout.width;
  }
}

}  // namespace
}  // namespace cpstab::test
