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

}  // namespace
}  // namespace cpstab::test
