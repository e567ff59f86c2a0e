/*
 * Judges a static margin and puts the judgement into words. margin_verdict first takes the values
 * used through judge_values in file order, and looks at the margin only when they pass. The
 * Verdict it returns goes, with the same rocket and results, to the text functions, which read
 * values from the record again because the Verdict holds only a field's index. The long and the
 * short text build on the same calibers and margin_share_text, so they quote the same figures.
 */
#include "calculation/verdict.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "calculation/report.h"

namespace cpstab {

namespace {

// Lengths without which the equations mean nothing; a semi-span of 0 is a
// rocket without fins.
bool must_be_positive(int index) {
  return index == field::LL || index == field::A || index == field::D;
}

// Fields in neither list, such as M, YFO or CG, may have any finite value, negative ones included.
bool must_not_be_negative(int index) {
  return index == field::B || index == field::S;
}

// finless keeps its default of false, so verdict_text goes on to the reason.
Verdict no_verdict(NoVerdict reason, int field) {
  return {MarginClass::none, reason, field};
}

// Returns at the first value that fails, so a rocket with several bad values is reported for the
// earliest one in the file. A default Verdict, with reason none, means that all of them passed.
Verdict judge_values(const RocketData& r) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const int index = static_cast<int>(i);
    if (index == field::DMAX) continue;  // read, and used nowhere
    // Whole numbers cannot be infinite or NaN, so only the sign of N is judged. An unknown shape
    // code in T passes here, but its NaN from nose_centre_of_pressure reaches SM, and
    // margin_verdict then answers margin_not_finite.
    if (!kFields[i].real) {
      if (index == field::N && r.N < 0)
        return no_verdict(NoVerdict::negative, index);
      continue;
    }
    const double value = r.*kFields[i].real;
    // Must come before the sign checks: an infinity would pass as greater than 0, and a NaN would
    // pass as not below 0.
    if (!std::isfinite(value)) return no_verdict(NoVerdict::not_finite, index);
    if (must_be_positive(index) && !(value > 0))
      return no_verdict(NoVerdict::not_positive, index);
    if (must_not_be_negative(index) && value < 0)
      return no_verdict(NoVerdict::negative, index);
  }
  return {};
}

// The class of a finite margin.
MarginClass class_of_margin(double SM) {
  // The limits belong to the inner classes: 0 is marginal, while 1 and 4 are both stable. A NaN
  // fails all three comparisons and would come out as stable, so a caller must rule it out first.
  return SM < 0                   ? MarginClass::unstable
         : SM < kOneCaliber       ? MarginClass::marginal
         : SM > kOverstableMargin ? MarginClass::overstable
                                  : MarginClass::stable;
}

}  // namespace

// Either zero makes CNF 0 in compute_stability when the other values are finite, so CNR is 2 and
// XCP comes out as XN.
bool fins_give_no_force(const RocketData& rocket) {
  return rocket.N == 0 || rocket.S == 0;
}

Verdict margin_verdict(const RocketData& rocket,
                       const StabilityResults& results) {
  // The values are judged before the margin because impossible ones can still give a finite SM: a
  // negative D, for instance, turns the sign of the margin and would let an unstable rocket read
  // as stable.
  const Verdict values = judge_values(rocket);
  if (values.reason != NoVerdict::none) return values;
  const double SM = results.SM;
  // Values that pass one by one can still overflow together, so the margin needs its own check.
  if (!std::isfinite(SM))
    return no_verdict(NoVerdict::margin_not_finite, kNoField);
  Verdict verdict;
  verdict.finless = fins_give_no_force(rocket);
  // Without fin force the sign of SM decides nothing: with XN at 10 and CG at 5 the margin is
  // positive, yet the rocket is unstable.
  verdict.margin_class =
      verdict.finless ? MarginClass::unstable : class_of_margin(SM);
  return verdict;
}

// True does not promise a verdict: margin_verdict can still answer margin_not_finite, which needs
// the results.
bool equations_apply(const RocketData& rocket) {
  return judge_values(rocket).reason == NoVerdict::none;
}

// These names are fixed identifiers and do not pass through the language; verdict_word has the
// words for people.
const char* margin_class_name(MarginClass margin_class) {
  switch (margin_class) {
    case MarginClass::unstable:
      return "unstable";
    case MarginClass::marginal:
      return "marginal";
    case MarginClass::stable:
      return "stable";
    case MarginClass::overstable:
      return "overstable";
    case MarginClass::none:
      break;
  }
  return "none";
}

const char* no_verdict_name(NoVerdict reason) {
  switch (reason) {
    case NoVerdict::not_finite:
      return "not_finite";
    case NoVerdict::not_positive:
      return "not_positive";
    case NoVerdict::negative:
      return "negative";
    case NoVerdict::margin_not_finite:
      return "margin_not_finite";
    case NoVerdict::none:
      break;
  }
  return "none";
}

namespace {

std::string text_of(const NumberText& text) { return std::string(text.view()); }

// A number of the verdict's, as the language writes it.
std::string shown(const Language& language, const NumberText& text) {
  return number_in(language, text.view());
}

// "3.09 calibers", "1 caliber".
std::string calibers(double SM, const Language& language) {
  // The margin goes to fill twice: as plain text, to choose between singular and plural, and as
  // the language writes it, to be shown.
  const NumberText margin = verdict_margin_text(SM);
  // TRANSLATORS: {margin} is the static margin in body diameters.
  return fill(language, NP_("{margin} caliber", "{margin} calibers"),
              margin.view(), {{"margin", shown(language, margin)}});
}

// "3.09 calibers (21 % of the length)".
std::string margin_words(const Verdict& verdict, const RocketData& rocket,
                         const StabilityResults& results,
                         const Language& language) {
  const std::string share =
      margin_share_text(verdict, rocket, results, language);
  // Without a share the brackets must go too, so the calibers stand alone.
  if (share.empty()) return calibers(results.SM, language);
  // TRANSLATORS: {calibers} is "3.09 calibers", {share} "21 % of the
  // length".
  return fill(language, N_("{calibers} ({share})"),
              {{"calibers", calibers(results.SM, language)}, {"share", share}});
}

// A value of the record as advice and diagnostics show it.
std::string value_text(const RocketData& rocket, int field,
                       const Language& language) {
  // The field must be a valid index, as nothing here turns kNoField away. Real values get the
  // report's digits, whole ones all of theirs.
  const Field& f = kFields[static_cast<std::size_t>(field)];
  return f.real ? number_in(language, report_number(rocket.*f.real))
                : text_of(whole_text(rocket.*f.whole));
}

std::string no_verdict_text(const Verdict& verdict, const RocketData& rocket,
                            const Language& language) {
  // margin_not_finite carries kNoField, so it has to be answered before verdict.field is used as
  // an index below.
  if (verdict.reason == NoVerdict::margin_not_finite)
    return fill(language,
                N_("No verdict: the margin SM cannot be worked out from "
                   "these values."));
  // TRANSLATORS: {field} is a field's name, such as A; {value} its value.
  const char* message =
      verdict.reason == NoVerdict::not_finite
          ? N_("No verdict: {field} is {value}, and the equations mean "
               "nothing unless {field} is a number, neither infinite nor "
               "undefined.")
      : verdict.reason == NoVerdict::negative
          ? N_("No verdict: {field} is {value}, and the equations mean "
               "nothing unless {field} is 0 or more.")
          : N_("No verdict: {field} is {value}, and the equations mean "
               "nothing unless {field} is greater than 0.");
  return fill(language, message,
              {{"field", kFields[static_cast<std::size_t>(verdict.field)].name},
               {"value", value_text(rocket, verdict.field, language)}});
}

// The verdict's one word: "Stable"; null for none.
const char* verdict_word(MarginClass margin_class) {
  // Gives the untranslated word, which N_ only marks for translation; verdict_summary looks it up
  // with template_in. The null for none is how that function knows there is no verdict.
  switch (margin_class) {
    case MarginClass::unstable:
      return N_("Unstable");
    case MarginClass::marginal:
      return N_("Marginal");
    case MarginClass::stable:
      return N_("Stable");
    case MarginClass::overstable:
      return N_("Overstable");
    case MarginClass::none:
      break;
  }
  return nullptr;
}

}  // namespace

double margin_percent(const Verdict& verdict, const RocketData& rocket,
                      const StabilityResults& results) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // NaN is the one sign for no share, and margin_share_text turns it into an empty text.
  if (verdict.margin_class == MarginClass::none) return kNaN;
  const double length = rocket_length(rocket);
  // With XCP at 41, CG at 20 and a length of 100 the share is 21. A verdict implies that LL is
  // above 0, so the length is too; the check below catches a result that overflows.
  const double percent = ((results.XCP - rocket.CG) / length) * 100.0;
  return std::isfinite(percent) ? percent : kNaN;
}

NumberText percent_text(double percent) {
  return significant_text(percent, kVerdictDigits);
}

// Exactly 100 still counts as within the rocket. The sign is dropped, so -120 is beyond it as 120
// is.
bool beyond_the_rocket(double percent) { return std::fabs(percent) > 100; }

std::string margin_share_text(const Verdict& verdict, const RocketData& rocket,
                              const StabilityResults& results,
                              const Language& language) {
  const double percent = margin_percent(verdict, rocket, results);
  // NaN has to be caught first: it compares false in beyond_the_rocket and would end up in the
  // sentence as a number.
  if (std::isnan(percent)) return {};
  if (beyond_the_rocket(percent))
    return fill(language, N_("the centre of gravity lies outside the rocket"));
  // sentence_number comes back to percent_text for the rounding, except in a language with every
  // digit, which gets the share unrounded.
  const std::string shown = sentence_number(percent, Figure::percent, language);
  // TRANSLATORS: {percent} is the margin in percent of the rocket's length.
  // xgettext:no-c-format
  return fill(language, N_("{percent} % of the length"), {{"percent", shown}});
}

NumberText verdict_margin_text(double SM) {
  if (!std::isfinite(SM)) return significant_text(SM, kVerdictDigits);
  const MarginClass margin_class = class_of_margin(SM);
  // Adds digits until the rounded margin falls in the class of SM. 4.001 gives 4 at three digits,
  // which is stable, so a fourth is taken and 4.001 stays overstable. The loop ends at 17 digits,
  // which are enough to tell any double from its neighbours.
  double rounded = rounded_decimal(SM, kVerdictDigits, Toward::nearest);
  for (int digits = kVerdictDigits + 1;
       digits <= 17 && class_of_margin(rounded) != margin_class; ++digits)
    rounded = rounded_decimal(SM, digits, Toward::nearest);
  return plain_text(rounded);
}

std::string verdict_text(const Verdict& verdict, const RocketData& rocket,
                         const StabilityResults& results,
                         const Language& language) {
  // Built before the class is known, so this also runs without a verdict, when SM may be infinite
  // or NaN; verdict_margin_text and margin_percent must cope with that.
  const std::string margin = margin_words(verdict, rocket, results, language);
  // TRANSLATORS: {margin} is "3.09 calibers (21 % of the length)".
  if (verdict.finless)
    return fill(
        language,
        N_("Unstable: the rocket has no fins' force (no fins, or fins "
           "of no span), so its centre of pressure is the nose's own "
           "and nothing behind the centre of gravity holds it straight; "
           "the margin is {margin}. Do not fly it as it is."),
        {{"margin", margin}});
  // Finless rockets are classed as unstable too and must have left by now: their margin can be
  // positive, and the sentence below says that the centre of pressure lies ahead.
  switch (verdict.margin_class) {
    case MarginClass::unstable:
      return fill(language,
                  N_("Unstable: the margin is {margin}; the centre of "
                     "pressure lies ahead of the centre of gravity. Do not "
                     "fly it as it is."),
                  {{"margin", margin}});
    case MarginClass::marginal:
      // {least} follows kOneCaliber, while the aim of 1 to 2 is part of the translated text and
      // does not change with the constants.
      return fill(
          language,
          N_("Marginal: the margin is {margin}, less than {least}; "
             "the usual aim is 1 to 2."),
          {{"margin", margin},
           {"least",
            shown(language, significant_text(kOneCaliber, kVerdictDigits))}});
    case MarginClass::stable:
      return fill(language, N_("Stable: the margin is {margin}."),
                  {{"margin", margin}});
    case MarginClass::overstable:
      return fill(
          language,
          N_("Overstable: the margin is {margin}, more than {most}; "
             "it will turn into the wind."),
          {{"margin", margin},
           {"most", shown(language, significant_text(kOverstableMargin,
                                                     kVerdictDigits))}});
    case MarginClass::none:
      break;
  }
  return no_verdict_text(verdict, rocket, language);
}

std::string verdict_summary(const Verdict& verdict, const RocketData& rocket,
                            const StabilityResults& results,
                            const Language& language) {
  // Only a verdict with a class has a short form; otherwise verdict_text gives the reason in full.
  // A finless rocket gets the plain word for unstable here, without the explanation.
  const char* word = verdict_word(verdict.margin_class);
  if (!word) return verdict_text(verdict, rocket, results, language);
  const std::string share =
      margin_share_text(verdict, rocket, results, language);
  // The word is translated by itself first, then set into the translated sentence.
  const std::string name = template_in(language, word);
  const std::string margin = calibers(results.SM, language);
  if (share.empty())
    return fill(language, N_("{verdict}: {calibers}."),
                {{"verdict", name}, {"calibers", margin}});
  // TRANSLATORS: the verdict in short: "Stable: 3.09 calibers, 21 % of the
  // length."
  return fill(language, N_("{verdict}: {calibers}, {share}."),
              {{"verdict", name}, {"calibers", margin}, {"share", share}});
}

}  // namespace cpstab
