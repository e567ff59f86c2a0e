#include "basics/numbers.h"

#include "test_support.h"

namespace cpstab::test {
namespace {

struct NumberCase {
  double value;
  const char* shortest;
  const char* fifteen_digits;
};

const NumberCase kNumbers[] = {
    {47.364586893976231, "47.36458689397623", "47.3645868939762"},
    {3.0911467234940577, "3.0911467234940577", "3.09114672349406"},
    {4.6999999999999993, "4.699999999999999", "4.7"},
    {1.25, "1.25", "1.25"},
    {-7.5750000000000002, "-7.575", "-7.575"},
    {0.0, "0", "0"},
    {-0.0, "-0", "-0"},
    {1e21, "1e+21", "1e+21"},
    {123456789012345680.0, "123456789012345680", "1.23456789012346e+17"},
    {1e-5, "1e-05", "1e-05"},
    {0.0001, "1e-04", "0.0001"},
    {0x0.0000000000001p-1022, "5e-324", "4.94065645841247e-324"},
    {-0x1.0000000000000p-1022, "-2.2250738585072014e-308",
     "-2.2250738585072e-308"},
    {0x1.fffffffffffffp+1023, "1.7976931348623157e+308",
     "1.79769313486232e+308"},
    {kInf, "Infinity", "Infinity"},
    {-kInf, "-Infinity", "-Infinity"},
    {kNaN, "NaN", "NaN"},
    {-kNaN, "NaN", "NaN"},
};

TEST(NumberText, WritesShortestAndFifteenDigitForms) {
  for (const auto& c : kNumbers) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(shortest_text(c.value).view(), c.shortest);
    EXPECT_EQ(significant_text(c.value, 15).view(), c.fifteen_digits);
  }
}

TEST(NumberText, TheLongestTextsFitTheirBuffer) {
  EXPECT_EQ(significant_text(0x1.5555555555555p-1000, 17).view(),
            "1.2443514913376251e-301");
  EXPECT_EQ(shortest_text(-0x1.10fcbbf4cc645p-996).view(),
            "-1.5923066387068552e-300");
  EXPECT_EQ(whole_text(-2147483648LL).view(), "-2147483648");
}

// What is written is read back to the same bits, through the reader's own
// conversion: the result files give a script every bit.
TEST(NumberText, WrittenTextReadsBackToTheSameBits) {
  for (const double value :
       {47.364586893976231, 0.1, 1.0 / 3.0, 5e-324, -0.0, 0x1.0p-1022,
        0x1.fffffffffffffp+1023, -123456789012345680.0, kInf, -kInf}) {
    SCOPED_TRACE(value);
    double back = 0;
    ASSERT_EQ(parse_real(shortest_text(value).view(), back), ValueError::none);
    EXPECT_SAME_BITS(back, value);
    ASSERT_EQ(parse_real(significant_text(value, 17).view(), back),
              ValueError::none);
    EXPECT_SAME_BITS(back, value);
  }
  double back = 0;
  ASSERT_EQ(parse_real(shortest_text(kNaN).view(), back), ValueError::none);
  EXPECT_TRUE(std::isnan(back));
}

// Every accepted form is a row of the reader's tables; these are the kinds
// of refusal that the reader turns into its diagnostics.
struct RefusalCase {
  const char* text;
  ValueError as_real;
  ValueError as_whole;
};

constexpr RefusalCase kRefusals[] = {
    {"", ValueError::not_real, ValueError::not_whole},
    {"+", ValueError::not_real, ValueError::not_whole},
    {".", ValueError::not_real, ValueError::not_whole},
    {"1.5", ValueError::none, ValueError::not_whole},
    {"1e", ValueError::not_real, ValueError::not_whole},
    {"1e+", ValueError::not_real, ValueError::not_whole},
    {"1x", ValueError::not_real, ValueError::not_whole},
    {"0x10", ValueError::not_real, ValueError::not_whole},
    {"1,5", ValueError::not_real, ValueError::not_whole},
    {"infinite", ValueError::not_real, ValueError::not_whole},
    {"1e400", ValueError::real_out_of_range, ValueError::not_whole},
    {"-1e400", ValueError::real_out_of_range, ValueError::not_whole},
    {"1.7976931348623159e308", ValueError::real_out_of_range,
     ValueError::not_whole},
    {"1.7976931348623158e308", ValueError::none, ValueError::not_whole},
    {"2147483648", ValueError::none, ValueError::whole_out_of_range},
    {"-2147483649", ValueError::none, ValueError::whole_out_of_range},
};

TEST(NumberText, RefusesTextsThatAreNotNumbersOfTheirKind) {
  for (const auto& c : kRefusals) {
    SCOPED_TRACE(c.text);
    double real = 7;
    std::int32_t whole = 7;
    EXPECT_EQ(parse_real(c.text, real), c.as_real);
    EXPECT_EQ(parse_whole(c.text, whole), c.as_whole);
    if (c.as_real != ValueError::none) {
      EXPECT_SAME_BITS(real, 7.0);
    }
    if (c.as_whole != ValueError::none) {
      EXPECT_EQ(whole, 7);
    }
  }
}

TEST(NumberText, ReadsRepeatCountsFromOneUpWithin64Bits) {
  std::uint64_t count = 0;
  EXPECT_TRUE(parse_repeat_count("3", count));
  EXPECT_EQ(count, 3u);
  EXPECT_TRUE(parse_repeat_count("18446744073709551615", count));
  EXPECT_EQ(count, 18446744073709551615u);
  for (const char* bad : {"", "0", "00", "+3", "-3", "18446744073709551616"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_repeat_count(bad, count));
  }
}

}  // namespace
}  // namespace cpstab::test
