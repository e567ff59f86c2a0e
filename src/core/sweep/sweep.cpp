#include "sweep/sweep.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "basics/numbers.h"
#include "basics/smaller_larger.h"
#include "calculation/report.h"
#include "diagnostics/diagnostics.h"
#include "sweep/bounds.h"

namespace cpstab {

namespace {

// Doubles in the order of their values as 64-bit integers: adjacent doubles
// have adjacent keys, so a bisection on keys ends at two adjacent doubles
// in at most 64 steps, however far apart its ends start. Both zeros have
// the key 0, and a key gives back +0.
std::int64_t real_key(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
  return (bits >> 63) ? -static_cast<std::int64_t>(magnitude)
                      : static_cast<std::int64_t>(magnitude);
}

double real_of_key(std::int64_t key) {
  const std::uint64_t bits =
      key < 0 ? (static_cast<std::uint64_t>(-key) | (std::uint64_t{1} << 63))
              : static_cast<std::uint64_t>(key);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// How many keys lie from a to b, and the key half way; unsigned, since the
// keys of two distant doubles differ by more than an int64 holds.
std::uint64_t key_distance(std::int64_t a, std::int64_t b) {
  return a <= b ? static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a)
                : static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b);
}

std::int64_t key_midpoint(std::int64_t a, std::int64_t b) {
  const std::uint64_t half = key_distance(a, b) / 2;
  return a <= b
             ? static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + half)
             : static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - half);
}

// One field of the rocket as a line of values, the others held: its values
// as keys (whole numbers are their own keys) and the design at each.
struct FieldLine {
  RocketData rocket;
  int field;
  bool whole;
  Followers follow;

  std::int64_t key(double value) const {
    return whole ? static_cast<std::int64_t>(value) : real_key(value);
  }
  double value(std::int64_t key) const {
    return whole ? static_cast<double>(key) : real_of_key(key);
  }
  RocketData design(double value) const {
    return with_followers(with_value(rocket, field, value), follow);
  }
  MarginState state(double value) const {
    const RocketData r = design(value);
    return margin_state(r, compute_stability(r));
  }
};

// Every change of state between a and b, in order from a to b: the halves
// of a stretch whose ends differ are looked at in turn, down to adjacent
// values; a half whose ends agree is taken to hold no change.
void find_changes(const FieldLine& line, double a, const MarginState& a_state,
                  double b, const MarginState& b_state,
                  std::vector<Crossing>& found) {
  if (a_state == b_state) return;
  const std::int64_t ka = line.key(a);
  const std::int64_t kb = line.key(b);
  if (key_distance(ka, kb) <= 1) {
    found.push_back({a, a_state, b, b_state});
    return;
  }
  const double middle = line.value(key_midpoint(ka, kb));
  const MarginState middle_state = line.state(middle);
  find_changes(line, a, a_state, middle, middle_state, found);
  find_changes(line, middle, middle_state, b, b_state, found);
}

// How far a band lies from the usual aim, in bands; a value without a
// verdict lies farthest.
int distance_from_aim(MarginBand band) {
  switch (band) {
    case MarginBand::usual_aim:
      return 0;
    case MarginBand::marginal:
    case MarginBand::stable:
      return 1;
    case MarginBand::unstable:
    case MarginBand::overstable:
      return 2;
    case MarginBand::none:
      break;
  }
  return 3;
}

// Whether a crossing from the lower value's state to the higher one's is
// given by the higher value: the side nearer the usual aim, and of two
// equally near the stable one.
bool named_by_higher(const MarginState& lower, const MarginState& higher) {
  const int below = distance_from_aim(lower.band);
  const int above = distance_from_aim(higher.band);
  if (below != above) return above < below;
  return static_cast<int>(higher.band) > static_cast<int>(lower.band);
}

std::string no_verdict_text(const MarginState& state,
                            const Language& language) {
  const char* message = N_("the margin cannot be worked out");
  switch (state.reason) {
    case NoVerdict::not_finite:
      message = N_("{field} is infinite or undefined");
      break;
    case NoVerdict::not_positive:
      message = N_("{field} is not greater than 0");
      break;
    case NoVerdict::negative:
      message = N_("{field} is negative");
      break;
    case NoVerdict::margin_not_finite:
    case NoVerdict::none:
      return fill(language, message);
  }
  return fill(language, message,
              {{"field", field_label(state.field, language)}});
}

std::string calibers(double margin, const Language& language) {
  return sentence_number(margin, Figure::margin, language);
}

std::string band_text(const MarginState& state, const Language& language) {
  const std::string one = calibers(kOneCaliber, language);
  const std::string aim_top = calibers(kUsualAimTop, language);
  const std::string overstable = calibers(kOverstableMargin, language);
  switch (state.band) {
    case MarginBand::unstable:
      return fill(language,
                  // TRANSLATORS: what a stretch of a field's range does, said
                  // after "S from 2 to 3 ".
                  N_("makes the rocket unstable, with SM below 0"));
    case MarginBand::marginal:
      return fill(language,
                  N_("leaves the margin marginal, from 0 to below {one} "
                     "caliber"),
                  {{"one", one}});
    case MarginBand::usual_aim:
      return fill(language,
                  N_("keeps the margin between {one} and {top} calibers, the "
                     "usual aim"),
                  {{"one", one}, {"top", aim_top}});
    case MarginBand::stable:
      return fill(language,
                  N_("keeps the margin stable, above {top} and up to "
                     "{overstable} calibers"),
                  {{"top", aim_top}, {"overstable", overstable}});
    case MarginBand::overstable:
      return fill(language,
                  N_("makes the rocket overstable, with SM above {overstable}"),
                  {{"overstable", overstable}});
    case MarginBand::none:
      break;
  }
  return fill(language, N_("gives no verdict: {why}"),
              {{"why", no_verdict_text(state, language)}});
}

// Which side of the margin asked for a value lies on, for the search of
// value_for_margin.
enum class Side { none, below, at_least };

Side side_of(const FieldLine& line, double value, double margin) {
  const RocketData r = line.design(value);
  const StabilityResults results = compute_stability(r);
  const Verdict verdict = margin_verdict(r, results);
  if (verdict.margin_class == MarginClass::none) return Side::none;
  // Without fins' force no margin holds the rocket straight.
  if (verdict.finless) return Side::below;
  return results.SM >= margin ? Side::at_least : Side::below;
}

struct KeyBounds {
  std::int64_t lowest;
  std::int64_t highest;
};

KeyBounds key_bounds(int field) {
  // The shape codes run from the first shape's to the last's.
  if (field == field::T)
    return {kNoseShapes[0].code, kNoseShapes[std::size(kNoseShapes) - 1].code};
  if (field == field::N)
    return {std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max()};
  const double largest = std::numeric_limits<double>::max();
  return {real_key(-largest), real_key(largest)};
}

// The keys looked at, away from a start in one direction: the start plus
// or minus 1, 2, 4, ... keys, to the bounds. Where that would pass the
// zero, 0 is next and the steps start again from it, so that values of the
// other sign are looked at as densely as those near the start.
class KeySteps {
 public:
  KeySteps(std::int64_t start, int direction, const KeyBounds& bounds)
      : origin_(start), direction_(direction), bounds_(bounds) {}

  // The next key, or false past the bound.
  bool next(std::int64_t& key) {
    if (done_) return false;
    const std::int64_t bound =
        direction_ > 0 ? bounds_.highest : bounds_.lowest;
    const std::uint64_t room = key_distance(origin_, bound);
    std::int64_t probe = bound;
    if (step_ < room)
      probe = direction_ > 0 ? static_cast<std::int64_t>(
                                   static_cast<std::uint64_t>(origin_) + step_)
                             : static_cast<std::int64_t>(
                                   static_cast<std::uint64_t>(origin_) - step_);
    const bool crosses_zero =
        origin_ != 0 && ((origin_ > 0) != (probe > 0) || probe == 0);
    if (crosses_zero) {
      origin_ = 0;
      step_ = 1;
      key = 0;
      return true;
    }
    if (probe == bound) done_ = true;
    step_ = step_ > (~std::uint64_t{0} >> 1) ? ~std::uint64_t{0} : step_ * 2;
    key = probe;
    return true;
  }

 private:
  std::int64_t origin_;
  int direction_;
  KeyBounds bounds_;
  std::uint64_t step_ = 1;
  bool done_ = false;
};

struct Candidate {
  bool found = false;
  double value = 0;
};

// 2^24 doubles: about 4e-9 of the value.
constexpr std::int64_t kSafeSideProbeKeys = std::int64_t{1} << 24;

// The steps of the even scan over the bounds a person builds in; the scan
// reaches as far again beyond each bound, so that a value just beyond them
// is still found and said as such.
constexpr int kScanStepsWithinBounds = 1024;

// From the last key with the start's side to the first without, down to
// adjacent keys; the value of the pair's end with the margin asked for.
Candidate bisect_change(const FieldLine& line, std::int64_t inside,
                        std::int64_t outside, double margin) {
  const Side start_side = side_of(line, line.value(inside), margin);
  while (key_distance(inside, outside) > 1) {
    const std::int64_t middle = key_midpoint(inside, outside);
    if (side_of(line, line.value(middle), margin) == start_side)
      inside = middle;
    else
      outside = middle;
  }
  const Side beyond = side_of(line, line.value(outside), margin);
  if (beyond == Side::none) return {};
  return {true, line.value(beyond == Side::at_least ? outside : inside)};
}

// The scan's values: whole numbers one by one, else even steps.
double scan_value(const FieldLine& line, double low, double high, int i,
                  int count) {
  if (line.whole) return low + i;
  if (i == count) return high;
  const double t = static_cast<double>(i) / count;
  return low + (high - low) * t;
}

// Every change of side across the bounds (and as far again beyond each),
// in even steps: where the margin dips between the file's value and a
// distant one, the steps of search_direction pass over it. The change
// nearest the file's value.
struct ScanResult {
  Candidate nearest;
  double step = 0;
};

ScanResult scan_bounds(const FieldLine& line, const RocketData& rocket,
                       double own, double margin) {
  const BuildBounds bounds = build_bounds(rocket, line.field);
  if (!bounds.bounded || !std::isfinite(bounds.high - bounds.low)) return {};
  const double width = bounds.high - bounds.low;
  const KeyBounds keys = key_bounds(line.field);
  const double low = larger(bounds.low - width, line.value(keys.lowest));
  const double high = smaller(bounds.high + width, line.value(keys.highest));
  if (!(high > low)) return {};
  const int count =
      line.whole ? static_cast<int>(high - low) : 3 * kScanStepsWithinBounds;
  ScanResult result;
  result.step = (high - low) / count;
  Candidate& nearest = result.nearest;
  double before = scan_value(line, low, high, 0, count);
  Side before_side = side_of(line, before, margin);
  for (int i = 1; i <= count; ++i) {
    const double value = scan_value(line, low, high, i, count);
    const Side side = side_of(line, value, margin);
    if (before_side != Side::none && side != Side::none &&
        side != before_side) {
      const Candidate change =
          bisect_change(line, line.key(before), line.key(value), margin);
      if (change.found &&
          (!nearest.found ||
           std::fabs(change.value - own) < std::fabs(nearest.value - own)))
        nearest = change;
    }
    before = value;
    before_side = side;
  }
  return result;
}

// Away from the file's value in one direction, in steps of 1, 2, 4, ...
// keys, to the first step where the side changes; then down to adjacent
// values. A change to no verdict ends the search.
Candidate search_direction(const FieldLine& line, std::int64_t start,
                           Side start_side, int direction, double margin) {
  KeySteps steps(start, direction, key_bounds(line.field));
  std::int64_t inside = start;  // the last key on the starting side
  std::int64_t next = start;
  while (steps.next(next)) {
    if (next == inside) continue;
    const Side side = side_of(line, line.value(next), margin);
    if (side == start_side) {
      inside = next;
      continue;
    }
    // A change between inside and next: halve to adjacent keys.
    return bisect_change(line, inside, next, margin);
  }
  return {};
}

FieldLine line_of(const RocketData& rocket, int field, Twins twins) {
  return {rocket, field, is_whole_field(field),
          followers(rocket, field, twins)};
}

bool moves_fin_line(int field) {
  return field == field::S || field == field::A || field == field::B ||
         field == field::M;
}

}  // namespace

Followers followers(const RocketData& rocket, const int* fields,
                    std::size_t count, Twins twins) {
  Followers follow;
  if (twins == Twins::as_written) return follow;
  bool fin = false;
  bool l = false;
  bool d = false;
  bool dmax = false;
  for (std::size_t i = 0; i < count; ++i) {
    fin = fin || moves_fin_line(fields[i]);
    l = l || fields[i] == field::L;
    d = d || fields[i] == field::D;
    dmax = dmax || fields[i] == field::DMAX;
  }
  follow.L = fin && !l;
  follow.DMAX = d && !dmax && rocket.DMAX == rocket.D;
  return follow;
}

Followers followers(const RocketData& rocket, int field, Twins twins) {
  return followers(rocket, &field, 1, twins);
}

RocketData with_followers(RocketData changed, const Followers& follow) {
  if (follow.L) changed.L = mid_chord_line(changed);
  if (follow.DMAX) changed.DMAX = changed.D;
  return changed;
}

RocketData design_with(const RocketData& rocket, int field, double value,
                       Twins twins) {
  return with_followers(with_value(rocket, field, value),
                        followers(rocket, field, twins));
}

std::vector<std::string> followers_notes(const RocketData& rocket,
                                         const Followers& follow,
                                         const Language& language,
                                         Figures figures) {
  std::vector<std::string> notes;
  if (follow.L && mid_chord_line_is_off(rocket))
    notes.push_back(fill(
        language,
        // TRANSLATORS: {L} is the data file's L, {line} the mid-chord line
        // of the fin that A, B, S and M describe.
        // xgettext:no-c-format
        N_("L follows the fin: the data file's L = {L} is more than 10 % off "
           "its fin's mid-chord line, {line}, so each design takes its own "
           "fin's line, from {line} at the file's values"),
        {{"L", number_in(language, shortest_text(rocket.L).view())},
         {"line",
          sentence_number(mid_chord_line(rocket),
                          figures == Figures::every_digit ? Figure::quoted
                                                          : Figure::worked_out,
                          language)}}));
  else if (follow.L)
    notes.push_back(
        fill(language, N_("L follows the fin: each design's L is its fin's "
                          "mid-chord line")));
  if (follow.DMAX)
    notes.push_back(
        fill(language, N_("DMAX follows D, which it equals in the data file")));
  return notes;
}

namespace {

// The decimal of `digits` significant digits nearest x (direction 0), or
// the nearest at most (-1) or at least (+1) it.
double decimal_of(double x, int digits, int direction) {
  return rounded_decimal(x, digits,
                         direction == 0  ? Toward::nearest
                         : direction > 0 ? Toward::up
                                         : Toward::down);
}

struct MarginWindow {
  double low;
  double high;
};

bool within(const RocketData& design, const MarginWindow& window) {
  const StabilityResults results = compute_stability(design);
  return margin_verdict(design, results).margin_class != MarginClass::none &&
         results.SM >= window.low && results.SM <= window.high;
}

struct FieldInWindow {
  const FieldLine* line;
  MarginWindow window;
};

bool accepts_field(double value, void* context) {
  const auto* c = static_cast<const FieldInWindow*>(context);
  return within(c->line->design(value), c->window);
}

// A length written for L lies within this share of its fin's mid-chord
// line as well: a hundredth, a tenth of the advice's tolerance.
constexpr double kOfferedLineShare = kMidChordLineTolerance / 10;

struct FollowerInWindow {
  RocketData design;
  int field;
  MarginWindow window;
};

bool accepts_follower(double value, void* context) {
  const auto* c = static_cast<const FollowerInWindow*>(context);
  const double exact = field_value(c->design, c->field);
  return std::fabs(value - exact) <= kOfferedLineShare * std::fabs(exact) &&
         within(with_value(c->design, c->field, value), c->window);
}

// The design's L, where it follows, written as its simplest decimal in the
// window; DMAX, where it follows, is the value of D itself.
RocketData simplified_followers(RocketData design, const Followers& follow,
                                const MarginWindow& window) {
  if (!follow.L) return design;
  FollowerInWindow context{design, field::L, window};
  design.L = simplest_decimal(design.L, 0, accepts_follower, &context);
  return design;
}

}  // namespace

double simplest_decimal(double x, int direction, bool (*accept)(double, void*),
                        void* context) {
  if (!std::isfinite(x)) return x;
  for (int digits = 1; digits <= 17; ++digits) {
    const double candidate = decimal_of(x, digits, direction);
    if (candidate == x) return x;
    if (accept(candidate, context)) return candidate;
  }
  return x;
}

OfferedValue offered_value(const RocketData& rocket, int field, double exact,
                           double margin, Twins twins) {
  const FieldLine line = line_of(rocket, field, twins);
  OfferedValue offered;
  offered.value = exact;
  const MarginWindow window{margin, margin + kOfferedMarginTolerance};
  const double own = field_value(rocket, field);
  if (!line.whole && exact != own) {
    // The exact value has the margin asked for, and the values just beyond
    // it on one side have not: the safe side is the other. The probe stands
    // a few billionths off, past the rounding noise of the last bits.
    const double above = line.value(line.key(exact) + kSafeSideProbeKeys);
    const int safe = side_of(line, above, margin) == Side::at_least ? +1 : -1;
    FieldInWindow context{&line, window};
    offered.value = simplest_decimal(exact, safe, accepts_field, &context);
  }
  offered.design = line.design(offered.value);
  const StabilityResults exact_results = compute_stability(offered.design);
  // The followers keep the margin within the tolerance above the one asked,
  // and of the one with their exact values.
  const MarginWindow kept{
      larger(margin, exact_results.SM - kOfferedMarginTolerance),
      margin + kOfferedMarginTolerance};
  if (within(offered.design, kept))
    offered.design = simplified_followers(offered.design, line.follow, kept);
  offered.results = compute_stability(offered.design);
  return offered;
}

double offered_mid_chord_line(const RocketData& rocket) {
  RocketData design = rocket;
  design.L = mid_chord_line(rocket);
  const double margin = compute_stability(design).SM;
  const MarginWindow window{margin - kOfferedMarginTolerance,
                            margin + kOfferedMarginTolerance};
  if (!within(design, window)) return design.L;
  FollowerInWindow context{design, field::L, window};
  return simplest_decimal(design.L, 0, accepts_follower, &context);
}

std::string offered_text(const MarginTarget& target, const Language& language) {
  const int f = target.field;
  const auto named = [&](int field, double value) {
    return std::string(kFields[static_cast<std::size_t>(field)].name) + " = " +
           number_in(language, field_value_text(field, value));
  };
  std::string values = named(f, target.offered.value);
  // TRANSLATORS: {values} is a value to type, as "S = 3.56", {follower}
  // one that follows it, as "L = 4.65".
  const char* with = N_("{values} with {follower}");
  if (target.follow.L)
    values = fill(language, with,
                  {{"values", values},
                   {"follower", named(field::L, target.offered.design.L)}});
  if (target.follow.DMAX)
    values =
        fill(language, with,
             {{"values", values},
              {"follower", named(field::DMAX, target.offered.design.DMAX)}});
  return fill(language,
              // TRANSLATORS: {values} is what to type, as "S = 3.56 with L =
              // 4.65"; {margin} the margin in calibers it gives.
              N_("{values} gives SM {margin}"),
              {{"values", values},
               {"margin", calibers(target.offered.results.SM, language)}});
}

std::string field_value_text(int field, double value) {
  if (is_whole_field(field))
    return std::string(whole_text(static_cast<long long>(value)).view());
  return std::string(shortest_text(value).view());
}

double field_value(const RocketData& rocket, int field) {
  const Field& f = kFields[static_cast<std::size_t>(field)];
  return f.real ? rocket.*f.real : static_cast<double>(rocket.*f.whole);
}

RocketData with_value(const RocketData& rocket, int field, double value) {
  RocketData changed = rocket;
  const Field& f = kFields[static_cast<std::size_t>(field)];
  if (f.real)
    changed.*f.real = value;
  else
    changed.*f.whole = static_cast<std::int32_t>(value);
  return changed;
}

double range_value(const SweepRange& range, std::uint64_t i) {
  if (i == 0) return range.from;
  if (i + 1 >= range.count) return range.to;
  const std::uint64_t steps = range.count - 1;
  if (is_whole_field(range.field)) {
    // Whole bounds within 32 bits and a whole step: exact in 64 bits.
    // Whole bounds within 32 bits: exact in 64 bits. A range of whole steps
    // takes its step first, so that no product exceeds its span.
    const auto from = static_cast<std::int64_t>(range.from);
    const auto span = static_cast<std::int64_t>(range.to) - from;
    const auto index = static_cast<std::int64_t>(i);
    const auto parts = static_cast<std::int64_t>(steps);
    if (span % parts == 0)
      return static_cast<double>(from + (span / parts) * index);
    return static_cast<double>(from + span * index / parts);
  }
  const double span = range.to - range.from;
  const double index = static_cast<double>(i);
  const double parts = static_cast<double>(steps);
  double share = (span * index) / parts;
  if (!std::isfinite(share)) {
    // (TO - FROM) * i beyond the largest double: the same operations on
    // the span scaled down by a power of two, which is exact at these
    // magnitudes, and the share scaled back; a share of the span is no
    // larger than the span.
    constexpr double kDown = 0x1p-64;
    constexpr double kUp = 0x1p64;
    share = ((span * kDown) * index) / parts * kUp;
  }
  // Within FROM..TO whatever the last bit of each operation; a value inside
  // keeps its own sign of zero.
  const double value = range.from + share;
  const double low = smaller(range.from, range.to);
  const double high = larger(range.from, range.to);
  return value < low ? low : value > high ? high : value;
}

bool operator==(const MarginState& a, const MarginState& b) {
  return a.band == b.band && a.reason == b.reason && a.field == b.field;
}

bool operator!=(const MarginState& a, const MarginState& b) {
  return !(a == b);
}

MarginState margin_state(const RocketData& rocket,
                         const StabilityResults& results) {
  return margin_state(margin_verdict(rocket, results), results.SM);
}

MarginState margin_state(const Verdict& verdict, double margin) {
  MarginState state;
  switch (verdict.margin_class) {
    case MarginClass::none:
      state.reason = verdict.reason;
      state.field = verdict.field;
      break;
    case MarginClass::unstable:
      state.band = MarginBand::unstable;
      break;
    case MarginClass::marginal:
      state.band = MarginBand::marginal;
      break;
    case MarginClass::stable:
      state.band =
          margin <= kUsualAimTop ? MarginBand::usual_aim : MarginBand::stable;
      break;
    case MarginClass::overstable:
      state.band = MarginBand::overstable;
      break;
  }
  return state;
}

CrossingScan::CrossingScan(const RocketData& rocket, const SweepRange& range)
    : rocket_(rocket), range_(range) {
  const std::uint64_t steps = range.count > 1 ? range.count - 1 : 1;
  if (steps < kScanSteps) substeps_ = (kScanSteps + steps - 1) / steps;
}

void CrossingScan::look_between(double a, const MarginState& a_state, double b,
                                const MarginState& b_state) {
  const FieldLine line = line_of(rocket_, range_.field, range_.twins);
  find_changes(line, a, a_state, b, b_state, crossings_);
}

void CrossingScan::add(double value, const MarginState& state) {
  if (!started_) {
    started_ = true;
    first_state_ = state;
  } else {
    // A range of few steps is looked at between its values too.
    std::uint64_t parts = substeps_;
    if (is_whole_field(range_.field))
      parts = std::min<std::uint64_t>(
          parts, key_distance(static_cast<std::int64_t>(previous_),
                              static_cast<std::int64_t>(value)));
    const FieldLine line = line_of(rocket_, range_.field, range_.twins);
    const SweepRange between{range_.field, previous_, value, parts + 1};
    double a = previous_;
    MarginState a_state = previous_state_;
    for (std::uint64_t j = 1; j < parts; ++j) {
      const double b = range_value(between, j);
      const MarginState b_state = line.state(b);
      find_changes(line, a, a_state, b, b_state, crossings_);
      a = b;
      a_state = b_state;
    }
    look_between(a, a_state, value, state);
  }
  previous_ = value;
  previous_state_ = state;
}

std::vector<Stretch> CrossingScan::stretches() const {
  std::vector<Stretch> out;
  if (!started_) return out;
  const bool ascending = !(range_.to < range_.from);
  // The crossings in ascending order, each from its lower value.
  std::vector<Crossing> up = crossings_;
  if (!ascending) {
    std::reverse(up.begin(), up.end());
    for (Crossing& c : up) {
      std::swap(c.a, c.b);
      std::swap(c.a_state, c.b_state);
    }
  }
  Stretch current;
  current.state = ascending ? first_state_ : previous_state_;
  if (!up.empty()) current.state = up.front().a_state;
  current.low = ascending ? range_.from : range_.to;
  current.low_is_range_end = true;
  for (const Crossing& c : up) {
    const bool higher = named_by_higher(c.a_state, c.b_state);
    current.high = higher ? c.b : c.a;
    current.high_named = !higher;
    out.push_back(current);
    current = Stretch{};
    current.state = c.b_state;
    current.low = higher ? c.b : c.a;
    current.low_named = higher;
  }
  current.high = ascending ? range_.to : range_.from;
  current.high_is_range_end = true;
  out.push_back(current);
  return out;
}

std::vector<Stretch> margin_stretches(const RocketData& rocket,
                                      const SweepRange& range) {
  CrossingScan scan(rocket, range);
  for (std::uint64_t i = 0; i < range.count; ++i) {
    const double value = range_value(range, i);
    const RocketData design =
        design_with(rocket, range.field, value, range.twins);
    scan.add(value, margin_state(design, compute_stability(design)));
  }
  return scan.stretches();
}

namespace {

struct StretchEnds {
  std::string low;
  std::string high;
};

// A stretch's ends as its sentence says them: an end of the range as it
// was asked for, a crossing rounded into the stretch, so that what the
// sentence says of the values between holds. Ends so close that rounding
// into the stretch would pass each other keep more digits.
StretchEnds stretch_ends(const Stretch& s, int field, const Language& language,
                         Figures figures) {
  const auto quoted = [&](double value) {
    return number_in(language, field_value_text(field, value));
  };
  if (is_whole_field(field) || figures == Figures::every_digit)
    return {quoted(s.low), quoted(s.high)};
  // A sweep from a larger value to a smaller one has its stretches the
  // other way round.
  const bool rising = !(s.low > s.high);
  const Toward inward_of_low = rising ? Toward::up : Toward::down;
  const Toward inward_of_high = rising ? Toward::down : Toward::up;
  for (int digits = kSentenceDigits; digits < 17; ++digits) {
    const double low = s.low_is_range_end
                           ? s.low
                           : rounded_decimal(s.low, digits, inward_of_low);
    const double high = s.high_is_range_end
                            ? s.high
                            : rounded_decimal(s.high, digits, inward_of_high);
    if ((low < high) == (s.low < s.high) && (low == high) == (s.low == s.high))
      return {s.low_is_range_end ? quoted(s.low)
                                 : number_in(language, plain_text(low).view()),
              s.high_is_range_end
                  ? quoted(s.high)
                  : number_in(language, plain_text(high).view())};
  }
  return {quoted(s.low), quoted(s.high)};
}

// A crossing next to zero is said at zero: the double beside it is a
// value no one writes, and zero is the value the stretch reaches or leaves.
// "from 0 to below 5e-324" holds 0 alone, and "from 5e-324" is "above 0".
double end_at_zero(double end, double away, bool& named) {
  const double inside = std::nextafter(end, -away);
  const double outside = std::nextafter(end, away);
  if (end == 0) return end;
  if (!named && inside == 0)
    named = true;
  else if (named && outside == 0)
    named = false;
  else
    return end;
  return 0.0;
}

Stretch ended_at_zero(Stretch s) {
  const double up = std::numeric_limits<double>::infinity();
  const bool rising = !(s.low > s.high);
  if (!s.low_is_range_end)
    s.low = end_at_zero(s.low, rising ? -up : up, s.low_named);
  if (!s.high_is_range_end)
    s.high = end_at_zero(s.high, rising ? up : -up, s.high_named);
  return s;
}

}  // namespace

std::string stretch_text(const Stretch& given, int field,
                         const Language& language, Figures figures) {
  const Stretch s = is_whole_field(field) ? given : ended_at_zero(given);
  const std::string name = kFields[static_cast<std::size_t>(field)].name;
  const std::string what = band_text(s.state, language);
  if (s.low_is_range_end && s.high_is_range_end) {
    const std::string low = number_in(language, field_value_text(field, s.low));
    const std::string high =
        number_in(language, field_value_text(field, s.high));
    return fill(language,
                // TRANSLATORS: a stretch of a field's range over which the
                // margin stays in one band: {name} is the field's name, {low}
                // and {high} its values, and {what} what the stretch does, as
                // "keeps the margin between 1 and 2 calibers, the usual aim".
                N_("{name} from {low} to {high}, the whole range, {what}"),
                {{"name", name}, {"low", low}, {"high", high}, {"what", what}});
  }
  bool low_in = s.low_is_range_end || s.low_named;
  bool high_in = s.high_is_range_end || s.high_named;
  const StretchEnds ends = stretch_ends(s, field, language, figures);
  std::string low = ends.low;
  std::string high = ends.high;
  // Whole numbers have no values between them: a stretch runs from its
  // first to its last.
  bool single = s.low == s.high;
  if (is_whole_field(field)) {
    const double first = low_in ? s.low : s.low + 1;
    const double last = high_in ? s.high : s.high - 1;
    low = number_in(language, field_value_text(field, first));
    high = number_in(language, field_value_text(field, last));
    low_in = high_in = true;
    single = first == last;
  }
  if (low_in && high_in && single)
    return fill(language, N_("{name} = {low} alone {what}"),
                {{"name", name}, {"low", low}, {"what", what}});
  const char* message =
      low_in ? (high_in ? N_("{name} from {low} to {high} {what}")
                        : N_("{name} from {low} to below {high} {what}"))
             : (high_in ? N_("{name} above {low} to {high} {what}")
                        : N_("{name} above {low} to below {high} {what}"));
  return fill(language, message,
              {{"name", name}, {"low", low}, {"high", high}, {"what", what}});
}

MarginTarget value_for_margin(const RocketData& rocket, int field,
                              double margin, Twins twins) {
  MarginTarget target;
  target.field = field;
  const FieldLine line = line_of(rocket, field, twins);
  const double own = field_value(rocket, field);
  const Side own_side = side_of(line, own, margin);
  if (own_side == Side::none || field == field::DMAX) return target;
  Candidate best;
  if (compute_stability(line.design(own)).SM == margin) {
    best = {true, own};
  } else {
    const std::int64_t start = line.key(own);
    const Candidate down = search_direction(line, start, own_side, -1, margin);
    const Candidate up = search_direction(line, start, own_side, +1, margin);
    for (const Candidate& c : {up, down})
      if (c.found && (!best.found ||
                      std::fabs(c.value - own) < std::fabs(best.value - own)))
        best = c;
    // The scan's change replaces the search's only where it is another
    // change, not the same one found again among the noise of the last
    // bits: more than a step of the scan away.
    const ScanResult scanned = scan_bounds(line, rocket, own, margin);
    if (scanned.nearest.found &&
        (!best.found ||
         (std::fabs(scanned.nearest.value - own) <
              std::fabs(best.value - own) &&
          std::fabs(scanned.nearest.value - best.value) > scanned.step)))
      best = scanned.nearest;
  }
  if (!best.found) return target;
  target.found = true;
  target.value = best.value;
  target.design = line.design(best.value);
  target.results = compute_stability(target.design);
  target.offered = offered_value(rocket, field, best.value, margin, twins);
  target.follow = line.follow;
  return target;
}

std::vector<MarginTarget> values_for_margin(const RocketData& rocket,
                                            double margin, Twins twins) {
  std::vector<MarginTarget> targets;
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (static_cast<int>(i) != field::DMAX)
      targets.push_back(
          value_for_margin(rocket, static_cast<int>(i), margin, twins));
  return targets;
}

}  // namespace cpstab
