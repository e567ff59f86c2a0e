/*
 * Checks the advice lines given for a rocket, both those drawn from its dimensions and those drawn
 * from what the reader noticed in the data file. A rocket goes through compute_stability, then
 * advice gets the rocket, that result and the reader's notes, and the tests compare the resulting
 * texts in order. One table pins which lines appear for each set of dimensions, mostly right at
 * the bounds; another feeds file texts through read_text and looks at the lines about the file
 * alone. The remaining tests fix the full wording. Most rows vary one worked example that by
 * itself gives no advice.
 */
#include "calculation/advice.h"

#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace cpstab::test {
namespace {

// The worked example: 10 / 2 3 / 8 4 6 5 7 50 4 35 4.
constexpr RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};

// Changes one field of a copy of the worked example and leaves the rest, so a row shows the effect
// of that field alone. Fields that belong together are not adjusted: a new D keeps DMAX at 4, and
// a new S would keep L at 7, which no longer fits the fin. Rows that need a consistent set, such
// as those with S = 0, therefore spell out all twelve values.
RocketData example_with(double RocketData::*field, double value) {
  RocketData rocket = kExample;
  rocket.*field = value;
  return rocket;
}

// The fin count is passed as an integer, so it cannot go through the pointer to a double field
// that example_with takes.
RocketData example_with_fins(std::int32_t N) {
  RocketData rocket = kExample;
  rocket.N = N;
  return rocket;
}

// Keeps the order of the lines, since the tests compare by position, and drops whatever else an
// Advice holds.
std::vector<std::string> texts(const std::vector<Advice>& lines) {
  std::vector<std::string> out;
  for (const Advice& line : lines) out.push_back(line.text);
  return out;
}

// With the default empty notes only the dimensions can cause advice, which is what the first table
// relies on. The tests of the reader pass the notes that read_text filled.
std::vector<std::string> advice_for(const RocketData& rocket,
                                    const ReaderNotes& notes = {}) {
  // The stability is computed from the very rocket that is passed on, so the numbers and the
  // dimensions in a line agree. For the worked example XCP is 47.36, so SM is (47.36 - 35) / 4 =
  // 3.09; that lies between 1 and 4, and no line is given. With D = -4 the same sum gives -3.09
  // although XCP still lies behind CG, which is why a diameter that is not positive gets its own
  // line and no verdict on SM.
  return texts(advice(rocket, compute_stability(rocket), notes));
}

// Each advice line must start with the text given, in this order, and no
// other line may be given. Values from tests/checks/barrowman_reference.py.
struct AdviceCase {
  const char* name;
  // Written without field names, in the order of the data file: LL, the nose type, N, A, B, S, M,
  // L, YFO, D, CG, DMAX. The nose type is 1 in the conical example, 2 in the ogive and 3 in the
  // parabolic one. A value left out or added in the middle shifts the later ones silently, just as
  // a decimal comma does in a file.
  RocketData rocket;
  // An empty list means that the rocket must give no advice at all. Otherwise lines about single
  // inputs come first, then the one on SM, then the one on where to move CG. A start may be as
  // short as "CG is 60: ", which fixes that the line is there and its place but not its wording.
  std::vector<const char*> starts;
};

// Many rows come in pairs whose values are neighbouring doubles, one on each side of a bound, so
// that changing < to <= or reordering a sum shows up. The rocket ends at 50 + 5 + 4 = 59, the
// root's leading edge plus sweep plus tip chord: CG = 59 is still on it, 59.00000000000001 is not.
// Both print as "CG is 59", because inputs are shown to 15 digits. Such values must not be rounded
// or tidied, or both rows of a pair test the same side.
const AdviceCase kAdvice[] = {
    {"worked example", kExample, {}},
    {"examples/conical", {10, 1, 3, 7, 3, 5.5, 4, 5.85, 50, 3.3, 43, 3.3}, {}},
    {"examples/ogive", {12.5, 2, 4, 8, 4, 6, 5, 6.71, 62, 4.1, 52, 4.1}, {}},
    {"examples/parabolic", {15, 3, 3, 10, 5, 7, 6, 7.83, 75, 5.4, 59, 5.4}, {}},
    {"examples/unstable",
     {10, 1, 3, 7, 3, 2.5, 4, 3.2, 50, 3.3, 45, 3.3},
     {"SM is -1.95: the centre of pressure lies ahead",
      "CG is 45: for a margin of one diameter with the same nose and fins, "
      "move the centre of gravity forward to 35.26 (XCP - D)"}},
    // The fins' tips end at 59, and with them the rocket.
    {"centre of gravity behind the rocket",
     example_with(&RocketData::CG, 60),
     {"CG is 60: the centre of gravity lies behind the rocket, which ends "
      "with its fins at 59",
      "SM is -3.16: ", "CG is 60: "}},
    {"centre of gravity at the fins' trailing tips",
     example_with(&RocketData::CG, 59),
     {"SM is -2.91: ", "CG is 59: "}},
    {"centre of gravity just behind the fins' trailing tips",
     example_with(&RocketData::CG, 59.00000000000001),
     {"CG is 59: the centre of gravity lies behind the rocket",
      "SM is -2.91: ", "CG is 59: "}},
    {"no fins, so no end of the rocket to be behind",
     {10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 60, 4},
     {"N is 0: ", "SM is -13.8: "}},
    {"centre of gravity behind the conical example's tail",
     {10, 1, 3, 7, 3, 5.5, 4, 5.85, 50, 3.3, 75, 3.3},
     {"CG is 75: the centre of gravity lies behind the rocket, which ends "
      "with its fins at 57",
      "SM is -8.2: ", "CG is 75: "}},
    {"centre of gravity at the nose cone's base",
     example_with(&RocketData::CG, 10),
     {"SM is 9.34: "}},
    {"centre of gravity just inside the nose cone",
     example_with(&RocketData::CG, 9.999999999999998),
     {"CG is 10: the centre of gravity lies inside the nose cone, which ends "
      "at LL = 10",
      "SM is 9.34: "}},
    {"centre of gravity at the nose tip",
     example_with(&RocketData::CG, 0),
     {"CG is 0: the centre of gravity lies inside the nose cone",
      "SM is 11.8: "}},
    // CG = XCP - D exactly: SM is 1.
    {"a margin of exactly one diameter",
     example_with(&RocketData::CG, 43.36458689397623),
     {}},
    {"a margin just below one diameter",
     example_with(&RocketData::CG, 43.36458689397624),
     {"SM is 0.999999999999998: the centre of pressure lies less than one",
      "CG is 43.3645868939762: for a margin of one diameter with the same "
      "nose and fins, move the centre of gravity forward to "
      "43.36"}},
    {"marginal",
     example_with(&RocketData::CG, 45),
     {"SM is 0.591: the centre of pressure lies less than one "
      "body diameter behind",
      "CG is 45: for a margin of one diameter with the same nose and fins, "
      "move the centre of gravity forward to 43.36"}},
    {"centre of gravity at the centre of pressure",
     example_with(&RocketData::CG, 47.36458689397623),
     {"SM is 0: the centre of pressure lies less than one",
      "CG is 47.3645868939762: "}},
    {"negative diameter: XCP lies behind CG, though SM < 0",
     example_with(&RocketData::D, -4),
     {"D is -4: the body diameter must be greater than 0"}},
    {"no fins",
     example_with_fins(0),
     {"N is 0: the rocket has no fins", "SM is -7.58: "}},
    {"two fins",
     example_with_fins(2),
     {"N is 2: the fin and interference equations are derived for 3 or 4 "
      "fins, so with 2 fins the results are only an estimate"}},
    {"one fin",
     example_with_fins(1),
     {"N is 1: the fin and interference equations are derived for 3 or 4 "
      "fins, so with 1 fin the results",
      "SM is 0.881: ", "CG is 35: "}},
    {"four fins", example_with_fins(4), {}},
    {"five fins", example_with_fins(5), {"N is 5: the fin and interference"}},
    {"negative fin count",
     example_with_fins(-3),
     {"N is -3: a fin count cannot be negative"}},
    {"mid-chord line far off",
     example_with(&RocketData::L, 12),
     {"L is 12: a trapezoidal fin with A = 8, B = 4, S = 6 and M = 5 has a "
      "mid-chord line of 6.708"}},
    // 6.708 less 10 % is 6.037.
    {"mid-chord line 9 % short", example_with(&RocketData::L, 6.1), {}},
    {"mid-chord line 11 % short",
     example_with(&RocketData::L, 5.97),
     {"L is 5.97: "}},
    // 6.708 and 10 % are 7.379: the last double at or within it, and the
    // next, on either side.
    {"mid-chord line 9.9 % long", example_with(&RocketData::L, 7.37), {}},
    {"mid-chord line 10.5 % long",
     example_with(&RocketData::L, 7.41),
     {"L is 7.41: "}},
    {"mid-chord line at 10 % long",
     example_with(&RocketData::L, 7.379024325749306),
     {}},
    {"mid-chord line past 10 % long",
     example_with(&RocketData::L, 7.379024325749307),
     {"L is 7.37902432574931: "}},
    // A fin whose mid-chord line is 10, so that 10 % of it is 1 exactly.
    {"mid-chord line exactly 10 % long",
     {10, 2, 3, 8, 4, 8, 8, 11, 50, 4, 35, 4},
     {}},
    {"mid-chord line a double past 10 % long",
     {10, 2, 3, 8, 4, 8, 8, 11.000000000000002, 50, 4, 35, 4},
     {"L is 11: "}},
    {"mid-chord line exactly 10 % short",
     {10, 2, 3, 8, 4, 8, 8, 9, 50, 4, 35, 4},
     {}},
    {"mid-chord line a double past 10 % short",
     {10, 2, 3, 8, 4, 8, 8, 8.999999999999998, 50, 4, 35, 4},
     {"L is 9: "}},
    {"mid-chord line at 10 % short",
     example_with(&RocketData::L, 6.037383539249433),
     {}},
    {"mid-chord line past 10 % short",
     example_with(&RocketData::L, 6.037383539249432),
     {"L is 6.03738353924943: "}},
    {"pointed tip", {10, 2, 3, 8, 0, 6, 5, 6.1, 50, 4, 35, 4}, {}},
    {"negative tip chord",
     example_with(&RocketData::B, -4),
     {"B is -4: the fin tip chord cannot be negative",
      "L is 7: a trapezoidal fin with A = 8, B = -4, S = 6 and M = 5 has a "
      "mid-chord line of 6.083"}},
    {"zero nose length",
     example_with(&RocketData::LL, 0),
     {"LL is 0: the nose cone length must be greater than 0"}},
    {"zero root chord",
     example_with(&RocketData::A, 0),
     {"A is 0: the fin root chord must be greater than 0",
      "L is 7: a trapezoidal fin with A = 0, B = 4, S = 6 and M = 5 has a "
      "mid-chord line of 9.22"}},
    {"zero semi-span",
     {10, 2, 3, 8, 4, 0, 5, 3, 50, 4, 35, 4},
     // Fins of no span are no fins, as N = 0 is.
     {"S is 0: fins of no span give no normal force, so only the nose's lift "
      "counts and the centre of pressure is the nose's own",
      "SM is -7.58: the centre of pressure lies ahead of the centre of "
      "gravity"}},
    {"negative semi-span",
     {10, 2, 3, 8, 4, -1, 5, 3, 50, 4, 35, 4},
     {"S is -1: the fin semi-span cannot be negative"}},
    {"no fins' force with the centre of gravity ahead of XN = 4.7",
     {10, 2, 3, 8, 4, 0, 5, 3, 50, 4, 2, 4},
     {"S is 0: fins of no span", "CG is 2: the centre of gravity lies inside",
      "SM is 0.675: the fins give no normal force, so nothing behind the "
      "centre of gravity holds the rocket straight"}},
    {"zero diameter",
     example_with(&RocketData::D, 0),
     {"D is 0: the body diameter must be greater than 0",
      "None of CNF, CNR, XCP and SM can be worked out from these values"}},
    // Fins large enough for mixed units, on no body at all: only the body
    // is said.
    {"zero diameter under large fins",
     {10, 1, 3, 60, 30, 21, 40, 32.65, 50, 0, 40, 0},
     {"D is 0: the body diameter must be greater than 0",
      "None of CNF, CNR, XCP and SM can be worked out from these values"}},
    {"NaN diameter",
     example_with(&RocketData::D, kNaN),
     {"D is NaN: D (body diameter) must be a number, neither infinite nor "
      "undefined, for the equations to mean anything",
      "None of CNF, KFB, CNR, XCP and SM can be worked out from these values"}},
    {"infinite mid-chord line: no fin lift, no mid-chord check",
     example_with(&RocketData::L, kInf),
     {"L is Infinity: L (fin mid-chord line length) must be a number, "
      "neither infinite nor undefined"}},
    {"fins infinitely far forward",
     example_with(&RocketData::YFO, -kInf),
     {"YFO is -Infinity: YFO (nose tip to fin root leading edge) must be a "
      "number, neither infinite nor undefined",
      "None of XF, XCP and SM can be worked out from these values"}},
    {"fins on the nose",
     example_with(&RocketData::YFO, 5),
     {"YFO is 5: the fins' leading edge lies on the nose cone, which ends at "
      "LL = 10",
      "SM is -6.69: ", "CG is 35: "}},
    {"fins right where the nose ends",
     example_with(&RocketData::LL, 50),
     {"CG is 35: the centre of gravity lies inside the nose cone, which ends "
      "at LL = 50"}},
    // XCP 40.9186932533410 lies ahead of CG, yet SM is 0.52.
    {"negative diameter with a small positive margin",
     {10, 1, 3, 8, 4, 6, 5, 7, 50, -4, 43, 4},
     {"D is -4: the body diameter must be greater than 0"}},
    {"infinite centre of gravity",
     example_with(&RocketData::CG, -kInf),
     {"CG is -Infinity: CG (centre of gravity position) must be a number, "
      "neither infinite nor undefined",
      "SM cannot be worked out from these values"}},
    // 8 4 6,5 5 7 50 4 35 4: every value after S one field further.
    {"a decimal comma's shifted values: no centre of gravity on the rocket "
     "gives one diameter",
     {10, 2, 3, 8, 4, 6, 5, 5, 7, 50, 4, 35},
     {"L is 5: ", "YFO is 7: ",
      "CG is 4: the centre of gravity lies inside the nose cone",
      "SM is 0.0217: ",
      "CG is 4: even with the centre of gravity at the nose tip the margin "
      "stays below one diameter (XCP - D is -44.92, ahead of the "
      "nose tip), so the fins must grow or move back"}},
    // Fins a tenth of the span they need: the target lies in the nose cone.
    {"tiny fins: the target inside the nose cone",
     {10, 1, 3, 7, 3, 0.6, 4, 2.09, 50, 3.3, 45, 3.3},
     {"SM is -9.62: ",
      "CG is 45: for a margin of one diameter the centre of gravity would "
      "have to lie at 9.964 (XCP - D), inside the nose cone, which "
      "ends at LL = 10; nose weight alone cannot bring it there, so the fins "
      "must grow or move back"}},
    // A nose cone as long as XCP - D, to the last bit, and one a double
    // shorter.
    {"the target at the nose cone's base",
     {45.54781999374987, 2, 3, 8, 4, 6, 5, 7, 50, 4, 48, 4},
     {"SM is 0.387: ",
      "CG is 48: for a margin of one diameter the centre of gravity would "
      "have to lie at 45.54 (XCP - D), inside the nose cone"}},
    {"the target just behind the nose cone's base",
     {45.54781999374986, 2, 3, 8, 4, 6, 5, 7, 50, 4, 48, 4},
     {"SM is 0.387: ",
      "CG is 48: for a margin of one diameter with the same nose and fins, "
      "move the centre of gravity forward to 45.54"}},
    // Fins too small to lift: XCP is XN = 0.47 LL, and D is that to the
    // last bit, so XCP - D is 0; one double more and it is below 0.
    {"the target at the nose tip",
     {10, 2, 3, 8, 4, 1e-200, 5, 3, 50, 4.699999999999999, 35,
      4.699999999999999},
     {"SM is -6.45: ",
      "CG is 35: for a margin of one diameter the centre of gravity would "
      "have to lie at 0 (XCP - D), inside the nose cone"}},
    {"the target just ahead of the nose tip",
     {10, 2, 3, 8, 4, 1e-200, 5, 3, 50, 4.7, 35, 4.7},
     {"SM is -6.45: ",
      "CG is 35: even with the centre of gravity at the nose tip the margin "
      "stays below one diameter (XCP - D is -8.882e-16"}},
    // The fin line ends D CG DMAX, DMAX the diameter again.
    {"CG and DMAX swapped",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 4, 35},
     {"CG is 4 and DMAX is 35: CG equals the body diameter D and DMAX lies "
      "on the rocket behind the nose cone, where a centre of gravity would, "
      "so CG and DMAX look swapped",
      "SM is 10.8: "}},
    {"CG and DMAX swapped, DMAX at the fins' trailing tips",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 4, 59},
     {"CG is 4 and DMAX is 59: ", "SM is 10.8: "}},
    {"CG at D, DMAX behind the rocket: not a swap",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 4, 59.00000000000001},
     {"CG is 4: the centre of gravity lies inside the nose cone",
      "SM is 10.8: "}},
    {"CG at D, DMAX at the nose cone's base: not a swap",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 4, 10},
     {"CG is 4: the centre of gravity lies inside the nose cone",
      "SM is 10.8: "}},
    // A nose cone shorter than the diameter puts D on the body.
    {"a blunt nose, CG at D = DMAX: not a swap",
     {3, 2, 3, 8, 4, 6, 5, 7, 50, 4, 4, 4},
     {"SM is 10.7: "}},
    {"CG at D = DMAX: not a swap",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 4, 4},
     {"CG is 4: the centre of gravity lies inside the nose cone",
      "SM is 10.8: "}},
    // A body diameter ten times off, and the other lengths in diameters at
    // each of the three bounds alone; no fix is computed from such values.
    {"a diameter in cm on a rocket in mm",
     {100, 2, 3, 80, 40, 60, 50, 67, 500, 4.16, 350, 41.6},
     {"D is 4.16: fins 14.42 body diameters high on a nose cone "
      "24.04 diameters long and a rocket 141.8 "
      "diameters long suggest that D is in another unit than the other "
      "lengths, such as cm on a rocket in mm",
      "SM is 44.9: "}},
    {"the same rocket with its diameter in mm",
     {100, 2, 3, 80, 40, 60, 50, 67, 500, 41.6, 350, 41.6},
     {}},
    {"a nose cone 12 diameters long",
     {50, 2, 3, 80, 40, 60, 50, 67, 500, 4.16, 350, 41.6},
     {"SM is 44.9: "}},
    {"a rocket 58 diameters long",
     {100, 2, 3, 80, 40, 60, 50, 67, 150, 4.16, 100, 41.6},
     {"SM is 21: "}},
    {"fins 4.8 diameters high",
     {100, 2, 3, 80, 40, 20, 10, 22.4, 500, 4.16, 350, 41.6},
     {"SM is 39.3: "}},
    {"a diameter in mm on the worked example in cm",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 40, 35, 40},
     {"D is 40: fins 0.15 body diameters high on a nose cone 0.25 diameters "
      "long and a rocket 1.475 diameters long suggest that D is in another "
      "unit than the other lengths, such as mm on a rocket in cm",
      "SM is -0.652: "}},
    {"fins 0.3 diameters high",
     {10, 2, 3, 8, 4, 12, 5, 12.4, 50, 40, 35, 40},
     {"SM is -0.5: ",
      "CG is 35: even with the centre of "
      "gravity at the nose tip"}},
    {"D and CG swapped",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 35, 4, 4},
     {"D is 35 and CG is 4: CG equals DMAX, the diameter written again, and "
      "D lies on the rocket behind the nose cone, where a centre of gravity "
      "would, so D and CG look swapped",
      "SM is 0.172: "}},
    {"CG at DMAX, D behind the rocket: not a swap",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 60, 4, 4},
     {"D is 60: fins 0.1 body diameters high",
      "CG is 4: the centre of gravity lies inside the nose cone",
      "SM is 0.0457: "}},
    // Fins in mm on a body in cm, and the other way round; each bound alone
    // is not enough.
    {"fins in mm on the conical example's body in cm",
     {10, 1, 3, 70, 30, 55, 40, 58.5, 50, 3.3, 43, 3.3},
     {"A is 70 and S is 55: fins 16.67 body diameters high (D = "
      "3.3) with a root chord 1.4 times the length of the rocket ahead of "
      "them (YFO = 50) suggest that the fins and the body are in different "
      "units",
      "SM is 11.3: "}},
    {"fins over 5 diameters high, root chord over YFO",
     {10, 1, 3, 60, 30, 21, 40, 32.65, 50, 4, 40, 4},
     {"A is 60 and S is 21: fins 5.25 body diameters high", "SM is 9.64: "}},
    {"fins 5 diameters high",
     {10, 1, 3, 60, 30, 20, 40, 32.02, 50, 4, 40, 4},
     {"SM is 9.62: "}},
    {"root chord as long as YFO",
     {10, 1, 3, 60, 30, 21, 40, 32.65, 60, 4, 40, 4},
     {"SM is 12.1: "}},
    {"root chord just longer than YFO",
     {10, 1, 3, 60, 30, 21, 40, 32.65, 59.99999999999999, 4, 40, 4},
     {"A is 60 and S is 21: ", "SM is 12.1: "}},
    {"the worked example's fins in cm on a body in mm",
     {100, 2, 3, 8, 4, 6, 5, 7, 500, 40, 350, 40},
     {"A is 8 and S is 6: fins 0.15 body diameters high (D = 40) with a root "
      "chord 0.016 times the length of the rocket ahead of them (YFO = 500)",
      "SM is -6.59: "}},
    {"fins a quarter diameter high",
     {100, 2, 3, 8, 4, 10, 5, 10.44, 500, 40, 350, 40},
     {"SM is -5.61: ", "CG is 350: "}},
    {"root chord a fortieth of YFO",
     {100, 2, 3, 8, 4, 6, 5, 7, 320, 40, 250, 40},
     {"SM is -4.48: ", "CG is 250: "}},
    {"root chord just under a fortieth of YFO",
     {100, 2, 3, 8, 4, 6, 5, 7, 320.00000000000006, 40, 250, 40},
     {"A is 8 and S is 6: ", "SM is -4.48: "}},
    // The test rocket of OpenRocket's Barrowman tests, in metres.
    {"OpenRocket's test rocket",
     {0.07, 2, 3, 0.05, 0.03, 0.05, 0.02, 0.050990195135927854, 0.22, 0.024,
      0.18, 0.024},
     {}},
    {"OpenRocket's test rocket with 4 fins",
     {0.07, 2, 4, 0.05, 0.03, 0.05, 0.02, 0.050990195135927854, 0.22, 0.024,
      0.18, 0.024},
     {}},
    {"a margin of 3.9 diameters", example_with(&RocketData::CG, 31.76), {}},
    // XCP - 16 exactly: SM is 4.
    {"a margin of 4 diameters",
     example_with(&RocketData::CG, 31.36458689397623),
     {}},
    {"a margin just over 4 diameters",
     example_with(&RocketData::CG, 31.364586893976227),
     {"SM is 4.000000000000001: the centre of pressure lies more than 4 body "
      "diameters "
      "behind the centre of gravity, so the rocket is overstable: it turns "
      "into the wind (weathercocks) and flies lower in wind; the usual aim "
      "is a margin of 1 to 2 diameters"}},
    {"overstable with the centre of gravity ahead of the nose tip",
     example_with(&RocketData::CG, -5),
     {"CG is -5: the centre of gravity lies ahead of the nose tip",
      "SM is 13.1: the centre of pressure lies more than 4 body "
      "diameters"}},
};

// Runs each row without reader notes. A missing line, an extra one and two lines in the wrong
// order all fail, so a new kind of advice that also fires for an existing row has to be added to
// that row.
TEST(Advice, GivesWhatEachRocketNeedsAndNothingElse) {
  for (const auto& c : kAdvice) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = advice_for(c.rocket);
    // Must stop the test rather than just record a failure, because the loop below indexes both
    // lists by the same i. It also ends the whole test, so later rows are not run until this one
    // passes.
    ASSERT_EQ(lines.size(), c.starts.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].rfind(c.starts[i], 0), 0u) << lines[i];
  }
}

// Compares whole texts, where the table above checks only how they start, so the closing hints on
// what to check are covered here. Changing the wording of such a hint means changing this test.
TEST(Advice, SaysWhatIsWrongAndWhatToCheck) {
  // All three lines apply at once. CG = 60 lies past the end at 59, SM is (47.36 - 60) / 4 =
  // -3.16, and the target is 47.36 - 4 = 43.36, which lies behind the nose cone's base at 10 and
  // can therefore be offered. A target at or ahead of that base gets a different line, saying that
  // the fins must grow or move back.
  EXPECT_EQ(advice_for(example_with(&RocketData::CG, 60)),
            (std::vector<std::string>{
                "CG is 60: the centre of gravity lies behind the rocket, "
                "which ends with its fins at 59 (the data file gives no body "
                "length); check that CG is measured from the nose tip and in "
                "the unit of the other lengths",
                "SM is -3.16: the centre of pressure lies ahead "
                "of the centre of gravity, so the rocket is statically "
                "unstable",
                "CG is 60: for a margin of one diameter with the same nose "
                "and fins, move the centre of gravity forward to "
                "43.36 (XCP - D), with nose weight for example"}));
  // The mid-chord line follows from the other fin values: 5 + 4/2 - 8/2 = 3 along the body and 6
  // across give the root of 45, which is 6.708. Up to 10 % either way is accepted, from 6.037 to
  // 7.379, so the example's own L = 7 passes and 12 does not. The line is the only one, since SM
  // stays between 1 and 4.
  EXPECT_EQ(advice_for(example_with(&RocketData::L, 12)),
            std::vector<std::string>{
                "L is 12: a trapezoidal fin with A = 8, B = 4, S = 6 and M = "
                "5 has a mid-chord line of 6.708, √((M + B/2 - "
                "A/2)² + S²); more than 10 % off suggests a typo, or "
                "another length such as the leading edge or the span"});
  // The first line of each pair below; the second says the overstable
  // margin.
  const auto first_line = [](const RocketData& rocket) {
    // Takes the rocket by itself, without notes, so the first line is about its dimensions.
    const std::vector<std::string> lines = advice_for(rocket);
    // Calling front() on an empty vector is undefined, so a rocket without advice gives an empty
    // text, and the comparison fails with a readable message.
    return lines.empty() ? std::string() : lines.front();
  };
  // CG = 4 is less than LL = 10. It also equals D, but this is no swap, because DMAX is 4 as well
  // and so does not lie on the body where a centre of gravity could. The second line, not compared
  // here, is for SM = (47.36 - 4) / 4 = 10.8, which is over 4.
  EXPECT_EQ(first_line(example_with(&RocketData::CG, 4)),
            "CG is 4: the centre of gravity lies inside the nose cone, which "
            "ends at LL = 10; a rocket with its motor in seldom balances that "
            "far forward, so check that CG is measured from the nose tip and "
            "in the unit of the other lengths");
  // A swap needs both signs: CG equal to D, and DMAX behind the nose cone's base but no further
  // back than the fins' end. Here 4 equals 4, and 35 lies between 10 and 59. DMAX = 10 is not
  // enough, while DMAX = 59 still is. The swap line takes the place of the one about a centre of
  // gravity inside the nose cone, which CG = 4 would otherwise get.
  EXPECT_EQ(first_line({10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 4, 35}),
            "CG is 4 and DMAX is 35: CG equals the body diameter D and DMAX "
            "lies on the rocket behind the nose cone, where a centre of "
            "gravity would, so CG and DMAX look swapped; the fin line ends "
            "with CG, then DMAX, which is the diameter written again");
  // The mirror case: CG equals DMAX, both 4, and D = 35 lies between 10 and 59. With D = 60,
  // behind the rocket, it is no longer a swap, and the line about units is given instead. SM is
  // still reported, here 0.172, but no target for CG follows, since XCP - D would rest on the
  // doubtful D.
  EXPECT_EQ(first_line({10, 2, 3, 8, 4, 6, 5, 7, 50, 35, 4, 4}),
            "D is 35 and CG is 4: CG equals DMAX, the diameter written again, "
            "and D lies on the rocket behind the nose cone, where a centre of "
            "gravity would, so D and CG look swapped; the fin line ends with "
            "D, CG, then DMAX");
  // Fins and body look mixed only when two ratios are off together. Here S / D is 55 / 3.3 =
  // 16.67, over 5, and A / YFO is 70 / 50 = 1.4, over 1. The other way round, S / D must be under
  // a quarter and A / YFO under a fortieth, as with 6 / 40 = 0.15 and 8 / 500 = 0.016. A ratio
  // exactly at its bound does not count, so 20 / 4 = 5 gives no such line.
  EXPECT_EQ(first_line({10, 1, 3, 70, 30, 55, 40, 58.5, 50, 3.3, 43, 3.3}),
            "A is 70 and S is 55: fins 16.67 body diameters high "
            "(D = 3.3) with a root chord 1.4 times the length of the rocket "
            "ahead of them (YFO = 50) suggest that the fins and the body are "
            "in different units, such as mm and cm; check that A, B, S, M and "
            "L are in the unit of LL, YFO, D and CG");
}

// What the reader notices in a data file: each row names, for every advice
// line it must give, the field that line must mention.
struct NoticeCase {
  const char* name;
  // A whole data file: LL is read from the first line, the nose type and N from the next, and the
  // nine fin and body values from what follows. Each of these reads starts on a new line and may
  // run over several, as in the row with one value per line.
  const char* text;
  // Parts of the lines to find, in the order of the file. An empty list means that nothing about
  // the file may be said, though there may still be advice about the values that were read.
  std::vector<const char*> fields;
};

// A comma separates values, so "6,5" among values set apart by blanks is taken for a decimal
// comma, while a file that uses commas throughout gives no notice. Later splits are named by the
// field they really reached: in "8 4 6,5 5 7 50 4,5 35" the first comma has already moved
// everything along by one, so the 4 of "4,5" lands in CG, not D. After the first two reads, a
// number left on the line is reported too, unless a word, a slash or an empty entry comes before
// it.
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
    // Each split shifts every later value once more.
    {"three decimal commas",
     "10\n2 3\n8,5 4,5 6,5 5 7 50 4 35 4\n",
     {"A (fin root chord)", "S (fin semi-span)",
      "L (fin mid-chord line length)"}},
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
    {"a number after each of the first two reads",
     "10 20\n2 3 4\n8 4 6 5 7 50 4 35 4\n",
     {"LL (nose cone length)", "N (number of fins)"}},
    {"a number that starts with a point",
     "10 .5\n2 3\n8 4 6 5 7 50 4 35 4\n",
     {"LL (nose cone length)"}},
    {"a signed number that starts with a point",
     "10 -.5\n2 3\n8 4 6 5 7 50 4 35 4\n",
     {"LL (nose cone length)"}},
    {"a point and no digit", "10 .x\n2 3\n8 4 6 5 7 50 4 35 4\n", {}},
    // The empty entry ends what is looked at of the rest of the line.
    {"two commas after LL", "10,,20\n2 3\n8 4 6 5 7 50 4 35 4\n", {}},
};

// Goes from file text to advice, so it covers both what read_text records and how advice words it.
TEST(Advice, NamesTheFieldOfWhatTheReaderNoticed) {
  for (const auto& c : kNotices) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so that nothing noticed in one file can show up in the next.
    ReaderNotes notes;
    // Must come before advice_for, since this call fills the notes as well as returning the
    // rocket.
    const RocketData rocket = read_text(c.text, notes);
    std::vector<std::string> noticed;
    // The rocket as read is often odd itself, because a split number shifts the values after it:
    // "6,5" for S leaves L = 5 and YFO = 7, which have advice of their own. Only lines that begin
    // with the file's name come from the notes, so the others are left out before counting.
    for (const auto& line : advice_for(rocket, notes))
      if (line.rfind("dadoscp.txt:", 0) == 0) noticed.push_back(line);
    // Ends the test on a wrong count, so that the loop below cannot index past the end of either
    // list.
    ASSERT_EQ(noticed.size(), c.fields.size())
        << ::testing::PrintToString(noticed);
    // The field's name stands in the middle of a line, after the position and the quoted text, so
    // it is searched for anywhere. A line about a split may name two fields; the row gives the one
    // that took the first half.
    for (std::size_t i = 0; i < noticed.size(); ++i)
      EXPECT_NE(noticed[i].find(c.fields[i]), std::string::npos) << noticed[i];
  }
}

// Fixes the full wording of lines that come from the notes. The rocket passed to advice_for is the
// worked example, not the one read, because it gives no advice of its own and leaves just the
// lines under test.
TEST(Advice, TellsHowASplitNumberWasReadAndAnUnreadOne) {
  ReaderNotes notes;
  // Holds both kinds of split. In "10,5" the first read needs one value, so 10 goes to LL and the
  // 5 is dropped with the rest of the line. In "6,5" the third read still wants values, so the 5
  // is taken for M and everything after it moves one field on. The returned rocket is not needed.
  read_text("10,5\n2 3\n8 4 6,5 5 7 50 4 35 4\n", notes);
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
  // The notes keep 40 characters of a text; a longer one is cut.
  ReaderNotes long_split;
  // The two numbers lie on either side of the limit: the first has 40 digits and is kept whole,
  // the second has 41 and is cut. The third line ends after 35 because the split number already
  // counts as two of its nine values.
  read_text(
      "1234567890123456789012345678901234567890,5\n"
      "2 3\n12345678901234567890123456789012345678901,5 4 6 5 7 50 4 35\n",
      long_split);
  // The first 40 digits are the same in both numbers, so one string serves for the whole text and
  // for the cut one.
  const std::string forty = "1234567890123456789012345678901234567890";
  // The cut shows as three dots wherever the number is repeated, even in the suggested spelling.
  // That is why the second line ends in four dots and a 5: three for the cut and one as the
  // decimal point.
  EXPECT_EQ(
      advice_for(kExample, long_split),
      (std::vector<std::string>{
          "dadoscp.txt:1: \"" + forty +
              ",5\" was read as the two "
              "values " +
              forty + " and 5: " + forty +
              " went to LL (nose "
              "cone length) and 5 was not read; a comma separates values, "
              "so a number with a decimal part is written with a point: " +
              forty + ".5",
          "dadoscp.txt:3: \"" + forty +
              "...,5\" was read as the two "
              "values " +
              forty + "... and 5: " + forty +
              "... went to A "
              "(fin root chord) and 5 to B (fin tip chord), so each later "
              "value went one field further; a comma separates values, so a "
              "number with a decimal part is written with a point: " +
              forty + "....5"}));
  ReaderNotes unread;
  // Here 2 and 3 satisfy the second read and the 4 is left over. A blank, not a comma, sets it
  // apart, so it is not taken for half of a decimal number.
  read_text("10\n2 3 4\n8 4 6 5 7 50 4 35 4\n", unread);
  // The leftover shifts nothing, as the third read starts on a new line. The text therefore names
  // only the last field filled before it, and leaves open whether a value is extra or an earlier
  // one is missing.
  EXPECT_EQ(advice_for(kExample, unread),
            std::vector<std::string>{
                "dadoscp.txt:2: \"4\" was not read: the rest of the line "
                "after N (number of fins) is skipped, so the file may hold "
                "one value too many, or one too few before it"});
}

}  // namespace
}  // namespace cpstab::test
