#include "basics/smaller_larger.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace cpstab::test {
namespace {

constexpr double kTiny = 4.9406564584124654e-324;  // the smallest subnormal

// Bit for bit, and whichever way round the two are given: the libraries'
// fmin and fmax differ exactly there, in the sign of a zero.
TEST(Extremes, TheSameBitsWhicheverWayRoundAndOnEveryBuild) {
  struct Case {
    double a, b, smaller, larger;
  };
  const Case cases[] = {
      {0.0, -0.0, -0.0, 0.0},
      {0.0, 0.0, 0.0, 0.0},
      {-0.0, -0.0, -0.0, -0.0},
      {-0.0, kTiny, -0.0, kTiny},
      {-kTiny, 0.0, -kTiny, 0.0},
      {1.0, 2.0, 1.0, 2.0},
      {-kInf, kInf, -kInf, kInf},
      {-1.7976931348623157e308, 1.7976931348623157e308, -1.7976931348623157e308,
       1.7976931348623157e308},
      {kNaN, -0.0, -0.0, -0.0},
      {kNaN, 3.0, 3.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(bits_of(smaller(c.a, c.b)), bits_of(c.smaller));
    EXPECT_EQ(bits_of(smaller(c.b, c.a)), bits_of(c.smaller));
    EXPECT_EQ(bits_of(larger(c.a, c.b)), bits_of(c.larger));
    EXPECT_EQ(bits_of(larger(c.b, c.a)), bits_of(c.larger));
  }
  EXPECT_TRUE(std::isnan(smaller(kNaN, kNaN)));
  EXPECT_TRUE(std::isnan(larger(kNaN, kNaN)));
}

}  // namespace
}  // namespace cpstab::test
