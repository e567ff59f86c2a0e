#include "basics/numbers.h"

#include "test_support.h"

namespace cpstab::test {
namespace {

struct NumberCase {
  double value;
  const char* shortest;
  const char* fifteen_digits;
  const char* plain;  // without an exponent from 1e-6 up to below 1e15
};

const NumberCase kNumbers[] = {
    {47.364586893976231, "47.36458689397623", "47.3645868939762",
     "47.36458689397623"},
    {3.0911467234940577, "3.0911467234940577", "3.09114672349406",
     "3.0911467234940577"},
    {4.6999999999999993, "4.699999999999999", "4.7", "4.699999999999999"},
    {1.25, "1.25", "1.25", "1.25"},
    {-7.5750000000000002, "-7.575", "-7.575", "-7.575"},
    {0.0, "0", "0", "0"},
    {-0.0, "-0", "-0", "-0"},
    {1e21, "1e+21", "1e+21", "1e+21"},
    {123456789012345680.0, "123456789012345680", "1.23456789012346e+17",
     "123456789012345680"},
    {1e-5, "1e-05", "1e-05", "0.00001"},
    {0.0001, "1e-04", "0.0001", "0.0001"},
    {1e-6, "1e-06", "1e-06", "0.000001"},
    {9.99e-7, "9.99e-07", "9.99e-07", "9.99e-07"},
    {1234000, "1234000", "1234000", "1234000"},
    {999999999999999.9, "999999999999999.9", "1e+15", "999999999999999.9"},
    {2.5e15, "2.5e+15", "2.5e+15", "2.5e+15"},
    {0x0.0000000000001p-1022, "5e-324", "4.94065645841247e-324", "5e-324"},
    {-0x1.0000000000000p-1022, "-2.2250738585072014e-308",
     "-2.2250738585072e-308", "-2.2250738585072014e-308"},
    {0x1.fffffffffffffp+1023, "1.7976931348623157e+308",
     "1.79769313486232e+308", "1.7976931348623157e+308"},
    {kInf, "Infinity", "Infinity", "Infinity"},
    {-kInf, "-Infinity", "-Infinity", "-Infinity"},
    {kNaN, "NaN", "NaN", "NaN"},
    {-kNaN, "NaN", "NaN", "NaN"},
};

TEST(NumberText, WritesShortestFifteenDigitAndPlainForms) {
  for (const auto& c : kNumbers) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(shortest_text(c.value).view(), c.shortest);
    EXPECT_EQ(significant_text(c.value, 15).view(), c.fifteen_digits);
    EXPECT_EQ(plain_text(c.value).view(), c.plain);
  }
}

// The decimals a sentence gives for a value, worked out with Python's
// decimal module on the double's exact value: the nearest, and the nearest
// at most and at least it whose double reads back as such.
TEST(NumberText, RoundsToADecimalOfFewerDigitsEitherWay) {
  struct Case {
    double x;
    int digits;
    const char* nearest;
    const char* down;
    const char* up;
  };
  const Case cases[] = {
      {35.2669788929738, 4, "35.27", "35.26", "35.27"},
      {-44.9140412601961, 4, "-44.91", "-44.92", "-44.91"},
      {39.36458689397623, 4, "39.36", "39.36", "39.37"},
      // 0.1 is a little more than a tenth, and reads back from "0.1".
      {0.1, 4, "0.1", "0.1", "0.1"},
      {2.5, 4, "2.5", "2.5", "2.5"},
      // Rounding up adds a digit before the point.
      {9.9996, 4, "10", "9.999", "10"},
      {999999.96, 4, "1000000", "999900", "1000000"},
      // Plainly, however large or small a person writes it.
      {12345.6, 4, "12350", "12340", "12350"},
      {1234567.8, 4, "1235000", "1234000", "1235000"},
      {0.000123456, 4, "0.0001235", "0.0001234", "0.0001235"},
      {-8.881784197001252e-16, 4, "-8.882e-16", "-8.882e-16", "-8.881e-16"},
      // A tie goes to the even digit, as the double is exactly 0.125.
      {0.125, 2, "0.12", "0.12", "0.13"},
      {-0.0, 4, "-0", "-0", "-0"},
      // 1.8e+308 is beyond the doubles: the nearest within is 1.79e+308.
      {-0x1.fffffffffffffp+1023, 3, "-1.79e+308", "-1.7976931348623157e+308",
       "-1.79e+308"},
      {kInf, 4, "Infinity", "Infinity", "Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const auto rounded = [&](Toward toward) {
      return std::string(
          plain_text(rounded_decimal(c.x, c.digits, toward)).view());
    };
    EXPECT_EQ(rounded(Toward::nearest), c.nearest);
    EXPECT_EQ(rounded(Toward::down), c.down);
    EXPECT_EQ(rounded(Toward::up), c.up);
  }
  EXPECT_TRUE(std::isnan(rounded_decimal(kNaN, 4, Toward::up)));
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
