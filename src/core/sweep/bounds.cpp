/*
 * Works out the range of values a field may take for a given rocket, tests a value against it, and
 * puts a refusal into words. One switch derives the ranges, from constants, from the rocket's
 * dimensions or from the field's own value; the test, the rescue of whole-number targets and the
 * wording all build on it. A target beyond its range is recomputed at the nearer bound before it
 * is accepted there, so an accepted value has its own design and results. No state is kept between
 * calls.
 */
#include "sweep/bounds.h"

#include <cmath>
#include <iterator>

#include "basics/numbers.h"
#include "basics/smaller_larger.h"
#include "calculation/report.h"
#include "calculation/stability.h"
#include "calculation/verdict.h"
#include "diagnostics/diagnostics.h"

namespace cpstab {

namespace {

// Scales a length both ways: an own value of 2 gives 0.5 to 8. A zero, negative, infinite or NaN
// value has nothing to scale by, so the range shrinks to 0 alone and any other value is refused.
BuildBounds around(double own) {
  if (!(std::isfinite(own) && own > 0)) return {true, 0, 0};
  return {true, own / kLengthFactor, own * kLengthFactor};
}

std::string number(double value, const Language& language) {
  return number_in(language, report_number(value));
}

// Why a value lies outside the field's bounds, as a phrase after the value.
std::string beyond_words(const RocketData& rocket, int field, double value,
                         const Language& language) {
  const BuildBounds bounds = build_bounds(rocket, field);
  const bool above = value > bounds.high;
  if (field == field::N)
    return fill(
        language,
        above ? N_("more than {count} fins")
              : N_("fewer than {count} fins, which leave the plane "
                   "of the fins without a restoring force"),
        {{"count",
          std::string(whole_text(above ? kMostFins : kFewestFins).view())}});
  // The span's upper bound is the lesser of two limits, and the phrase must name one that is
  // really passed. With S = 5 and D = 10 the bound is 20: a value of 25 falls through to the
  // "times the design's own" wording, while 35 also passes 30 and is told in body diameters.
  if (field == field::S && above && value > kMostSpanDiameters * rocket.D)
    return fill(language, N_("more than {count} body diameters"),
                {{"count", number(kMostSpanDiameters, language)}});
  if (field == field::CG)
    return fill(language, N_("off the rocket, which runs from 0 to {length}"),
                {{"length", sentence_number(rocket_length(rocket),
                                            Figure::worked_out, language)}});
  if (field == field::B && rocket.B == 0)
    return fill(language, N_("longer than the root chord, {chord}"),
                {{"chord", number(rocket.A, language)}});
  if (field == field::M)
    return fill(language, N_("more than {factor} root chords of sweep"),
                {{"factor", number(kLengthFactor, language)}});
  return fill(language,
              above ? N_("more than {factor} times the design's own")
                    : N_("less than 1/{factor} of the design's own"),
              {{"factor", number(kLengthFactor, language)}});
}

}  // namespace

BuildBounds build_bounds(const RocketData& rocket, int field) {
  switch (field) {
    case field::N:
      return {true, kFewestFins, kMostFins};
    // Takes the first and last entries as the extremes, so the table has to list its shapes in
    // ascending order of code.
    case field::T:
      return {
          true, static_cast<double>(kNoseShapes[0].code),
          static_cast<double>(kNoseShapes[std::size(kNoseShapes) - 1].code)};
    case field::CG:
      return {true, 0, rocket_length(rocket)};
    // The sweep may point either way, so the range is symmetric about 0; the absolute value keeps
    // low from exceeding high.
    case field::M: {
      const double reach = kLengthFactor * std::fabs(rocket.A);
      return {true, -reach, reach};
    }
    case field::B: {
      // A delta fin has no tip chord of its own to scale by: its tip may
      // grow up to its root chord.
      if (rocket.B == 0 && std::isfinite(rocket.A) && rocket.A > 0)
        return {true, 0, rocket.A};
      return around(rocket.B);
    }
    case field::S: {
      BuildBounds span = around(rocket.S);
      span.high = smaller(span.high, kMostSpanDiameters * rocket.D);
      return span;
    }
    case field::DMAX:
      return {};
    default:
      return around(field_value(rocket, field));
  }
}

// Both ends count as inside. NaN fails both comparisons, so it is refused wherever the field is
// bounded.
bool within_bounds(const BuildBounds& bounds, double value) {
  return !bounds.bounded || (value >= bounds.low && value <= bounds.high);
}

bool target_within_bounds(const RocketData& rocket, MarginTarget& target,
                          double margin) {
  const BuildBounds bounds = build_bounds(rocket, target.field);
  if (within_bounds(bounds, target.offered.value)) return true;
  if (!is_whole_field(target.field)) return false;
  const double own = field_value(rocket, target.field);
  // The product below is negative when the own value lies on the far side of the bound. For N = 4
  // and a target of 2, the bound 3 gives (3 - 4) * (2 - 3) = 1 and goes on; for N = 2 and a target
  // of 1 it gives (3 - 2) * (1 - 3) = -2 and is refused.
  const double bound =
      target.offered.value > bounds.high ? bounds.high : bounds.low;
  // The bound lies between the file's own value and the target's.
  if (!((bound - own) * (target.offered.value - bound) >= 0)) return false;
  const RocketData design = with_value(rocket, target.field, bound);
  const StabilityResults results = compute_stability(design);
  // The margin is compared in negated form so that a NaN result is refused too.
  if (margin_verdict(design, results).margin_class == MarginClass::none ||
      !(results.SM >= margin))
    return false;
  // Value, design and results change together, and only after every check has passed: a refused
  // target is left as it came.
  target.offered.value = bound;
  target.offered.design = design;
  target.offered.results = results;
  return true;
}

std::string beyond_bounds_text(const RocketData& rocket, int field,
                               double value, double margin,
                               const Language& language) {
  const std::string name = kFields[static_cast<std::size_t>(field)].name;
  // The margin asked is quoted as typed, and chooses the plural.
  const NumberText margin_text = shortest_text(margin);
  return fill(
      language,
      // TRANSLATORS: {beyond} says which bound the value passes, as "more
      // than 3 body diameters"; {margin} is a number of calibers.
      NP_("{name} would have to be {value}, {beyond}: no rocket like this "
          "one gets {margin} caliber from {name} alone",
          "{name} would have to be {value}, {beyond}: no rocket like this "
          "one gets {margin} calibers from {name} alone"),
      margin_text.view(),
      {{"name", name},
       {"value", sentence_number(value, Figure::worked_out, language)},
       {"beyond", beyond_words(rocket, field, value, language)},
       {"margin", number_in(language, margin_text.view())}});
}

}  // namespace cpstab
