/*
 * Checks how the twelve values of a rocket file are read, by comparing the record from read_text
 * with an expected one and the message from failure_of with an expected text, word for word. The
 * inputs stand mostly in constant tables, each walked by a loop in a test of its own, so a new
 * case is a new row. The tables for single values swap one text into the worked example and leave
 * the other eleven values as they are. The UTF-16 inputs are built by a helper when the program
 * starts, and the tables hold views of them, so those strings have to be defined first.
 */
#include <string>
#include <string_view>

#include "test_support.h"

namespace cpstab::test {
namespace {

using namespace std::string_view_literals;

// A file as Windows writes "Unicode" text: a byte-order mark, then UTF-16
// code units in the given byte order.
std::string utf16_file(std::u16string_view text, bool little_endian) {
  // Both marks are the code point U+FEFF, its two bytes in either order. Neither literal holds a
  // NUL, so building the string from a plain char pointer keeps both bytes.
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  // The byte order applies within each unit, not across a surrogate pair: U+1F680 is D83D DE80, so
  // little-endian gives 3D D8 80 DE.
  for (const char16_t unit : text) {
    // For ASCII the low byte is the character and the high byte is NUL, so '1' becomes 31 00 or 00
    // 31. The string then holds NULs and has to be passed on by its size, not as a C string.
    const char low = static_cast<char>(unit & 0xFF);
    // char16_t is unsigned, so the shift fills with zeros: the arrow U+2192 splits into 92 and 21.
    const char high = static_cast<char>(unit >> 8);
    bytes += little_endian ? low : high;
    bytes += little_endian ? high : low;
  }
  return bytes;
}

// Initialised at run time, in order of definition within this source file. kLayouts stores a view
// of this string, so moving the definition below that table would take the view before the string
// exists.
const std::string kUtf16LeExample =
    utf16_file(u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n", true);
// Takes the same text as the little-endian string, so a difference between the two records can
// come from the byte order alone.
const std::string kUtf16BeExample =
    utf16_file(u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n", false);
// Characters beyond the first 65536 are two UTF-16 units; the reader passes
// them on whole, and here they stand in a note after the values.
const std::string kUtf16NotesExample = utf16_file(
    u"10 c\u00f4ne \U0001F680\r\n2 3\r\n8 4 6 5 7 50 4 35 4 \u2192\r\n", true);

// The worked example: 10 / 2 3 / 8 4 6 5 7 50 4 35 4.
constexpr RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
constexpr const char* kExampleText = "10\n2 3\n8 4 6 5 7 50 4 35 4\n";

// One accepted file; rows are filled by position: name, text, expected record.
struct LayoutCase {
  const char* name;
  // A view rather than a char pointer, because one row holds NUL bytes after the values: with the
  // sv suffix the length comes from the literal, while a pointer would end at the first NUL. The
  // view owns nothing, so a row may refer only to text that lives as long as the table.
  std::string_view text;
  // Braced records follow the order of the file: LL, T, N, A, B, S, M, L, YFO, D, CG, DMAX.
  RocketData expected;
};

// Values are taken in three reads: LL, then T and N, then the nine fin values. Each read starts on
// a new line, runs on over line ends until it has its values, and drops the rest of its last line.
// So with 2*10, 5*1 and 9*2 on three lines the surplus repeats are not carried on: LL is 10, T and
// N are 1, and nine 2s fill the rest. The expected -0.0 is written as a real, since the integer -0
// has no sign.
const LayoutCase kLayouts[] = {
    {"three lines", kExampleText, kExample},
    {"no line end at the end", "10\n2 3\n8 4 6 5 7 50 4 35 4", kExample},
    {"CR LF line ends", "10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n", kExample},
    {"tabs and runs of blanks", "  10\t\n\t2\t \t3 \n 8\t4 6  5 7 50 4 35 4  ",
     kExample},
    {"commas with optional blanks", "10\n2, 3\n8,4 , 6,5,7 ,50,  4,35,4\n",
     kExample},
    {"a comma at the end of each line", "10,\n2,3,\n8,4,6,5,7,50,4,35,4,\n",
     kExample},
    {"a comma, then the next value on the next line",
     "10\n2,\n3\n8 4 6 5 7 50 4 35 4\n", kExample},
    {"one value per line", "10\n2\n3\n8\n4\n6\n5\n7\n50\n4\n35\n4\n", kExample},
    {"notes after the values of each line",
     "10 nose, ogive/\n2 3 two = ogive, 3 fins\n8 4 6 5 7 50 4 35 4 fins /*\n",
     kExample},
    {"the rest of the first line skipped", "10 20\n2 3\n8 4 6 5 7 50 4 35 4\n",
     kExample},
    {"T alone, N on the next line with 99 skipped",
     "10\n2\n3 99\n8 4 6 5 7 50 4 35 4\n", kExample},
    {"an empty first line", "\n10\n2 3\n8 4 6 5 7 50 4 35 4\n", kExample},
    {"empty and blank lines where values are still needed",
     "\n \n10\n\n\t\n2\n\n3\n\n8 4 6\n\r\n5 7 50 4 35 4\n", kExample},
    {"anything after the last value is never read",
     "10\n2 3\n8 4 6 5 7 50 4 35 4 \x01\xff garbage\n\0\0\0\nxyz"sv, kExample},
    {"a slash right after the last value of each read",
     "10/\n2 3/\n8 4 6 5 7 50 4 35 4/\n", kExample},
    {"a UTF-8 byte-order mark",
     "\xEF\xBB\xBF"
     "10\n2 3\n8 4 6 5 7 50 4 35 4\n",
     kExample},
    {"UTF-16, little-endian, with CR LF line ends", kUtf16LeExample, kExample},
    {"UTF-16, big-endian, with CR LF line ends", kUtf16BeExample, kExample},
    {"UTF-16 with characters beyond ASCII in the notes", kUtf16NotesExample,
     kExample},
    {"repeat counts, filling fields of both types",
     "10\n2*3\n3*4.0 5 7 50 2*4 4\n",
     {10, 3, 3, 4, 4, 4, 5, 7, 50, 4, 4, 4}},
    {"a repeat count beyond the read's last field",
     "2*10\n5*1\n9*2\n",
     {10, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {"a repeat count carried over a line end of the values",
     "10\n2 3\n8 4 6\n5 7 50 3*4\n",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 4, 4}},
    {"negative and zero values pass as read",
     "-10\n1 -3\n0 -0 -6 5 7 50 0 -35 4\n",
     {-10, 1, -3, 0, -0.0, -6, 5, 7, 50, 0, -35, 4}},
};

TEST(Reader, ReadsEveryLayout) {
  for (const auto& c : kLayouts) {
    // Adds the row's name to a failure reported during this pass of the loop, since the check
    // stands in one place for all rows.
    SCOPED_TRACE(c.name);
    expect_same_record(read_text(c.text), c.expected);
  }
}

TEST(Reader, PassesOverAMillionEmptyLines) {
  const std::string text = std::string(1000000, '\n') + kExampleText;
  expect_same_record(read_text(text), kExample);
  EXPECT_EQ(failure_of(std::string(1000000, '\n') + "10\n2 x\n"),
            "dadoscp.txt:1000002: N (number of fins) must be a whole number, "
            "found \"x\"");
}

// One value text in the place of the root chord A.
struct RealCase {
  const char* text;
  // Written mostly as a hexadecimal literal, which names one exact double: 0x1.8p+3 is 1.5 times
  // 8, or 12, and 0x1.999999999999ap-4 is the double nearest to 0.1.
  double expected;
};

// The exponent may follow D or E in either case, or a bare sign, so 1.2+1 is 12 and 5-2 is 0.05.
// Too small a number becomes zero and keeps its sign, as -1e-400 does, while 1e-310 and 4.9e-324
// stay as subnormal values. A zero with a huge exponent is still zero, not an overflow. Infinities
// and NaN are taken as values when written as words; digits that overflow, such as 1E400, are
// refused, as kBadFiles shows.
constexpr RealCase kReals[] = {
    {"12", 0x1.8p+3},
    {"1.2D1", 0x1.8p+3},
    {"1.2d1", 0x1.8p+3},
    {"1.2E1", 0x1.8p+3},
    {"1.2e1", 0x1.8p+3},
    {"1.2e+1", 0x1.8p+3},
    {"120D-1", 0x1.8p+3},
    {"+12.", 0x1.8p+3},
    {"0012.000", 0x1.8p+3},
    {".5", 0x1p-1},
    {"5.", 0x1.4p+2},
    {"-5.5", -0x1.6p+2},
    {"0.1", 0x1.999999999999ap-4},
    {"1.2+1", 0x1.8p+3},
    {"5-2", 0x1.999999999999ap-5},
    {".5-0", 0x1p-1},
    {"-0", -0.0},
    {"1.7976931348623157e308", 0x1.fffffffffffffp+1023},
    {"1e-310", 0x0.012688b70e62bp-1022},
    {"4.9e-324", 0x0.0000000000001p-1022},
    {"1e-400", 0.0},
    {"-1e-400", -0.0},
    {"0e99999999999999999999", 0.0},
    {"1e-99999999999999999999", 0.0},
    {"Inf", kInf},
    {"+inf", kInf},
    {"-Infinity", -kInf},
    {"INFINITY", kInf},
    {"NaN", kNaN},
    {"nan", kNaN},
    {"-NAN", -kNaN},
};

TEST(Reader, ReadsEveryRealForm) {
  for (const auto& c : kReals) {
    SCOPED_TRACE(c.text);
    // Copied afresh for each row, so only A differs from the example, and a value text that
    // shifted its neighbours would show up in the other fields.
    RocketData expected = kExample;
    expected.A = c.expected;
    // The leading std::string makes the first + a string join; two char pointers cannot be added.
    expect_same_record(
        read_text(std::string("10\n2 3\n") + c.text + " 4 6 5 7 50 4 35 4\n"),
        expected);
  }
}

// One value text in the place of the fin count N.
struct WholeCase {
  const char* text;
  // Exactly 32 bits, so the largest and smallest values in the table are the ends of the type.
  std::int32_t expected;
};

// Signs and leading zeros are allowed, and -0 is plain 0, as whole numbers have no negative zero.
// 2147483648 alone is too large for a 32-bit int, so the lowest value is written as -2147483647 -
// 1, which stays within int throughout.
constexpr WholeCase kWholes[] = {
    {"3", 3},
    {"+3", 3},
    {"-3", -3},
    {"0003", 3},
    {"-0", 0},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
};

// N comes back as read even at -3 or at the lowest 32-bit value, whereas T is held to the codes 1
// to 3, as kBadFiles shows.
TEST(Reader, ReadsEveryWholeForm) {
  for (const auto& c : kWholes) {
    SCOPED_TRACE(c.text);
    RocketData expected = kExample;
    expected.N = c.expected;
    expect_same_record(
        read_text(std::string("10\n2 ") + c.text + "\n8 4 6 5 7 50 4 35 4\n"),
        expected);
  }
}

// One refused file. Rows have no name, so the text itself serves as the trace.
struct BadCase {
  // The length has to come with the text here too: the row of eight NUL bytes, given with an
  // explicit 8, would be empty as a C string.
  std::string_view text;
  // Can be a C string although some inputs hold NULs, since a diagnostic shows such a byte as the
  // four characters \x00.
  const char* diagnostic;
};

// utf16_file gives an even number of bytes, two for the mark and two per unit, so one more byte
// leaves half a unit at the end. The expected message names that, not the missing DMAX.
const std::string kUtf16OddByte =
    utf16_file(u"10\r\n2 3\r\n8 4 6 5 7 50 4 35", true) + "4";
// The degree sign touches the 4, so it belongs to the value and spoils it, while in
// kUtf16NotesExample a blank parts the value from the note. The message quotes U+00B0 as its UTF-8
// bytes C2 B0.
const std::string kUtf16BadValue =
    utf16_file(u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\u00b0\r\n", true);
// Ends after the second line: N is refused there, so the missing fin values are not what gets
// reported.
const std::string kUtf16BeBadValue = utf16_file(u"10\r\n2 x\r\n", false);
// A surrogate pair whose second half is the file's last: it is decoded whole
// at the very end of the input.
const std::string kUtf16PairAtTheEnd = utf16_file(u"1\U00010000", true);

const BadCase kBadFiles[] = {
    {"",
     "dadoscp.txt: the file is empty; it needs 12 values: LL; T N; A B S "
     "M L YFO D CG DMAX"},
    {"\xEF\xBB\xBF",
     "dadoscp.txt: the file is empty; it needs 12 values: LL; "
     "T N; A B S M L YFO D CG DMAX"},
    {"\n\n \n",
     "dadoscp.txt: the file ends after line 3, before LL (nose "
     "cone length); it needs 12 values: LL; T N; A B S M L YFO D CG "
     "DMAX"},
    {"10\n2 3\n",
     "dadoscp.txt: the file ends after line 2, before A (fin root chord): "
     "the values read were LL = 10 (line 1), T = 2 and N = 3 (line 2); A, B, "
     "S, M, L, YFO, D, CG and DMAX are missing; it needs 12 values: LL; T N; "
     "A B S M L YFO D CG DMAX"},
    {"10 2 3 8 4 6 5 7 50 4 35 4\n",
     "dadoscp.txt: the file ends after line 1, before T (nose shape code), "
     "and line 1 holds more than LL = 10: only LL is read from line 1, and "
     "the rest of that line, from \"2\" on, is skipped; write the values on "
     "three lines: LL on line 1; T N on line 2; A B S M L YFO D CG DMAX on "
     "line 3"},
    // A note after LL on a line alone is no value.
    {"10 nose\n",
     "dadoscp.txt: the file ends after line 1, before T (nose shape code): "
     "the values read were LL = 10 (line 1); T, N, A, B, S, M, L, YFO, D, CG "
     "and DMAX are missing; it needs 12 values: LL; T N; A B S M L YFO D CG "
     "DMAX"},
    {"10\n2 3\n8 4 6 5 7 50 100mm 35 4\n",
     "dadoscp.txt:3: D (body diameter) must be a number, found \"100mm\"; "
     "the file takes plain numbers, all lengths in one unit that it does not "
     "name: write 100"},
    {"10\n2 3\n8 4 6 5 7 50 4 -3.5cm 4\n",
     "dadoscp.txt:3: CG (centre of gravity position) must be a number, found "
     "\"-3.5cm\"; the file takes plain numbers, all lengths in one unit that "
     "it does not name: write -3.5"},
    {"10\n2 3\n8 4 6 5 7 50 4",
     "dadoscp.txt: the file ends after line 3, before CG (centre of gravity "
     "position): the values read were LL = 10 (line 1), T = 2 and N = 3 "
     "(line 2), A = 8, B = 4, S = 6, M = 5, L = 7, YFO = 50 and D = 4 (line "
     "3); CG and DMAX are missing; if a missing value belongs earlier, each "
     "value after the gap was taken for the field before its own, so add it "
     "in its place; it needs 12 values: LL; T N; A B S M L YFO D CG DMAX"},
    // A line left out: the fin values went to T and N, and the rest of their
    // line was skipped.
    {"10\n8 4 6 5 7 50 4 35 4\n",
     "dadoscp.txt: the file ends after line 2, before A (fin root chord): "
     "the values read were LL = 10 (line 1), T = 8 and N = 4 (line 2); A, B, "
     "S, M, L, YFO, D, CG and DMAX are missing; it needs 12 values: LL; T N; "
     "A B S M L YFO D CG DMAX"},
    {"2 3\n8 4 6 5 7 50 4 35 4\n",
     "dadoscp.txt: the file ends after line 2, before A (fin root chord): "
     "the values read were LL = 2 (line 1), T = 8 and N = 4 (line 2); A, B, "
     "S, M, L, YFO, D, CG and DMAX are missing; it needs 12 values: LL; T N; "
     "A B S M L YFO D CG DMAX"},
    // Values as the reader took them: a repeat count, exponents, empty lines
    // and a value a line.
    {"\n1.2D1\n\n2*3\n-0\n.5e1 3*7\n",
     "dadoscp.txt: the file ends after line 6, before YFO (nose tip to fin "
     "root leading edge): the values read were LL = 12 (line 2), T = 3 and N "
     "= 3 (line 4), A = -0 (line 5), B = 5, S = 7, M = 7 and L = 7 (line 6); "
     "YFO, D, CG and DMAX are missing; if a missing value belongs earlier, "
     "each value after the gap was taken for the field before its own, so "
     "add it in its place; it needs 12 values: LL; T N; A B S M L YFO D CG "
     "DMAX"},
    {"10\n2.0 3\n8 4 6 5 7 50 4 35 4\n",
     "dadoscp.txt:2: T (nose shape code) must be a whole number, found "
     "\"2.0\""},
    {"10\n2 3.5\n8 4 6 5 7 50 4 35 4\n",
     "dadoscp.txt:2: N (number of fins) must be a whole number, found \"3.5\""},
    {"10\n2 3e0\n",
     "dadoscp.txt:2: N (number of fins) must be a whole "
     "number, found \"3e0\""},
    {"10\n2 5-2\n",
     "dadoscp.txt:2: N (number of fins) must be a whole "
     "number, found \"5-2\""},
    {"10\n2 +-3\n",
     "dadoscp.txt:2: N (number of fins) must be a whole "
     "number, found \"+-3\""},
    {"10\n2 inf\n",
     "dadoscp.txt:2: N (number of fins) must be a whole "
     "number, found \"inf\""},
    {"10\n2 2147483648\n",
     "dadoscp.txt:2: N (number of fins) must be a whole number from "
     "-2147483648 to 2147483647, found \"2147483648\""},
    {"10\n-2147483649 3\n",
     "dadoscp.txt:2: T (nose shape code) must be a whole number from "
     "-2147483648 to 2147483647, found \"-2147483649\""},
    {"ten\n",
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"ten\""},
    {"10\n2 3\n8 4 6 5 7 50 4 35 4e\n",
     "dadoscp.txt:3: DMAX (ninth value of the fin line, not used) must be a "
     "number, found \"4e\""},
    {"10\n2 3\n8 4 6 5 7 50 4 35. 1.2.3\n",
     "dadoscp.txt:3: DMAX (ninth value of the fin line, not used) must be a "
     "number, found \"1.2.3\""},
    {"10\n2 3\n8 4 1E400 5 7 50 4 35 4\n",
     "dadoscp.txt:3: S (fin semi-span) must be a number no larger in "
     "magnitude than 1.7976931348623157e308, found \"1E400\""},
    {"10\n2 3\n8 4 6 5 7 50 -1.8d308 35 4\n",
     "dadoscp.txt:3: D (body diameter) must be a number no larger in "
     "magnitude than 1.7976931348623157e308, found \"-1.8d308\""},
    {"10\n4 3\n8 4 6 5 7 50 4 35 4\n",
     "dadoscp.txt:2: T (nose shape code) must be 1 (conical), 2 (ogive) or 3 "
     "(parabolic), found 4"},
    {"10\n\n0\n3\n8 4 6 5 7 50 4 35 4\n",
     "dadoscp.txt:3: T (nose shape code) must be 1 (conical), 2 (ogive) or 3 "
     "(parabolic), found 0"},
    // The whole file is read before the shape code is judged.
    {"10\n-1 3\n8 x\n",
     "dadoscp.txt:3: B (fin tip chord) must be a number, "
     "found \"x\""},
    {"10\n2,,3\n",
     "dadoscp.txt:2: N (number of fins) has no value: an empty "
     "entry stands in its place (two commas in a row, a comma "
     "first, or a repeat count such as 3* with nothing after "
     "it)"},
    {",10\n",
     "dadoscp.txt:1: LL (nose cone length) has no value: an empty "
     "entry stands in its place (two commas in a row, a comma first, "
     "or a repeat count such as 3* with nothing after it)"},
    {"10\n2 3\n8, 4\n, ,6\n",
     "dadoscp.txt:4: S (fin semi-span) has no "
     "value: an empty entry stands in its place (two "
     "commas in a row, a comma first, or a repeat "
     "count such as 3* with nothing after it)"},
    {"10\n2 3\n8 4 2* 7 50 4 35 4\n",
     "dadoscp.txt:3: S (fin semi-span) has no value: an empty entry stands in "
     "its place (two commas in a row, a comma first, or a repeat count such "
     "as 3* with nothing after it)"},
    {"10\n2 3\n8 4 6 / 7 50 4 35 4\n",
     "dadoscp.txt:3: a slash ends the values before M (fin sweep distance) is "
     "given; the values expected here are A B S M L YFO D CG DMAX"},
    {"/\n",
     "dadoscp.txt:1: a slash ends the values before LL (nose cone "
     "length) is given; the values expected here are LL"},
    {"10\n2 3\n0*5 4 6\n",
     "dadoscp.txt:3: A (fin root chord) has a bad "
     "repeat count: in r*value, r must be a whole "
     "number from 1 up, found \"0*5\""},
    {"10\n2 3\n8 -2*5\n",
     "dadoscp.txt:3: B (fin tip chord) has a bad "
     "repeat count: in r*value, r must be a whole number "
     "from 1 up, found \"-2*5\""},
    {"10\n2 3\n8 *5\n",
     "dadoscp.txt:3: B (fin tip chord) has a bad repeat "
     "count: in r*value, r must be a whole number from 1 "
     "up, found \"*5\""},
    {"10\n2 3\n8 99999999999999999999*5\n",
     "dadoscp.txt:3: B (fin tip chord) has a bad repeat count: in r*value, r "
     "must be a whole number from 1 up, found \"99999999999999999999*5\""},
    {"10\n2*3.5\n",
     "dadoscp.txt:2: T (nose shape code) must be a whole "
     "number, found \"2*3.5\""},
    {"10\n2 3\n8 4 2*3*4\n",
     "dadoscp.txt:3: S (fin semi-span) must be a "
     "number, found \"2*3*4\""},
    {"10\r\n2 x\r\n",
     "dadoscp.txt:2: N (number of fins) must be a whole "
     "number, found \"x\""},
    {"\n\n\n10 2\n3 x\n",
     "dadoscp.txt:5: N (number of fins) must be a whole "
     "number, found \"x\""},
    // Control characters and bytes outside ASCII never reach the terminal.
    {"\x7f"
     "ELF\x02\x01\x01\x03\x04\n",
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"\\x7fELF\\x02\\x01\\x01\\x03\\x04\""},
    {"1\x1b[2J\n",
     "dadoscp.txt:1: LL (nose cone length) must be a number, "
     "found \"1\\x1b[2J\""},
    {"\xc3\xa9\"\\\n",
     "dadoscp.txt:1: LL (nose cone length) must be a "
     "number, found \"\xc3\xa9\\\"\\\\\""},
    {"123456789012345678901234567890123456789012345x\n",
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"1234567890123456789012345678901234567890...\""},
    {"1\0"
     "2\n"sv,
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"1\\x002\"; NUL bytes between the characters look like UTF-16 text "
     "without a byte-order mark: save the file as UTF-8, or as UTF-16 with a "
     "byte-order mark"},
    // A file of NUL bytes alone, as /dev/zero or a disk image gives, is no
    // text at all.
    {std::string_view("\0\0\0\0\0\0\0\0", 8),
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\"; text holds no NUL bytes, "
     "so "
     "this looks like a binary file rather than a text file of values: write "
     "the values as plain text"},
    // "10" and a line end saved as UTF-16 without a byte-order mark.
    {"1\0000\0\n\0"sv,
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"1\\x000\\x00\"; NUL bytes between the characters look like UTF-16 "
     "text without a byte-order mark: save the file as UTF-8, or as UTF-16 "
     "with a byte-order mark"},
    // UTF-16 text: values are shown as the text they hold, in UTF-8.
    {kUtf16BadValue,
     "dadoscp.txt:3: DMAX (ninth value of the fin line, not used) must be a "
     "number, found \"4\xc2\xb0\""},
    {kUtf16BeBadValue,
     "dadoscp.txt:2: N (number of fins) must be a whole number, found \"x\""},
    {kUtf16PairAtTheEnd,
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"1\xf0\x90\x80\x80\""},
    {kUtf16OddByte,
     "dadoscp.txt: the file is UTF-16 text (it starts with a byte-order mark) "
     "but ends in the middle of a character: it holds an odd number of "
     "bytes"},
    {"\xFF\xFE",
     "dadoscp.txt: the file is empty; it needs 12 values: LL; T N; A B S M L "
     "YFO D CG DMAX"},
};

// The comparison is exact, so rewording a message in the reader means changing its rows here too.
TEST(Reader, GivesADiagnosticForEveryBadFile) {
  for (const auto& c : kBadFiles) {
    SCOPED_TRACE(c.text);
    // EXPECT rather than ASSERT, so one mismatch does not hide the rows after it.
    EXPECT_EQ(failure_of(c.text), c.diagnostic);
  }
}

// The bound counts the characters of a value's text, not the size of the number, and a text of
// exactly kMaxValueLength passes. The messages below spell the bound out as 1000, so they have to
// be kept in step with the constant.
TEST(Reader, RefusesAValueTextBeyondTheBound) {
  // The zeros and one digit make up exactly kMaxValueLength characters, and the value is 3, the N
  // of the example: leading zeros count towards the length though not towards the value.
  const std::string longest = std::string(kMaxValueLength - 1, '0') + "3";
  expect_same_record(read_text("10\n2 " + longest + "\n8 4 6 5 7 50 4 35 4\n"),
                     kExample);
  // So many 3s are far beyond 32 bits as well, but the message must be the one about length, not
  // the one about range.
  EXPECT_EQ(failure_of("10\n2 " + std::string(kMaxValueLength + 1, '3') + "\n"),
            "dadoscp.txt:2: N (number of fins) must be a whole number, found "
            "a text longer than 1000 characters: "
            "\"3333333333333333333333333333333333333333...\"");
  // A real at the bound, and one character more.
  const std::string real = "1.2" + std::string(kMaxValueLength - 3, '0');
  // "1.2" takes three characters, hence the - 3 above, and the zeros after it leave the value
  // unchanged.
  RocketData expected = kExample;
  // The double nearest to 1.2, so the long tail of zeros must not disturb the rounding.
  expected.A = 0x1.3333333333333p+0;
  expect_same_record(read_text("10\n2 3\n" + real + " 4 6 5 7 50 4 35 4\n"),
                     expected);
  // One more zero changes nothing in the value, so only the length can cause the refusal.
  EXPECT_EQ(failure_of("10\n2 3\n" + real + "0 4 6 5 7 50 4 35 4\n"),
            "dadoscp.txt:3: A (fin root chord) must be a number, found a text "
            "longer than 1000 characters: "
            "\"1.20000000000000000000000000000000000000...\"");
  // Five million digits would overflow a double too, yet the length is reported, and the quote is
  // cut to its first 40 characters, so the message stays short for a huge input.
  EXPECT_EQ(failure_of(std::string(5000000, '7') + "\n"),
            "dadoscp.txt:1: LL (nose cone length) must be a number, found a "
            "text longer than 1000 characters: "
            "\"7777777777777777777777777777777777777777...\"");
}

TEST(Reader, SkipsAHugeRestOfLineUnread) {
  // LL comes first, then each piece adds eight characters until the line reaches 8 << 20, or
  // 8388608: starting from 2 characters it ends at 8388610. The pieces hold an x, which would be
  // refused as a value, so a pass shows that nothing after LL is taken as one.
  std::string first_line = "10";
  while (first_line.size() < (8u << 20)) first_line += " 1.5e3,x";
  // kMaxValueLength limits one value, not a line, so the long line is no error. The next read must
  // still find its own line: T is 2 and N is 3, not numbers from the skipped part.
  expect_same_record(read_text(first_line + "\n2 3\n8 4 6 5 7 50 4 35 4\n"),
                     kExample);
}

}  // namespace
}  // namespace cpstab::test
