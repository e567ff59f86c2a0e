/*
 * Pins the exact text produced for doubles and for quoted strings, and checks that shortest number
 * text parses back to the identical double.
 */
#include "test_support.h"

namespace cpstab::test {
namespace {

struct NumberCase {
  double value;
  const char* shortest;
  // At 15 significant digits nearby doubles can merge: 4.6999999999999993 rounds to 4.7, so this
  // form need not read back exactly.
  const char* fifteen_digits;
};

// Shortest form takes whichever notation has fewer characters: 0.0001 becomes 1e-04, while
// 123456789012345680 stays positional. Both NaN signs give the same text.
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

TEST(NumberText, ShortestTextReadsBackToTheSameBits) {
  for (const double value : {47.364586893976231, 0.1, 1.0 / 3.0, 5e-324, -0.0,
                             0x1.fffffffffffffp+1023, kInf, -kInf}) {
    double back = 0;
    ASSERT_EQ(parse_real(shortest_text(value).view(), back), ValueError::none);
    // Compares bits because == would accept 0.0 for -0.0.
    EXPECT_SAME_BITS(back, value);
  }
}

TEST(QuotedText, EscapesWhatATerminalWouldActOnAndCutsLongText) {
  EXPECT_EQ(quoted_text("abc"), "\"abc\"");
  EXPECT_EQ(quoted_text("a\tb\r\n"), "\"a\\tb\\r\\n\"");
  EXPECT_EQ(quoted_text("\x1b]0;x\x07\x9b"), "\"\\x1b]0;x\\x07\\x9b\"");
  EXPECT_EQ(quoted_text("say \"\\\""), "\"say \\\"\\\\\\\"\"");
  // The explicit length keeps the NUL; a plain literal would end there and give an empty view.
  EXPECT_EQ(quoted_text(std::string_view("\0", 1)), "\"\\x00\"");
  // The limit counts input characters; quotes and dots come on top.
  EXPECT_EQ(quoted_text("abcdef", 4), "\"abcd...\"");
  // Unlike quoted_text, backslashes stay single and no quotes are added.
  EXPECT_EQ(printable_text("C:\\rockets\\\x1b", 40), "C:\\rockets\\\\x1b");
}

}  // namespace
}  // namespace cpstab::test
