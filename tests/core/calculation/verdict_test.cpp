#include "calculation/verdict.h"

#include <limits>

#include "calculation/report.h"
#include "test_support.h"

namespace cpstab::test {
namespace {

// The worked example, whose XCP is 47.36458689397623 (from
// tests/checks/barrowman_reference.py), with the field given changed.
RocketData example_with(double RocketData::*field, double value) {
  RocketData rocket{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  rocket.*field = value;
  return rocket;
}

RocketData example_with_fins(std::int32_t N) {
  RocketData rocket = example_with(&RocketData::CG, 35);
  rocket.N = N;
  return rocket;
}

// The worked example without fins' force, by N = 0 or by S = 0, with the
// centre of gravity given.
RocketData finless_with_cg(std::int32_t RocketData::*, double CG) {
  RocketData rocket = example_with_fins(0);
  rocket.CG = CG;
  return rocket;
}

RocketData finless_with_cg(double RocketData::*, double CG) {
  RocketData rocket = example_with(&RocketData::S, 0);
  rocket.CG = CG;
  return rocket;
}

TEST(Verdict,
     ClassifiesTheMarginAtEachThresholdAndWithholdsItWhereTheEquationsFail) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    RocketData rocket;
    MarginClass margin_class;
    NoVerdict reason;
    int field;
  };
  const auto cg = [](double value) {
    return example_with(&RocketData::CG, value);
  };
  const Case cases[] = {
      {"the worked example, SM 3.09", cg(35), MarginClass::stable,
       NoVerdict::none, -1},
      // CG = XCP: SM is 0 exactly; one double further back it is below 0.
      {"SM exactly 0", cg(47.36458689397623), MarginClass::marginal,
       NoVerdict::none, -1},
      {"SM just below 0", cg(47.36458689397624), MarginClass::unstable,
       NoVerdict::none, -1},
      // CG = XCP - 4: SM is 1 exactly.
      {"SM exactly 1", cg(43.36458689397623), MarginClass::stable,
       NoVerdict::none, -1},
      {"SM just below 1", cg(43.36458689397624), MarginClass::marginal,
       NoVerdict::none, -1},
      // CG = XCP - 16: SM is 4 exactly.
      {"SM exactly 4", cg(31.36458689397623), MarginClass::stable,
       NoVerdict::none, -1},
      {"SM just above 4", cg(31.364586893976227), MarginClass::overstable,
       NoVerdict::none, -1},
      {"no fins, still a rocket", example_with_fins(0), MarginClass::unstable,
       NoVerdict::none, -1},
      {"D = 0", example_with(&RocketData::D, 0), MarginClass::none,
       NoVerdict::not_positive, 9},
      {"D < 0", example_with(&RocketData::D, -4), MarginClass::none,
       NoVerdict::not_positive, 9},
      {"A = 0", example_with(&RocketData::A, 0), MarginClass::none,
       NoVerdict::not_positive, 3},
      {"LL = 0", example_with(&RocketData::LL, 0), MarginClass::none,
       NoVerdict::not_positive, 0},
      // Fins of no span are no fins: unstable as N = 0 is, and either is
      // unstable with the centre of gravity ahead of the nose's centre of
      // pressure (XN = 4.7, a margin of 0.675) too.
      {"S = 0", example_with(&RocketData::S, 0), MarginClass::unstable,
       NoVerdict::none, -1},
      {"S < 0", example_with(&RocketData::S, -1), MarginClass::none,
       NoVerdict::negative, 5},
      {"no fins, CG ahead of XN", finless_with_cg(&RocketData::N, 2),
       MarginClass::unstable, NoVerdict::none, -1},
      {"no span, CG ahead of XN", finless_with_cg(&RocketData::S, 2),
       MarginClass::unstable, NoVerdict::none, -1},
      {"B < 0", example_with(&RocketData::B, -1), MarginClass::none,
       NoVerdict::negative, 4},
      {"B = 0, a pointed tip", example_with(&RocketData::B, 0),
       MarginClass::stable, NoVerdict::none, -1},
      {"N < 0", example_with_fins(-3), MarginClass::none, NoVerdict::negative,
       2},
      {"infinite CG", cg(kInf), MarginClass::none, NoVerdict::not_finite, 10},
      {"NaN M", example_with(&RocketData::M, kNaN), MarginClass::none,
       NoVerdict::not_finite, 6},
      // The first field in file order is named.
      {"LL and D both 0",
       {0, 2, 3, 8, 4, 6, 5, 7, 50, 0, 35, 4},
       MarginClass::none,
       NoVerdict::not_positive,
       0},
      // Finite values, a margin that is not: A = B = 0 with L > 0.
      {"NaN margin",
       {10, 2, 3, 0, 0, 6, 5, 7, 50, 4, 35, 4},
       MarginClass::none,
       NoVerdict::not_positive,
       3},
      {"DMAX is used nowhere", example_with(&RocketData::DMAX, kNaN),
       MarginClass::stable, NoVerdict::none, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Verdict verdict =
        margin_verdict(c.rocket, compute_stability(c.rocket));
    EXPECT_EQ(verdict.margin_class, c.margin_class);
    EXPECT_EQ(verdict.reason, c.reason);
    EXPECT_EQ(verdict.field, c.field);
  }
}

TEST(Verdict, GivesNoVerdictForAMarginThatIsNotFinite) {
  // Every value acceptable, and a margin that overflows: XCP - CG is -inf.
  RocketData rocket = example_with(&RocketData::CG, 1.7e308);
  rocket.D = 1e-300;
  const StabilityResults results = compute_stability(rocket);
  ASSERT_FALSE(std::isfinite(results.SM));
  const Verdict verdict = margin_verdict(rocket, results);
  EXPECT_EQ(verdict.margin_class, MarginClass::none);
  EXPECT_EQ(verdict.reason, NoVerdict::margin_not_finite);
}

TEST(Verdict, NamesEachClassAsOneWord) {
  EXPECT_STREQ(margin_class_name(MarginClass::none), "none");
  EXPECT_STREQ(margin_class_name(MarginClass::unstable), "unstable");
  EXPECT_STREQ(margin_class_name(MarginClass::marginal), "marginal");
  EXPECT_STREQ(margin_class_name(MarginClass::stable), "stable");
  EXPECT_STREQ(margin_class_name(MarginClass::overstable), "overstable");
}

TEST(Verdict, RoundsTheMarginAsTheDrawingDoesWithinItsClass) {
  struct Case {
    double SM;
    const char* text;
  };
  const Case cases[] = {
      {3.0911467234940577, "3.09"},
      {0, "0"},
      {1, "1"},
      {4, "4"},
      {-1.7763568394002505e-15, "-1.78e-15"},
      // Three digits would say 1 or 4, the bound of another class.
      {0.99960000000000004, "0.9996"},
      {0.99999999999999989, "0.9999999999999999"},
      {4.0004, "4.0004"},
      {4.0000000000000009, "4.000000000000001"},
      {3.9996, "4"},
      // Written plainly, as a person would: not 1.23e+03 nor 1.23e-05.
      {1234.5, "1230"},
      {-875.658853276506, "-876"},
      {0.0000123456, "0.0000123"},
      {kNaN, "NaN"},
      {-kInf, "-Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(verdict_margin_text(c.SM).view(), c.text);
  }
}

// A number in a sentence, by what it stands for, with a decimal point and
// a decimal comma; the
// roundings by hand: 35.2669788929738 lies between 35.26 and 35.27.
TEST(Verdict, ANumberInASentenceIsRoundedByWhatItStandsFor) {
  struct Case {
    double value;
    Figure figure;
    const char* english;
    const char* portuguese;
  };
  const Case cases[] = {
      // As written: every digit the report gives.
      {31.36458689397623, Figure::quoted, "31.3645868939762",
       "31,3645868939762"},
      {0.00001, Figure::quoted, "1e-05", "1e-05"},
      {3.0911467234940577, Figure::margin, "3.09", "3,09"},
      {0.99960000000000004, Figure::margin, "0.9996", "0,9996"},
      {35.2669788929738, Figure::worked_out, "35.27", "35,27"},
      {1234567.8, Figure::worked_out, "1235000", "1235000"},
      {0.000123456, Figure::worked_out, "0.0001235", "0,0001235"},
      {35.2669788929738, Figure::upper_limit, "35.26", "35,26"},
      {35.2669788929738, Figure::lower_limit, "35.27", "35,27"},
      {-44.9140412601961, Figure::upper_limit, "-44.92", "-44,92"},
      {-44.9140412601961, Figure::lower_limit, "-44.91", "-44,91"},
      {59, Figure::worked_out, "59", "59"},
  };
  // The numbers of a language with a decimal comma, as Portuguese.
  const Language comma{nullptr, 0, ','};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(sentence_number(c.value, c.figure, kEnglish), c.english);
    EXPECT_EQ(sentence_number(c.value, c.figure, comma), c.portuguese);
  }
}

// The same numbers with every digit, for the exact text that the page gives
// on request: the shortest text that reads back as the double, written
// plainly; a value quoted is as the report gives it in both.
TEST(Verdict, ANumberInASentenceWithEveryDigit) {
  struct Case {
    double value;
    Figure figure;
    const char* english;
    const char* portuguese;
  };
  const Case cases[] = {
      {31.36458689397623, Figure::quoted, "31.3645868939762",
       "31,3645868939762"},
      {3.0911467234940577, Figure::margin, "3.0911467234940577",
       "3,0911467234940577"},
      {35.2669788929738, Figure::worked_out, "35.2669788929738",
       "35,2669788929738"},
      {43.36458689397623, Figure::upper_limit, "43.36458689397623",
       "43,36458689397623"},
      {-44.9140412601961, Figure::lower_limit, "-44.9140412601961",
       "-44,9140412601961"},
      {20.956926938942765, Figure::percent, "20.956926938942765",
       "20,956926938942765"},
      {1234567.8, Figure::worked_out, "1234567.8", "1234567,8"},
      {0.000123456, Figure::worked_out, "0.000123456", "0,000123456"},
      {59, Figure::worked_out, "59", "59"},
  };
  const Language english = with_every_digit(kEnglish);
  const Language comma = with_every_digit(Language{nullptr, 0, ','});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(sentence_number(c.value, c.figure, english), c.english);
    EXPECT_EQ(sentence_number(c.value, c.figure, comma), c.portuguese);
  }
  EXPECT_EQ(sentence_number(20.956926938942765, Figure::percent, kEnglish),
            "21");
}

TEST(Verdict, SaysTheVerdictAndWhyThereIsNone) {
  const char* const kFinless =
      "Unstable: the rocket has no fins' force (no fins, or fins of no span), "
      "so its centre of pressure is the nose's own and nothing behind the "
      "centre of gravity holds it straight; the margin is -7.58 calibers "
      "(-52.2 % of the length). Do not fly it as it is.";
  struct Case {
    RocketData rocket;
    const char* text;
  };
  const auto cg = [](double value) {
    return example_with(&RocketData::CG, value);
  };
  const Case cases[] = {
      // The share is (XCP - CG) / 59 of the length: the fins' tips end at
      // YFO + M + B = 59.
      {cg(35), "Stable: the margin is 3.09 calibers (21 % of the length)."},
      {cg(43.36458689397623),
       "Stable: the margin is 1 caliber (6.78 % of the length)."},
      {cg(47.36458689397623),
       "Marginal: the margin is 0 calibers (0 % of the length), less than 1; "
       "the usual aim is 1 to 2."},
      {cg(60),
       "Unstable: the margin is -3.16 calibers (-21.4 % of the length); the "
       "centre of pressure lies ahead of the centre of gravity. Do not fly it "
       "as it is."},
      {cg(-5),
       "Overstable: the margin is 13.1 calibers (88.8 % of the length), more "
       "than 4; it will turn into the wind."},
      {example_with(&RocketData::A, 0),
       "No verdict: A is 0, and the equations mean nothing unless A is "
       "greater than 0."},
      {example_with(&RocketData::D, -4),
       "No verdict: D is -4, and the equations mean nothing unless D is "
       "greater than 0."},
      // XCP = XN = 4.7 and the rocket ends with its root chord at 58.
      {example_with_fins(0), kFinless},
      {example_with(&RocketData::S, 0), kFinless},
      {example_with(&RocketData::S, -1),
       "No verdict: S is -1, and the equations mean nothing unless S is 0 or "
       "more."},
      {example_with_fins(-3),
       "No verdict: N is -3, and the equations mean nothing unless N is 0 or "
       "more."},
      {example_with(&RocketData::M, kNaN),
       "No verdict: M is NaN, and the equations mean nothing unless M is a "
       "number, neither infinite nor undefined."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const StabilityResults results = compute_stability(c.rocket);
    EXPECT_EQ(
        verdict_text(margin_verdict(c.rocket, results), c.rocket, results),
        c.text);
  }
  RocketData overflowing = cg(1.7e308);
  overflowing.D = 1e-300;
  const StabilityResults results = compute_stability(overflowing);
  EXPECT_EQ(
      verdict_text(margin_verdict(overflowing, results), overflowing, results),
      "No verdict: the margin SM cannot be worked out from these values.");
}

// The margin's share of the length, (XCP - CG) / 59 for the worked example
// whose fins' tips end at YFO + M + B = 59 (Python's floats); none where the
// design has no verdict or the share is not finite.
TEST(Verdict, GivesTheMarginInPercentOfTheLength) {
  const auto cg = [](double value) {
    return example_with(&RocketData::CG, value);
  };
  struct Case {
    const char* name;
    RocketData rocket;
    double percent;  // NaN for none
    const char* summary;
  };
  // Fat and short: a finite margin of 1e298 calibers that is 5e309 % of
  // the length.
  const RocketData fat{1, 2, 3, 1, 1, 1, 0, 1, 1, 1e10, -1e308, 1e10};
  const Case cases[] = {
      {"the worked example", cg(35), 20.956926938942765,
       "Stable: 3.09 calibers, 21 % of the length."},
      {"SM exactly 0", cg(47.36458689397623), 0,
       "Marginal: 0 calibers, 0 % of the length."},
      {"unstable", cg(60), -21.41595441698944,
       "Unstable: -3.16 calibers, -21.4 % of the length."},
      {"overstable", cg(-5), 88.75353710843429,
       "Overstable: 13.1 calibers, 88.8 % of the length."},
      {"no verdict", example_with(&RocketData::A, 0), kNaN,
       "No verdict: A is 0, and the equations mean nothing unless A is "
       "greater than 0."},
      {"a share beyond the doubles", fat, kNaN, "Overstable: 1e+298 calibers."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StabilityResults results = compute_stability(c.rocket);
    const Verdict verdict = margin_verdict(c.rocket, results);
    EXPECT_SAME_BITS(margin_percent(verdict, c.rocket, results), c.percent);
    EXPECT_EQ(verdict_summary(verdict, c.rocket, results), c.summary);
  }
  EXPECT_EQ(percent_text(20.956926938942765).view(), "21");
  EXPECT_EQ(percent_text(-21.41595441698944).view(), "-21.4");
}

TEST(Verdict, NamesEachReasonAsOneWord) {
  EXPECT_STREQ(no_verdict_name(NoVerdict::none), "none");
  EXPECT_STREQ(no_verdict_name(NoVerdict::not_finite), "not_finite");
  EXPECT_STREQ(no_verdict_name(NoVerdict::not_positive), "not_positive");
  EXPECT_STREQ(no_verdict_name(NoVerdict::negative), "negative");
  EXPECT_STREQ(no_verdict_name(NoVerdict::margin_not_finite),
               "margin_not_finite");
}

}  // namespace
}  // namespace cpstab::test
