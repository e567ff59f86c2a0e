/*
 * Checks the advice that a rocket's numbers and the reader's notes on its data file lead to. Two
 * tables drive the broad tests: one pairs rockets with the openings of the lines they must draw,
 * the other pairs data file texts with the fields their notices must mention. Both go through
 * advice_for, which computes the stability, asks for the advice and keeps only its texts. Two more
 * tests compare whole sentences, so a change of wording shows there first. Most rockets are the
 * worked example with one field changed, which draws no advice itself, so a line that appears
 * comes from that change.
 */
#include "advice.h"

#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace cpstab::test {
namespace {

// The worked example: 10 / 2 3 / 8 4 6 5 7 50 4 35 4.
constexpr RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};

// The member pointer lets a table row name the field it changes. It reaches fields of type double
// only, so the fin count has a helper of its own. The change is made to a copy; kExample stays as
// it is for the other rows.
RocketData example_with(double RocketData::*field, double value) {
  RocketData rocket = kExample;
  rocket.*field = value;
  return rocket;
}

// Takes any count, also 0 and negative ones, since the rows need rockets that make no sense.
RocketData example_with_fins(std::int32_t N) {
  RocketData rocket = kExample;
  rocket.N = N;
  return rocket;
}

// Copies the texts in the order given, as the tests compare line by line, and the strings outlive
// the advice they came from.
std::vector<std::string> texts(const std::vector<Advice>& lines) {
  std::vector<std::string> out;
  for (const Advice& line : lines) out.push_back(line.text);
  return out;
}

// Without notes the advice rests on the rocket's numbers alone; the tests of what the reader
// noticed pass their own.
std::vector<std::string> advice_for(const RocketData& rocket,
                                    const ReaderNotes& notes = {}) {
  // The results are computed from this same rocket, so a case cannot pair a rocket with the
  // results of another.
  return texts(advice(rocket, compute_stability(rocket), notes));
}

// Each advice line must start with the text given, in this order, and no
// other line may be given. Values from tests/barrowman_reference.py.
struct AdviceCase {
  // Shown by SCOPED_TRACE when the row fails.
  const char* name;
  // Written by position, in the order of the data file: in the worked example the last nine values
  // 8 4 6 5 7 50 4 35 4 are A, B, S, M, L, YFO, D, CG and DMAX.
  RocketData rocket;
  // An empty list is a check too: the rocket must draw no advice at all. Neighbouring string
  // literals join into one, so the comma between two expected lines matters.
  std::vector<const char*> starts;
};

// SM is (XCP - CG) / D: with XCP 47.3646, CG 60 and D 4 it is -3.1589. Rows sit on both sides of
// the limits 0, 1 and 4. The last limit is tested on the unrounded margin: a CG of
// 31.36458689397623 draws nothing, while the slightly smaller 31.364586893976227 draws a line that
// still prints SM as 4. A negative D turns the sign of SM round, so those rows expect the line on
// D and no verdict on the margin.
const AdviceCase kAdvice[] = {
    {"worked example", kExample, {}},
    {"examples/conical", {10, 1, 3, 7, 3, 5.5, 4, 5.85, 50, 3.3, 43, 3.3}, {}},
    {"examples/ogive", {12.5, 2, 4, 8, 4, 6, 5, 6.71, 62, 4.1, 52, 4.1}, {}},
    {"examples/parabolic", {15, 3, 3, 10, 5, 7, 6, 7.83, 75, 5.4, 59, 5.4}, {}},
    {"examples/unstable",
     {10, 1, 3, 7, 3, 2.5, 4, 3.2, 50, 3.3, 45, 3.3},
     {"SM is -1.94940033546248: the centre of pressure lies ahead",
      "CG is 45: for a margin of one diameter with the same nose and fins, "
      "move the centre of gravity forward to 35.2669788929738 (XCP - D)"}},
    {"centre of gravity far back",
     example_with(&RocketData::CG, 60),
     {"SM is -3.15885327650594: ", "CG is 60: "}},
    {"marginal",
     example_with(&RocketData::CG, 45),
     {"SM is 0.591146723494058: the centre of pressure lies less than one "
      "body diameter behind",
      "CG is 45: for a margin of one diameter with the same nose and fins, "
      "move the centre of gravity forward to 43.3645868939762"}},
    {"centre of gravity at the centre of pressure",
     example_with(&RocketData::CG, 47.36458689397623),
     {"SM is 0: the centre of pressure lies less than one",
      "CG is 47.3645868939762: "}},
    {"negative diameter: XCP lies behind CG, though SM < 0",
     example_with(&RocketData::D, -4),
     {"D is -4: the body diameter must be greater than 0"}},
    {"no fins",
     example_with_fins(0),
     {"N is 0: the rocket has no fins", "SM is -7.575: "}},
    {"two fins",
     example_with_fins(2),
     {"N is 2: the fin and interference equations are derived for 3 or 4 "
      "fins, so with 2 fins the results are only an estimate"}},
    {"one fin",
     example_with_fins(1),
     {"N is 1: the fin and interference equations are derived for 3 or 4 "
      "fins, so with 1 fin the results",
      "SM is 0.881148706082772: ", "CG is 35: "}},
    {"four fins", example_with_fins(4), {}},
    {"five fins", example_with_fins(5), {"N is 5: the fin and interference"}},
    {"negative fin count",
     example_with_fins(-3),
     {"N is -3: a fin count cannot be negative"}},
    {"mid-chord line far off",
     example_with(&RocketData::L, 12),
     {"L is 12: a trapezoidal fin with A = 8, B = 4, S = 6 and M = 5 has a "
      "mid-chord line of 6.70820393249937"}},
    // 6.708 less 10 % is 6.037.
    {"mid-chord line 9 % short", example_with(&RocketData::L, 6.1), {}},
    {"mid-chord line 11 % short",
     example_with(&RocketData::L, 5.97),
     {"L is 5.97: "}},
    {"pointed tip", {10, 2, 3, 8, 0, 6, 5, 6.1, 50, 4, 35, 4}, {}},
    {"negative tip chord",
     example_with(&RocketData::B, -4),
     {"B is -4: the fin tip chord cannot be negative",
      "L is 7: a trapezoidal fin with A = 8, B = -4, S = 6 and M = 5 has a "
      "mid-chord line of 6.08276253029822"}},
    {"zero nose length",
     example_with(&RocketData::LL, 0),
     {"LL is 0: the nose cone length must be greater than 0"}},
    {"zero root chord",
     example_with(&RocketData::A, 0),
     {"A is 0: the fin root chord must be greater than 0",
      "L is 7: a trapezoidal fin with A = 0, B = 4, S = 6 and M = 5 has a "
      "mid-chord line of 9.21954445729289"}},
    {"zero semi-span",
     {10, 2, 3, 8, 4, 0, 5, 3, 50, 4, 35, 4},
     // No verdict, so nothing on the margin.
     {"S is 0: the fin semi-span must be greater than 0"}},
    {"zero diameter",
     example_with(&RocketData::D, 0),
     {"D is 0: the body diameter must be greater than 0",
      "CNF, CNR, XCP and SM are not finite numbers"}},
    {"NaN diameter",
     example_with(&RocketData::D, kNaN),
     {"D is NaN: D (body diameter) must be a finite number for the "
      "equations to mean anything",
      "CNF, KFB, CNR, XCP and SM are not finite numbers"}},
    {"infinite mid-chord line: no fin lift, no mid-chord check",
     example_with(&RocketData::L, kInf),
     {"L is Infinity: L (fin mid-chord line length) must be a finite "
      "number"}},
    {"fins infinitely far forward",
     example_with(&RocketData::YFO, -kInf),
     {"YFO is -Infinity: YFO (nose tip to fin root leading edge) must be a "
      "finite number",
      "XF, XCP and SM are not finite numbers"}},
    {"fins on the nose",
     example_with(&RocketData::YFO, 5),
     {"YFO is 5: the fins' leading edge lies on the nose cone, which ends at "
      "LL = 10",
      "SM is -6.68877046694084: ", "CG is 35: "}},
    {"fins right where the nose ends", example_with(&RocketData::LL, 50), {}},
    // XCP 40.9186932533410 lies ahead of CG, yet SM is 0.52.
    {"negative diameter with a small positive margin",
     {10, 1, 3, 8, 4, 6, 5, 7, 50, -4, 43, 4},
     {"D is -4: the body diameter must be greater than 0"}},
    {"infinite centre of gravity",
     example_with(&RocketData::CG, -kInf),
     {"CG is -Infinity: CG (centre of gravity position) must be a finite "
      "number",
      "SM is not a finite number"}},
    // 8 4 6,5 5 7 50 4 35 4: every value after S one field further.
    {"a decimal comma's shifted values: no centre of gravity on the rocket "
     "gives one diameter",
     {10, 2, 3, 8, 4, 6, 5, 5, 7, 50, 4, 35},
     {"L is 5: ", "YFO is 7: ", "SM is 0.0217191747960781: ",
      "CG is 4: even with the centre of gravity at the nose tip the margin "
      "stays below one diameter (XCP - D is -44.9140412601961, ahead of the "
      "nose tip), so the fins must grow or move back"}},
    {"a margin of 3.9 diameters", example_with(&RocketData::CG, 31.76), {}},
    // XCP - 16 exactly: SM is 4.
    {"a margin of 4 diameters",
     example_with(&RocketData::CG, 31.36458689397623),
     {}},
    {"a margin just over 4 diameters",
     example_with(&RocketData::CG, 31.364586893976227),
     {"SM is 4: the centre of pressure lies more than 4 body diameters "
      "behind the centre of gravity, so the rocket is overstable: it turns "
      "into the wind (weathercocks) and flies lower in wind; the usual aim "
      "is a margin of 1 to 2 diameters"}},
    {"overstable with the centre of gravity ahead of the nose tip",
     example_with(&RocketData::CG, -5),
     {"CG is -5: the centre of gravity lies ahead of the nose tip",
      "SM is 13.0911467234941: the centre of pressure lies more than 4 body "
      "diameters"}},
};

// Covers the advice drawn from the numbers, as no notes are passed.
TEST(Advice, GivesWhatEachRocketNeedsAndNothingElse) {
  for (const auto& c : kAdvice) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = advice_for(c.rocket);
    // Must come before the loop and must be an ASSERT: it leaves the test when the counts differ,
    // so starts[i] is never read past its end. Rows after the failing one are then not run.
    ASSERT_EQ(lines.size(), c.starts.size()) << ::testing::PrintToString(lines);
    // rfind with position 0 can match only at the very start, so this is a test for a prefix; text
    // found further on gives npos and fails.
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].rfind(c.starts[i], 0), 0u) << lines[i];
  }
}

TEST(Advice, SaysWhatIsWrongAndWhatToCheck) {
  // The target is XCP - D, here 47.3645868939762 - 4 = 43.3645868939762. The expected vector
  // stands in parentheses because the macro would otherwise take the comma between its strings as
  // the start of another argument.
  EXPECT_EQ(advice_for(example_with(&RocketData::CG, 60)),
            (std::vector<std::string>{
                "SM is -3.15885327650594: the centre of pressure lies ahead "
                "of the centre of gravity, so the rocket is statically "
                "unstable",
                "CG is 60: for a margin of one diameter with the same nose "
                "and fins, move the centre of gravity forward to "
                "43.3645868939762 (XCP - D), with nose weight for example"}));
  // The formula gives sqrt((5 + 2 - 4)^2 + 6^2) = sqrt(45) = 6.7082, and 12 is about 79 % more.
  // The example's own L of 7 is about 4 % more, which is why it draws no such line.
  EXPECT_EQ(advice_for(example_with(&RocketData::L, 12)),
            std::vector<std::string>{
                "L is 12: a trapezoidal fin with A = 8, B = 4, S = 6 and M = "
                "5 has a mid-chord line of 6.70820393249937, sqrt((M + B/2 - "
                "A/2)^2 + S^2); more than 10 % off suggests a typo, or "
                "another length such as the leading edge or the span"});
}

// What the reader notices in a data file: each row names, for every advice
// line it must give, the field that line must mention.
struct NoticeCase {
  const char* name;
  // The whole data file. It is read in three steps, LL, then the values up to N, then the nine
  // from A to DMAX, and each step starts on a new line.
  const char* text;
  // In the order of the notices; empty when nothing may be noticed.
  std::vector<const char*> fields;
};

// A comma counts as a decimal one only where blanks separate other values of the line, or where a
// number is left over after LL or N. In "8 4 6,5 5 7 50 4,5 35" the nine values taken are 8 4 6 5
// 5 7 50 4 5, so the first comma is met at S and the second at CG, and 35 stays unread.
const NoticeCase kNotices[] = {
    {"worked example", "10\n2 3\n8 4 6 5 7 50 4 35 4\n", {}},
    {"decimal comma in read 1",
     "10,5\n2 3\n8 4 6 5 7 50 4 35 4\n",
     {"LL (nose cone length)"}},
    {"decimal comma among blank-separated values",
     "10\n2 3\n8 4 6,5 5 7 50 4 35 4\n",
     {"S (fin semi-span)"}},
    {"two decimal commas",
     "10\n2 3\n8 4 6,5 5 7 50 4,5 35\n",
     {"S (fin semi-span)", "CG (centre of gravity position)"}},
    {"decimal comma after N",
     "10\n2 3,5\n8 4 6 5 7 50 4 35 4\n",
     {"N (number of fins)"}},
    {"values separated by commas alone", "10\n2,3\n8,4,6,5,7,50,4,35,4\n", {}},
    {"commas alone, a number after N",
     "10\n2,3,5\n8,4,6,5,7,50,4,35,4\n",
     {"N (number of fins)"}},
    {"commas with blanks", "10\n2, 3\n8, 4, 6, 5, 7, 50, 4, 35, 4\n", {}},
    {"one value per line with a comma",
     "10\n2\n3\n8\n4\n6,5\n7\n50\n4\n35\n4\n",
     {}},
    {"a second number on line 1",
     "10 20\n2 3\n8 4 6 5 7 50 4 35 4\n",
     {"LL (nose cone length)"}},
    {"a second number after a comma",
     "10, 20\n2 3\n8 4 6 5 7 50 4 35 4\n",
     {"LL (nose cone length)"}},
    {"a negative number after LL",
     "10 -20\n2 3\n8 4 6 5 7 50 4 35 4\n",
     {"LL (nose cone length)"}},
    {"a third number on line 2",
     "10\n2 3 4\n8 4 6 5 7 50 4 35 4\n",
     {"N (number of fins)"}},
    {"notes that start with a word",
     "10 nose, ogive/\n2 3 two = ogive, 3 fins\n8 4 6 5 7 50 4 35 4 fins\n",
     {}},
    {"numbers after DMAX are never looked at",
     "10\n2 3\n8 4 6 5 7 50 4 35 4 5,5 6\n",
     {}},
    {"a slash after the value", "10/ 20\n2 3\n8 4 6 5 7 50 4 35 4\n", {}},
};

TEST(Advice, NamesTheFieldOfWhatTheReaderNoticed) {
  for (const auto& c : kNotices) {
    SCOPED_TRACE(c.name);
    // Fresh for each row, so that no notice of an earlier text is counted again.
    ReaderNotes notes;
    const RocketData rocket = read_text(c.text, notes);
    std::vector<std::string> noticed;
    // Shifted values also draw advice on the numbers, such as a wrong L. Only lines that start
    // with the file name come from the reader's notes, so the others are left out of the count.
    for (const auto& line : advice_for(rocket, notes))
      if (line.rfind("dadoscp.txt:", 0) == 0) noticed.push_back(line);
    // Guards the indexing of fields below, as in the test of the first table.
    ASSERT_EQ(noticed.size(), c.fields.size())
        << ::testing::PrintToString(noticed);
    // The field may stand anywhere in the line; the full wording is compared in the next test.
    for (std::size_t i = 0; i < noticed.size(); ++i)
      EXPECT_NE(noticed[i].find(c.fields[i]), std::string::npos) << noticed[i];
  }
}

TEST(Advice, TellsHowASplitNumberWasReadAndAnUnreadOne) {
  ReaderNotes notes;
  read_text("10,5\n2 3\n8 4 6,5 5 7 50 4 35 4\n", notes);
  // The notes are paired with kExample and not with the rocket just read: it draws no advice of
  // its own, so the list holds the notices alone. The 5 of "10,5" is left over because the first
  // step takes one value, whereas the 5 of "6,5" is taken as M and moves the later values on.
  EXPECT_EQ(
      advice_for(kExample, notes),
      (std::vector<std::string>{
          "dadoscp.txt:1: \"10,5\" was read as the two values 10 and 5: 10 "
          "went to LL (nose cone length) and 5 was not read; a comma "
          "separates values, so a number with a decimal part is written with "
          "a point: 10.5",
          "dadoscp.txt:3: \"6,5\" was read as the two values 6 and 5: 6 went "
          "to S (fin semi-span) and 5 to M (fin sweep distance), so each "
          "later value went one field further; a comma separates values, so "
          "a number with a decimal part is written with a point: 6.5"}));
  // A second object, so the two notices above do not appear again.
  ReaderNotes unread;
  read_text("10\n2 3 4\n8 4 6 5 7 50 4 35 4\n", unread);
  EXPECT_EQ(advice_for(kExample, unread),
            std::vector<std::string>{
                "dadoscp.txt:2: \"4\" was not read: the rest of the line "
                "after N (number of fins) is skipped, so the file may hold "
                "one value too many, or one too few before it"});
}

}  // namespace
}  // namespace cpstab::test
