// The design space around the rocket of the data file: one field varied
// over an even range, where the margin crosses 0, 1, 2 and 4 calibers as
// it does, and, for each field alone, the value nearest the file's own that
// gives a chosen margin. Everything is computed by the calculation itself,
// value by value, so each design is exactly the one cpstab would compute
// for a data file holding that value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calculation/stability.h"
#include "calculation/verdict.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab {

// The most values of one range: each index is then exact as a double.
inline constexpr std::uint64_t kMaxSweepCount = std::uint64_t{1} << 53;

// How a changed design keeps the fields that restate others. L is the
// mid-chord line of the fin that A, B, S and M describe, and a DMAX equal to
// D is the body's diameter written again: a design of a builder's keeps them
// so (follow), unless L was measured on a fin that is not a plain trapezoid
// and stays as written (as_written), as every field then does.
enum class Twins { follow, as_written };

// One field over an even range of count values from `from` to `to`, both
// included; `to` may lie below `from`.
struct SweepRange {
  int field = kNoField;
  double from = 0;
  double to = 0;
  std::uint64_t count = 0;
  Twins twins = Twins::follow;
};

double field_value(const RocketData& rocket, int field);
// The rocket with the field set to the value, which for a whole-number
// field must be a whole number within 32 bits; nothing else changes.
RocketData with_value(const RocketData& rocket, int field, double value);

// The fields that follow a change of the given ones: L where S, A, B or M
// changes and L does not; DMAX where D changes, DMAX does not and the
// rocket's DMAX equals its D.
struct Followers {
  bool L = false;
  bool DMAX = false;
  bool any() const { return L || DMAX; }
};

Followers followers(const RocketData& rocket, const int* fields,
                    std::size_t count, Twins twins);
Followers followers(const RocketData& rocket, int field, Twins twins);

// The changed design with its followers set: L to the mid-chord line of its
// fin, DMAX to its D.
RocketData with_followers(RocketData changed, const Followers& follow);

// The rocket with the field set to the value, and its followers with it.
RocketData design_with(const RocketData& rocket, int field, double value,
                       Twins twins);

// How far the numbers of a sentence are given: rounded for a person to
// read, or with every digit, for a person who asks for them.
enum class Figures { for_a_person, every_digit };

// What follows the swept fields, one line each: that L follows (and where
// the data file's own L lies farther from its fin's mid-chord line than the
// advice allows, that the designs take the fin's line, and from which
// value), and that DMAX follows D.
std::vector<std::string> followers_notes(
    const RocketData& rocket, const Followers& follow,
    const Language& language = kEnglish,
    Figures figures = Figures::for_a_person);

// A value of the field as the data file and the table hold it: a whole
// number for T and N, else the shortest text that reads back as the double.
std::string field_value_text(int field, double value);

// The i-th value of the range: `from` at 0, `to` at count - 1, and between
// them from + ((to - from) * i) / (count - 1), each operation rounded once,
// as if no product overflowed (one that would is scaled by a power of two),
// and kept within from..to; for T and N the same in whole numbers, exactly.
// The values are finite and never step back for any finite from and to
// whose difference is, and the same i gives the same double on every build.
double range_value(const SweepRange& range, std::uint64_t i);

// The margin's verdict, with the usual aim of 1 to 2 calibers set apart
// from the rest of the stable margins.
enum class MarginBand {
  none,        // no verdict: the equations do not apply
  unstable,    // below 0
  marginal,    // from 0 to below 1
  usual_aim,   // from 1 to 2
  stable,      // above 2, up to 4
  overstable,  // above 4
};

// What a value of the swept field gives: its band, and for a value without
// a verdict, why.
struct MarginState {
  MarginBand band = MarginBand::none;
  NoVerdict reason = NoVerdict::none;
  int field = kNoField;
};

bool operator==(const MarginState& a, const MarginState& b);
bool operator!=(const MarginState& a, const MarginState& b);

MarginState margin_state(const Verdict& verdict, double margin);
MarginState margin_state(const RocketData& rocket,
                         const StabilityResults& results);

// A stretch of the range over which the state stays the same, with its
// ends in ascending order of the field's value. Where a stretch meets the
// next, two adjacent doubles (or whole numbers) differ in state; the one
// nearer the usual aim, of two equally near the stable one, is the value
// the crossing is given by: it is this stretch's own end when `*_named` is
// set, else the neighbour's, which `low`/`high` then hold.
struct Stretch {
  MarginState state;
  double low = 0;   // the first value of the stretch, or its neighbour's last
  double high = 0;  // the last value, or the next stretch's first
  bool low_is_range_end = false;
  bool high_is_range_end = false;
  bool low_named = true;   // low belongs to this stretch
  bool high_named = true;  // high belongs to this stretch
};

// Where the state changes: between the values a and b, adjacent in the
// field's order, in the direction of the sweep.
struct Crossing {
  double a;
  MarginState a_state;
  double b;
  MarginState b_state;
};

// Finds the crossings as the values of a range come in order: each new
// value is compared with the one before, with points in between where the
// range has fewer steps than kScanSteps, and every change is bisected on
// the calculation down to two adjacent values. A margin that leaves a state
// and comes back between two of the points looked at is not seen.
class CrossingScan {
 public:
  static constexpr std::uint64_t kScanSteps = 1024;

  CrossingScan(const RocketData& rocket, const SweepRange& range);
  // The next value of the range, with its state, in the order of the range.
  void add(double value, const MarginState& state);
  const std::vector<Crossing>& crossings() const { return crossings_; }
  // The stretches, in ascending order of the field's value.
  std::vector<Stretch> stretches() const;

 private:
  void look_between(double a, const MarginState& a_state, double b,
                    const MarginState& b_state);

  RocketData rocket_;
  SweepRange range_;
  std::uint64_t substeps_ = 1;
  bool started_ = false;
  double previous_ = 0;
  MarginState previous_state_;
  MarginState first_state_;
  std::vector<Crossing> crossings_;
};

// The stretches of the whole range, each value computed as the sweep
// computes it.
std::vector<Stretch> margin_stretches(const RocketData& rocket,
                                      const SweepRange& range);

// One line about a stretch, such as "S from 4.21 to 7.9 keeps the margin
// between 1 and 2 calibers, the usual aim", in the language. For a person,
// an end that is a crossing is rounded into the stretch, to kSentenceDigits
// significant digits or as many more as keep the ends apart; an end of the
// range is given as it was asked for.
std::string stretch_text(const Stretch& stretch, int field,
                         const Language& language = kEnglish,
                         Figures figures = Figures::for_a_person);

// A value offered to a person to type is the decimal of fewest significant
// digits that gives at least the margin asked for and at most this many
// calibers more: S = 3.78 rather than 3.7782665167353193 or 4.
inline constexpr double kOfferedMarginTolerance = 0.01;

// What a person types for a target: the field's value and, where they
// follow it, L and DMAX, each the simplest decimal that keeps the margin
// within the tolerance; the design they make, and its results.
struct OfferedValue {
  double value = 0;
  RocketData design;
  StabilityResults results;
};

// For one field alone: the value nearest the data file's own at which the
// margin reaches the one asked for, or none.
struct MarginTarget {
  int field = kNoField;
  bool found = false;
  // The last value, going away from the file's own, on the side where SM is
  // at least the margin asked for; the file's own value where it already
  // gives that margin exactly.
  double value = 0;
  StabilityResults results;  // of the design with that value
  RocketData design;         // that design, its followers set
  OfferedValue offered;      // the simplest value to type for it
  Followers follow;          // what follows the field in the design
};

// The decimal of fewest significant digits (1 to 17) that `accept` takes,
// of those at most x (direction -1), at least x (+1) or nearest it (0); x
// itself where none shorter is taken.
double simplest_decimal(double x, int direction, bool (*accept)(double, void*),
                        void* context);

// The simplest value to type for the exact value of a target: on the side
// of it where the margin stays at least the one asked (toward the file's
// own value where that has it, else away from it),
// within kOfferedMarginTolerance above it, with its followers simplified
// likewise; whole numbers as they are.
OfferedValue offered_value(const RocketData& rocket, int field, double exact,
                           double margin, Twins twins);

// The simplest L for the fin that A, B, S and M describe: the decimal
// nearest its mid-chord line, within a hundredth of it, whose margin lies
// within kOfferedMarginTolerance of the margin with the line itself. A
// target's L is that too, and its margin also stays within the tolerance
// above the one asked.
double offered_mid_chord_line(const RocketData& rocket);

// "S = 3.56 with L = 4.65 gives SM 1.5", the value to type for a target
// found, with what follows it, in the language.
std::string offered_text(const MarginTarget& target,
                         const Language& language = kEnglish);

inline constexpr double kDefaultTargetMargin = 1.5;

// The search looks at values away from the file's own in both directions,
// in steps that double, down to two adjacent values at a change; it stops
// where the equations give no verdict. A margin that reaches the one asked
// for and turns back between two of the points looked at is not seen. A
// design without a verdict has no value for any field.
// Each design's followers are set as `twins` says.
MarginTarget value_for_margin(const RocketData& rocket, int field,
                              double margin, Twins twins = Twins::follow);

// Every field but DMAX, which enters no calculation, in file order.
std::vector<MarginTarget> values_for_margin(const RocketData& rocket,
                                            double margin,
                                            Twins twins = Twins::follow);

}  // namespace cpstab
