/*
 * Checks how the text typed in a field becomes one value, with the text a data file holds for it,
 * or the words of an error. Most tests walk a table: check_field_text judges the text for one
 * field, describe_field_text words its problem, and field_text_note says how a text was read when
 * that needs saying. The language passed along decides which mark is the decimal one, and so which
 * texts have two readings. Further tests compare the values with those of the data file reader,
 * tell an unfinished number from a mistake, and match named texts to the fields.
 */
#include "page/field_checks.h"

#include <string>
#include <vector>

#include "test_support.h"

namespace cpstab::test {
namespace {

// Indices in the order in which a data file gives the fields: LL, T, N, A, B, S, M, L, YFO, D, CG,
// DMAX. They must keep to that order, since the tests also use them beside data file lines.
enum : std::size_t { kLL = 0, kT = 1, kN = 2, kS = 5, kCG = 10 };

// A field's text and what its check gives: the words of an error, or the
// text the data file holds and the note beside the field.
struct FieldCase {
  std::size_t field;
  std::string text;
  // Compared with the whole message, so a change of wording in the checks needs the same change
  // here.
  const char* error;      // empty for one value
  const char* data_text;  // for one value
  const char* note;
};

// A comma is a decimal mark where one number can come of it, so "12,5" gives 12.5. With one to
// three digits before it, not a lone 0, and exactly three after, it could also part thousands, so
// "1,500" is refused; "0,500", "1234,500" and "1,5000" miss that shape and have one reading. The
// exponent counts in both readings: "-12,500e1" is -12.5e1 = -125 or -12500e1 = -125000. The last
// row has 2 + 997 + 1 = 1000 characters between its blanks, just within the limit that the row
// before it exceeds by one.
const FieldCase kFieldCases[] = {
    {kS, "6", "", "6", ""},
    {kS, "  6\t\r\n", "", "6", ""},
    {kS, "+1.2D1", "", "+1.2D1", ""},
    {kS, "-Infinity", "", "-Infinity", ""},
    {kS, "nan", "", "nan", ""},
    {kS, "12,5", "", "12.5", "read as 12.5"},
    {kS, "1,5e3", "", "1.5e3", "read as 1.5e3"},
    {kS, "-0,25", "", "-0.25", "read as -0.25"},
    {kS, "1,5000", "", "1.5000", "read as 1.5000"},
    {kS, "0,500", "", "0.500", "read as 0.500"},
    {kS, "1234,500", "", "1234.500", "read as 1234.500"},
    {kS, "", "S must be one number: the field is empty", "", ""},
    {kS, " \t ", "S must be one number: the field is empty", "", ""},
    {kN, "", "N must be one whole number: the field is empty", "", ""},
    {kS, "12 5", "S must be one number: \"12 5\" holds two", "", ""},
    {kS, "12\n5", "S must be one number: \"12\\n5\" holds two", "", ""},
    {kS, "12 cm", "S must be one number: \"12 cm\" holds two", "", ""},
    {kS, "12, 5", "S must be one number: \"12, 5\" holds two", "", ""},
    {kS, "1,2,3", "S must be one number: \"1,2,3\" holds three", "", ""},
    {kS, "1 2 3 4 5 6 7 8 9 10 11 12 13",
     "S must be one number: \"1 2 3 4 5 6 7 8 9 10 11 12 13\" holds 13", "",
     ""},
    {kN, "3 4", "N must be one whole number: \"3 4\" holds two", "", ""},
    {kN, "3,4", "N must be a whole number, found \"3,4\"", "", ""},
    {kS, "12,",
     "S must be one number: \"12,\" holds a comma, which in a data file "
     "separates values",
     "", ""},
    {kS, ",5",
     "S must be one number: \",5\" holds a comma, which in a data file "
     "separates values",
     "", ""},
    {kS, "5/",
     "S must be one number: \"5/\" holds a slash, which in a data file ends "
     "the values",
     "", ""},
    {kS, "1/2",
     "S must be one number: \"1/2\" holds a slash, which in a data file ends "
     "the values",
     "", ""},
    {kS, "3*2",
     "S must be one number: \"3*2\" is a repeat count, which in a data file "
     "stands for 3 values",
     "", ""},
    {kS, "x*2", "S must be a number, found \"x*2\"", "", ""},
    {kS, "1,500",
     "S must be one number: \"1,500\" is 1.5 with a decimal comma but 1500 "
     "with a comma between thousands; write 1.5 with a point, or 1500",
     "", ""},
    {kS, "-12,500e1",
     "S must be one number: \"-12,500e1\" is -125 with a decimal comma but "
     "-125000 with a comma between thousands; write -125 with a point, or "
     "-125000",
     "", ""},
    {kS, "1.2,5", "S must be a number, found \"1.2,5\"", "", ""},
    {kS, "1,5e400",
     "S must be a number no larger in magnitude than 1.7976931348623157e308, "
     "found \"1,5e400\"",
     "", ""},
    {kS, "abc", "S must be a number, found \"abc\"", "", ""},
    {kS, "12cm", "S must be a number, found \"12cm\"", "", ""},
    {kS, "\xd9\xa1\xd9\xa2", "S must be a number, found \"\xd9\xa1\xd9\xa2\"",
     "", ""},
    {kLL, "1e400",
     "LL must be a number no larger in magnitude than 1.7976931348623157e308, "
     "found \"1e400\"",
     "", ""},
    {kN, "3.5", "N must be a whole number, found \"3.5\"", "", ""},
    {kN, "99999999999",
     "N must be a whole number from -2147483648 to 2147483647, found "
     "\"99999999999\"",
     "", ""},
    {kN, "+3", "", "+3", ""},
    {kT, "4", "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4", "",
     ""},
    {kT, "0", "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 0", "",
     ""},
    {kT, "2.0", "T must be a whole number, found \"2.0\"", "", ""},
    {kT, "02", "", "02", ""},
    {kS, std::string(1001, '1'),
     "S must be a number, found a text longer than 1000 characters: "
     "\"1111111111111111111111111111111111111111...\"",
     "", ""},
    // At the bound: 1e-998, which rounds to 0.
    {kS, " 0." + std::string(997, '0') + "1 ", "", "", ""},
};

TEST(FieldText, ChecksEachFieldAloneByTheReadersRules) {
  for (const FieldCase& c : kFieldCases) {
    // The cut keeps the rows of a thousand characters from flooding the trace.
    SCOPED_TRACE(c.text.substr(0, 60));
    const FieldText checked = check_field_text(c.field, c.text);
    EXPECT_EQ(describe_field_text(c.field, checked), c.error);
    // The check converts to true exactly when there is no error to describe.
    EXPECT_EQ(static_cast<bool>(checked), std::string(c.error).empty());
    if (!checked) continue;
    // The row at the length bound is 1002 characters with its blanks and is passed over here; its
    // empty data_text is a filler, not an expected result.
    if (c.text.size() < 1000) {
      EXPECT_EQ(checked.text, c.data_text);
    }
    EXPECT_EQ(field_text_note(checked), c.note);
  }
}

// The value of a text that holds one is the reader's for the same text in
// the field's place of a data file, bit for bit.
TEST(FieldText, GivesTheValueThatTheReaderReads) {
  // These are forms where two parsers could part: a D exponent, an exponent with no letter
  // ("1.2+1"), a negative zero, a NaN with a sign, a number too small for a double and the
  // smallest one that is not zero.
  const char* const texts[] = {"6",     "+1.2D1", "-0",       "1e-400", "-nan",
                               "1.2+1", "0.1",    "4.9e-324", "12,5",   "-0,0"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const FieldText checked = check_field_text(kS, text);
    ASSERT_TRUE(checked);
    // The file gets checked.text and not the typed text: a typed "12,5" would be two values there,
    // while its data file text "12.5" is one. S is the sixth value, third on the last line.
    const RocketData read =
        read_text("10\n2 3\n8 4 " + checked.text + " 5 7 50 4 35 4\n");
    // Comparing bits tells -0 from 0 and lets a NaN equal itself, which == would not do.
    EXPECT_SAME_BITS(checked.real, read.S);
  }
  const FieldText whole = check_field_text(kN, "-0004");
  ASSERT_TRUE(whole);
  // A count of -4 passes: the check asks for a whole number and leaves its sign alone.
  EXPECT_EQ(whole.whole, -4);
  // 35 written with 230 zeros after the point: one value, as the file reads
  // it.
  const FieldText long_cg =
      check_field_text(kCG, "0." + std::string(230, '0') + "35e232");
  ASSERT_TRUE(long_cg);
  // The digits 35 end at the 232nd decimal place, so the exponent 232 brings them back to 35
  // exactly. Leading zeros must not use up the digits that a parser keeps.
  EXPECT_SAME_BITS(long_cg.real, 35.0);
}

// A language that writes a decimal comma, as Portuguese does, with the
// English words: the readings hang on the decimal mark alone.
constexpr Language kCommaLanguage{nullptr, 0, ','};

// A number typed as people write it, and what a real field reads in the
// language: one value (its data file text, its exact value and the note
// beside the field), or the two readings of a text that has both.
struct TypedCase {
  const Language* language;
  const char* text;
  // Written with a decimal point in both languages, since it goes into the data file; the note
  // beside the field uses the language's own mark.
  const char* data_text;  // empty for two readings
  double value;           // the one reading, or the decimal one
  const char* note;
  // Left 0 and not compared when the text has one reading.
  double thousands;  // the other of two readings
};

// The tests compare these pointers to tell the two languages apart, so a row must use one of them
// and not a copy.
const Language* const en = &kEnglish;
const Language* const pt = &kCommaLanguage;

// A comma and a point together settle each other in both languages: the last is the decimal mark,
// so "1,234.5" and "1.234,5" are both 1234.5. A mark that comes twice parts thousands, and so does
// a blank before three digits, be it plain, no-break or thin. One mark alone before three digits
// is doubtful when it is not the language's decimal mark: "1,500" in English, "1.500" with a
// decimal comma. Some literals are split because a hex escape would take the digits after it as
// its own.
const TypedCase kTypedCases[] = {
    {en, "12.5", "12.5", 12.5, "", 0},
    {en, "1.500", "1.500", 1.5, "", 0},
    {en, "12,5", "12.5", 12.5, "read as 12.5", 0},
    {en, "1,500", "", 1.5, "", 1500},
    {en, "-12,500", "", -12.5, "", -12500},
    {en, "1,234.5", "1234.5", 1234.5, "read as 1234.5", 0},
    {en, "1,234,567", "1234567", 1234567, "read as 1234567", 0},
    {en, "1,234,567.25", "1234567.25", 1234567.25, "read as 1234567.25", 0},
    {en, "1 500", "1500", 1500, "read as 1500", 0},
    {en, "-1 500", "-1500", -1500, "read as -1500", 0},
    {en, "12 345.6", "12345.6", 12345.6, "read as 12345.6", 0},
    {en, "1 234 567", "1234567", 1234567, "read as 1234567", 0},
    {en,
     "1\xC2\xA0"
     "500",
     "1500", 1500, "read as 1500", 0},
    {en,
     "1\xE2\x80\x89"
     "500",
     "1500", 1500, "read as 1500", 0},
    {en,
     "1\xE2\x80\xAF"
     "500",
     "1500", 1500, "read as 1500", 0},
    {en, "1.234,5", "1234.5", 1234.5, "read as 1234.5", 0},
    {en, "1,5e3", "1.5e3", 1500, "read as 1.5e3", 0},
    {en, "1,234.5e-1", "1234.5e-1", 123.45, "read as 1234.5e-1", 0},
    {pt, "12,5", "12.5", 12.5, "", 0},
    {pt, "1,500", "1.500", 1.5, "", 0},
    {pt, "12.5", "12.5", 12.5, "read as 12,5", 0},
    {pt, "1.500", "", 1.5, "", 1500},
    {pt, "-12.500", "", -12.5, "", -12500},
    {pt, "999.000e3", "", 999e3, "", 999e6},
    {pt, "0.500", "0.500", 0.5, "read as 0,500", 0},
    {pt, "1234.500", "1234.500", 1234.5, "read as 1234,500", 0},
    {pt, "1.5000", "1.5000", 1.5, "read as 1,5000", 0},
    {pt, "1.234,5", "1234.5", 1234.5, "read as 1234,5", 0},
    {pt, "1.234.567", "1234567", 1234567, "read as 1234567", 0},
    {pt, "1.234.567,25", "1234567.25", 1234567.25, "read as 1234567,25", 0},
    {pt, "1 500", "1500", 1500, "read as 1500", 0},
    {pt, "12 345,6", "12345.6", 12345.6, "read as 12345,6", 0},
    {pt,
     "12\xC2\xA0"
     "345,6",
     "12345.6", 12345.6, "read as 12345,6", 0},
    {pt,
     "12\xE2\x80\x89"
     "345,6",
     "12345.6", 12345.6, "read as 12345,6", 0},
    {pt,
     "12\xE2\x80\xAF"
     "345,6",
     "12345.6", 12345.6, "read as 12345,6", 0},
    {pt, "1 234,567", "1234.567", 1234.567, "read as 1234,567", 0},
    {pt, "1,234.5", "1234.5", 1234.5, "read as 1234,5", 0},
    {pt, "-0,25", "-0.25", -0.25, "", 0},
    {pt, "+1.2D1", "+1.2D1", 12, "read as +1,2D1", 0},
    {pt, "6", "6", 6, "", 0},
};

TEST(FieldText, ReadsANumberAsItsWriterMeantInTheLanguage) {
  for (const TypedCase& c : kTypedCases) {
    SCOPED_TRACE(std::string(c.text) +
                 (c.language == pt ? " (comma)" : " (point)"));
    const FieldText checked = check_field_text(kS, c.text, *c.language);
    // An empty data_text marks a row with two readings; both values are checked, and there is no
    // single value or note to compare.
    if (*c.data_text == '\0') {
      ASSERT_EQ(checked.problem, FieldProblem::two_readings);
      EXPECT_SAME_BITS(checked.as_decimal, c.value);
      EXPECT_SAME_BITS(checked.as_thousands, c.thousands);
      continue;
    }
    ASSERT_TRUE(checked) << describe_field_text(kS, checked, *c.language);
    EXPECT_EQ(checked.text, c.data_text);
    EXPECT_SAME_BITS(checked.real, c.value);
    // The note is empty when the text is already in the language's notation: "12.5" has none in
    // English but is "read as 12,5" with a decimal comma.
    EXPECT_EQ(field_text_note(checked, *c.language), c.note);
  }
}

// Texts that hold no one number in either language, as people write it.
TEST(FieldText, TakesNoTextThatIsNoOneWrittenNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Groups after the first need exactly three digits, the first has one to three and is not a lone
  // 0, and a single blank or one kind of mark stands between them. "1 50" breaks the first rule,
  // "1234 567" and "0 500" the second, "1  500" and "1,234 567" the third. What fails is then
  // counted as a data file would split it, at blanks and commas; a no-break space does not split,
  // so that text is one bad number and not two values.
  const Case cases[] = {
      {"1 50", "S must be one number: \"1 50\" holds two"},
      {"1 5000", "S must be one number: \"1 5000\" holds two"},
      {"0 500", "S must be one number: \"0 500\" holds two"},
      {"1234 567", "S must be one number: \"1234 567\" holds two"},
      {"1  500", "S must be one number: \"1  500\" holds two"},
      {"1 500 cm", "S must be one number: \"1 500 cm\" holds three"},
      {"1,23,456", "S must be one number: \"1,23,456\" holds three"},
      {"1,234 567", "S must be one number: \"1,234 567\" holds three"},
      {"1.234.5", "S must be a number, found \"1.234.5\""},
      {"1.234.56,7", "S must be a number, found \"1.234.56,7\""},
      {"1,234,5", "S must be one number: \"1,234,5\" holds three"},
      {"1,5x", "S must be a number, found \"1,5x\""},
      {"1 500,5 2", "S must be one number: \"1 500,5 2\" holds four"},
      {"1\xC2\xA0"
       "50",
       "S must be a number, found \"1\xC2\xA0"
       "50\""},
  };
  // The same words are expected for both languages, as no row depends on which mark is the decimal
  // one.
  for (const Language* language : {en, pt})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      const FieldText checked = check_field_text(kS, c.text, *language);
      EXPECT_FALSE(checked);
      EXPECT_EQ(describe_field_text(kS, checked), c.error);
    }
}

// The whole-number fields take no marks between thousands.
TEST(FieldText, CountsTakeNoMarksBetweenThousands) {
  // A real field takes "1 500" as 1500, but a count gets no such reading: the blank parts two
  // values, and a point makes the text no whole number in either language.
  for (const Language* language : {en, pt}) {
    EXPECT_EQ(describe_field_text(kN, check_field_text(kN, "1 000", *language)),
              "N must be one whole number: \"1 000\" holds two");
    EXPECT_EQ(describe_field_text(kN, check_field_text(kN, "1.000", *language)),
              "N must be a whole number, found \"1.000\"");
  }
}

// Both readings in the page's notation, and what to type for each.
TEST(FieldText, SaysBothReadingsAsThePageWritesNumbers) {
  // The advice follows the page's notation. With a decimal comma the reader is told to write 1,5;
  // the English words below add "with a point", as the typed comma was the doubtful part.
  EXPECT_EQ(describe_field_text(kS, check_field_text(kS, "1.500", *pt), *pt),
            "S must be one number: \"1.500\" is 1,5 with a decimal point but "
            "1500 with a point between thousands; write 1,5 or 1500");
  EXPECT_EQ(describe_field_text(kS, check_field_text(kS, "12,500", *en), *en),
            "S must be one number: \"12,500\" is 12.5 with a decimal comma but "
            "12500 with a comma between thousands; write 12.5 with a point, or "
            "12500");
}

// A number half typed is told from a mistake: one digit more makes it a
// value. "1,500" is on the way to "1,5001", so it too waits for the typing
// to stop before its two readings are said.
TEST(FieldText, TellsANumberBeingTypedFromAMistake) {
  struct Case {
    std::size_t field;
    const char* text;
    bool begins;
  };
  // The question is whether more typing at the end can give a value. "12," can become "12,5", but
  // "12, " has a blank after the comma, "1.2," would mix two decimal marks, and "3." can never be
  // a whole number for N. A text that is a value already, such as "12" or "1e40", gives false too,
  // so false alone does not mean a mistake.
  const Case cases[] = {
      {kS, "12,", true},   {kS, "1e", true},    {kS, "-", true},
      {kS, ".", true},     {kS, "1.5e-", true}, {kS, "+", true},
      {kS, "-.", true},    {kS, "", true},      {kS, "1D", true},
      {kN, "-", true},     {kN, "", true},      {kS, "12", false},
      {kS, "12,5", false}, {kS, "12 5", false}, {kS, "1e400", false},
      {kS, "1,500", true}, {kS, "abc", false},  {kS, "12, ", false},
      {kS, "3*", false},   {kS, "1.2,", false}, {kN, "3,", false},
      {kN, "3.", false},   {kS, "1e40", false}, {kT, "4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(begins_a_value(c.field, c.text), c.begins);
  }
  // An "e" at the end would await its digits, but at 1001 characters the text is past the length
  // limit and more typing cannot mend it.
  EXPECT_FALSE(begins_a_value(kS, std::string(1000, '1') + "e"));
}

TEST(FieldText, TakesEveryFieldOnceByNameAndNothingElse) {
  const char* const names[] = {"LL", "T", "N",   "A", "B",  "S",
                               "M",  "L", "YFO", "D", "CG", "DMAX"};
  std::vector<NamedText> whole;
  // Each field's text is its own name, so a text put in the wrong place shows at once.
  for (const char* name : names) whole.push_back({name, name});
  // In any order.
  std::vector<NamedText> reversed(whole.rbegin(), whole.rend());
  // Both orders must give the same result: the texts come out in field order, whatever the order
  // of the names.
  for (const auto* named : {&whole, &reversed}) {
    const FieldTexts texts = field_texts_by_name(*named);
    EXPECT_EQ(texts.problem, NamesProblem::none);
    EXPECT_EQ(describe_names(texts), "");
    for (std::size_t i = 0; i < kFieldCount; ++i)
      EXPECT_EQ(texts.texts[i], names[i]);
  }

  struct Case {
    std::vector<NamedText> named;
    const char* words;
  };
  std::vector<NamedText> missing = whole;
  // Index 10 is CG, the name that the message must give.
  missing.erase(missing.begin() + 10);
  std::vector<NamedText> repeated = whole;
  // The list still names all twelve fields; the second S alone makes it wrong, and neither of its
  // texts is chosen.
  repeated.push_back({"S", "7"});
  std::vector<NamedText> unknown = whole;
  unknown.insert(unknown.begin() + 3, {"X", "1"});
  std::vector<NamedText> lower_case = whole;
  // Names match by case. This list lacks LL as well, yet the unknown name is what gets reported,
  // as it tells more than a missing one.
  lower_case[0].name = "ll";
  const Case cases[] = {
      {{}, "it holds no values"},
      {missing, "it has no value for CG"},
      {repeated, "it gives S twice"},
      {unknown,
       "it names \"X\", which is none of the fields LL, T, N, A, B, S, M, L, "
       "YFO, D, CG and DMAX"},
      {lower_case,
       "it names \"ll\", which is none of the fields LL, T, N, A, B, S, M, "
       "L, YFO, D, CG and DMAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const FieldTexts texts = field_texts_by_name(c.named);
    // The problem is checked besides the words, since callers can tell success by
    // NamesProblem::none without asking for a description.
    EXPECT_NE(texts.problem, NamesProblem::none);
    EXPECT_EQ(describe_names(texts), c.words);
  }
}

}  // namespace
}  // namespace cpstab::test
