/*
 * Checks the stability calculation from two independent sides and then the two lengths derived
 * from a rocket's dimensions. A table of designs goes through compute_stability and must match
 * precomputed doubles to the bit, from ordinary rockets to fins without span, overflow, subnormal
 * lengths, infinities and NaN. The published examples are compared again as 15-digit text, which
 * guards against the table and the code sharing one mistake. rocket_length and mid_chord_line have
 * their own small tables, worked out from the fins' geometry. The tests share no changing state
 * and can run in any order; a failure is located by the case's note or name put in the trace.
 */
#include "calculation/stability.h"

#include <cmath>
#include <string>

#include "test_support.h"

namespace cpstab::test {
namespace {

// One row of the table: the input, the results wanted and a label. The rows fill it by position,
// so a field added or moved in RocketData or StabilityResults shifts numbers into the wrong place,
// often without a compile error because nearly all are doubles.
struct StabilityCase {
  // In order: LL, the nose's shape (1 conical, 2 ogive, 3 parabolic), N, A, B, S, M, L, YFO, D,
  // CG, DMAX. The shape and N are whole numbers. L is given here as data, not derived: the worked
  // example has 7 although its fin's geometry would give about 6.71.
  RocketData rocket;
  // In the order CNF, XF, KFB, CNR, XCP, SM. The hexadecimal literals state each double exactly,
  // so no decimal conversion stands between the reference and the comparison.
  StabilityResults expected;
  // Shown only when a check of this row fails; it takes no part in the calculation.
  const char* note;
};

// Expected bits from tests/checks/barrowman_reference.py (Python floats: IEEE
// doubles, every operation rounded once, never fused). Paste its output here;
// a test checks that the table and the script agree.
const StabilityCase kCases[] = {
    {{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.e9c4b128ab623p+3, 0x1.7aeaac88916cdp+5, 0x1.8baab22245b34p+1},
     "worked example"},
    {{10, 1, 4, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.c627235e94ad0p+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.3bd8761b1cec2p+4, 0x1.88108a7c842f7p+5, 0x1.c04229f210bdcp+1},
     "worked example, conical, four fins"},
    {{10, 3, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.e9c4b128ab623p+3, 0x1.7b3af5c7e4846p+5, 0x1.8cebd71f92118p+1},
     "parabolic nose"},
    {{10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x0.0p+0, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.0000000000000p+1, 0x1.2ccccccccccccp+2, -0x1.e4ccccccccccdp+2},
     "no fins: XCP is XN"},
    {{10, 1, 1, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.c627235e94ad0p+1, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.9bd8761b1cec2p+2, 0x1.392b641fdddbep+5, 0x1.095b20feeedf0p+0},
     "one fin"},
    {{10, 3, 2, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.c627235e94ad0p+2, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.5bd8761b1cec2p+3, 0x1.666ce3d1fd354p+5, 0x1.39b38f47f4d50p+1},
     "two fins"},
    {{10, 1, 5, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.1bd8761b1cec2p+4, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.82ce93a1e4272p+4, 0x1.8f10960ff6c46p+5, 0x1.dc42583fdb118p+1},
     "five fins"},
    {{10, 2, 6, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.549d5a86ef81cp+4, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.c9c4b128ab623p+4, 0x1.92c6b6462e1dbp+5, 0x1.eb1ad918b876cp+1},
     "six fins"},
    {{10, 3, 7, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.8d623ef2c2176p+4, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.085d6757b94eap+5, 0x1.969ae346585d9p+5, 0x1.fa6b8d1961764p+1},
     "seven fins"},
    {{10, 1, 8, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.c627235e94ad0p+4, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.2bd8761b1cec2p+5, 0x1.9a20176ab3524p+5, 0x1.04402ed566a48p+2},
     "eight fins"},
    {{10, 2, -3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {-0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      -0x1.69c4b128ab623p+3, 0x1.f3ae385ca15c8p+5, 0x1.b75c70b942b90p+2},
     "negative fin count"},
    {{10, 2, 2147483647, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.c627235b085ecp+32, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.1bd87619e53b4p+33, 0x1.ae38e38cd6c88p+5, 0x1.2c71c719ad910p+2},
     "largest fin count"},
    {{10, 2, 3, 8, 4, 0, 5, 7, 50, 4, 35, 4},
     {0x0.0p+0, 0x1.ae38e38e38e39p+5, 0x1.0000000000000p+1,
      0x1.0000000000000p+1, 0x1.2ccccccccccccp+2, -0x1.e4ccccccccccdp+2},
     "zero semi-span: KFB is 2"},
    {{10, 2, 3, 8, 4, 6, 5, 0, 50, 4, 35, 4},
     {0x1.b000000000000p+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.2e00000000000p+4, 0x1.849eafa3c5ae0p+5, 0x1.b27abe8f16b80p+1},
     "zero mid-chord line: QF is 1"},
    {{10, 2, 3, 8, 8, 6, 5, 7, 50, 4, 35, 4},
     {0x1.7302f77dffe50p+3, 0x1.b400000000000p+5, 0x1.4000000000000p+0,
      0x1.07e1daaebfef2p+4, 0x1.83b002b306f3fp+5, 0x1.aec00acc1bcfcp+1},
     "rectangular fin, A = B"},
    {{0, 1, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.e9c4b128ab623p+3, 0x1.7600dba87ba66p+5, 0x1.78036ea1ee998p+1},
     "zero nose length"},
    {{10, 2, 3, 8, 4, 6, -2, 7, 50, 4, 35, 4},
     {0x1.549d5a86ef81cp+3, 0x1.9555555555556p+5, 0x1.4000000000000p+0,
      0x1.e9c4b128ab623p+3, 0x1.6547b71944742p+5, 0x1.351edc6511d08p+1},
     "forward-swept fin, negative M"},
    {{10, 2, 3, 8, -4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.7468cd56900b9p+2, 0x1.a000000000000p+5, 0x1.4000000000000p+0,
      0x1.28c180561a074p+3, 0x1.4e6465b9e89adp+5, 0x1.b3232dcf44d68p+0},
     "negative tip chord"},
    {{10, 3, 3, 8, 4, -6, 5, 7, 50, 4, 35, 4},
     {0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.0000000000000p-1,
      0x1.d49d5a86ef81cp+2, 0x1.43a28014360a9p+5, 0x1.5d1400a1b0548p+0},
     "negative semi-span"},
    {{10, 1, 3, 8, 4, 6, 5, 7, 50, -4, 35, 4},
     {0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.0000000000000p-1,
      0x1.d49d5a86ef81cp+2, 0x1.47597bd9313e0p+5, -0x1.7acbdec989f00p+0},
     "negative diameter"},
    {{10, 2, 3, 8, 4, 6, 5, -7, 50, 4, 35, 4},
     {0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.e9c4b128ab623p+3, 0x1.7aeaac88916cdp+5, 0x1.8baab22245b34p+1},
     "negative mid-chord line"},
    {{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 60, 4},
     {0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.e9c4b128ab623p+3, 0x1.7aeaac88916cdp+5, -0x1.94554dddba4ccp+1},
     "centre of gravity behind: unstable"},
    {{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 47.36458689397623, 4},
     {0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.e9c4b128ab623p+3, 0x1.7aeaac88916cdp+5, 0x0.0p+0},
     "CG at the XCP"},
    {{7.5, 1, 3, 5.5, 2.5, 4.5, 3.2, 4.8, 32.1, 2.5, 21.3, 2.5},
     {0x1.e59c73eed6d82p+3, 0x1.1460000000000p+5, 0x1.37a6f4de9bd38p+0,
      0x1.4796e264dbd18p+4, 0x1.fa9bfbdb5cdbdp+4, 0x1.094b7e7db34b3p+2},
     "small rocket in cm"},
    {{0.1234, 3, 4, 0.0712, 0.0305, 0.0551, 0.0433, 0.0609, 0.5127, 0.0415,
      0.3999, 0.0415},
     {0x1.6087cd48c1b95p+3, 0x1.16f6fba7abbd1p-1, 0x1.4608700d8015ap+0,
      0x1.007c46fb89078p+4, 0x1.f033f8b755144p-2, 0x1.05292fc445f7fp+1},
     "small rocket in m"},
    {{10, 2, 3, 8, 4, 6, 5, 7, 50, 0, 35, 4},
     {kInf, 0x1.ae38e38e38e39p+5, 0x1.0000000000000p+0, kInf, kNaN, kNaN},
     "zero diameter"},
    {{10, 2, 3, 0, 0, 6, 5, 7, 50, 4, 35, 4},
     {0x0.0p+0, kNaN, 0x1.4000000000000p+0, 0x1.0000000000000p+1, kNaN, kNaN},
     "zero chords"},
    {{10, 2, 3, 4, -4, 6, 5, 7, 50, 4, 35, 4},
     {0x0.0p+0, kNaN, 0x1.4000000000000p+0, 0x1.0000000000000p+1, kNaN, kNaN},
     "chords summing to zero"},
    {{10, 2, 3, 8, 4, -2, 5, 7, 50, 4, 35, 4},
     {0x1.2ec4c23f0dc8bp+0, 0x1.ae38e38e38e39p+5, kInf, kInf, kNaN, kNaN},
     "semi-span of minus half the diameter"},
    {{10, 2, 3, 8, 4, -4, 5, 7, 50, 4, 35, 4},
     {0x1.2ec4c23f0dc8bp+2, 0x1.ae38e38e38e39p+5, -0x0.0p+0,
      0x1.0000000000000p+1, 0x1.2ccccccccccccp+2, -0x1.e4ccccccccccdp+2},
     "semi-span of minus the diameter: KFB is -0"},
    {{10, 2, 3, 1e+300, 1e+300, 6, 5, 7, 50, 4, 35, 4},
     {0x1.b000000000000p+3, kInf, 0x1.4000000000000p+0, 0x1.2e00000000000p+4,
      kInf, kInf},
     "chords whose squares overflow"},
    {{1e-310, 1, 3, 8e-310, 4e-310, 6e-310, 5e-310, 7e-310, 5e-309, 4e-310,
      3.5e-309, 0},
     {0x1.549d5a86ef81cp+3, 0x0.3986b3c0cf469p-1022, 0x1.4000000000000p+0,
      0x1.e9c4b128ab623p+3, 0x0.321c177356ad1p-1022, 0x1.11b9241a1d333p+1},
     "subnormal lengths"},
    {{5.6, 3, 3, 6.94, 3.7, 7.803, 7.5, 10.497, 100.5, 3.943, 46.5, 4},
     {0x1.d42f561d10a5cp+3, 0x1.a4f63dbf7af50p+6, 0x1.33a27fe3812f7p+0,
      0x1.394efa0e73a7ep+4, 0x1.7b1c4c711d36bp+6, 0x1.87cde6365497cp+3},
     "fractional design 1"},
    {{15.381, 1, 4, 5.638, 2.291, 8.481, 4.77, 10.6, 113.0, 6.45, 40.5, 6.45},
     {0x1.cb4c0852709f0p+2, 0x1.d065caeaeb354p+6, 0x1.468726b556bbbp+0,
      0x1.64eaa692003f2p+3, 0x1.84842d777f563p+6, 0x1.18f35230fd315p+3},
     "fractional design 2"},
    {{8.2, 1, 4, 12.657, 2.7, 9.739, 2.05, 10.855, 48.88, 6.16, 73.38, 6.16},
     {0x1.d481fb17f416ep+3, 0x1.9efa0ad8be2c7p+5, 0x1.3d823a08aac95p+0,
      0x1.4289a411bd762p+4, 0x1.7a2a8a1ab91e2p+5, -0x1.0f43c454fba3ap+2},
     "fractional design 3"},
    {{28.013, 2, 4, 8.672, 6.52, 6.017, 6.68, 5.148, 50.358, 3.15, 64.8, 3.15},
     {0x1.a708dfe62e964p+4, 0x1.bb9daf0c09957p+5, 0x1.351bc8f82d51bp+0,
      0x1.0f65d024bef54p+5, 0x1.a7ac2c5afc678p+5, -0x1.e127c13e0a22fp+1},
     "fractional design 4"},
    {{18.0, 2, 3, 12.159, 2.31, 9.369, 1.9, 9.3, 53.119, 5.62, 40.1, 5.62},
     {0x1.95fc623b2de9ap+3, 0x1.bf8802fcffb42p+5, 0x1.3b10cb78b775fp+0,
      0x1.19d417a9c42b6p+4, 0x1.9466c039af7bep+5, 0x1.dc05a45b97068p+0},
     "fractional design 5"},
    {{29.18, 1, 3, 8.979, 2.222, 3.2, 1.588, 8.5, 40.71, 7.03, 42.9, 7.03},
     {0x1.c3d2ef9703e58p-1, 0x1.57507f0e2b9bdp+5, 0x1.860124ca0e1b2p+0,
      0x1.ac15577051a3ap+1, 0x1.cf145f710c191p+4, -0x1.fc44b46f3b7f8p+0},
     "fractional design 6"},
    {{26.027, 1, 4, 7.539, 4.109, 5.044, 7.234, 4.59, 83.389, 3.553, 56.788,
      3.553},
     {0x1.c5ed14f7e22ecp+3, 0x1.6098a0c49ba5dp+6, 0x1.42add1cbb71c0p+0,
      0x1.3e1434cb5de76p+4, 0x1.44241814d5cd6p+6, 0x1.b4c3af17933f9p+2},
     "fractional design 7"},
    {{19.328, 3, 4, 9.393, 6.531, 8.687, 4.967, 6.283, 109.588, 4.17, 34.595,
      4.17},
     {0x1.e896e3aafafc5p+4, 0x1.c7bd1429e2d0dp+6, 0x1.318cf9d22e333p+0,
      0x1.33946a478ef66p+5, 0x1.b20ad7edc920fp+6, 0x1.1b9be5d7331dcp+4},
     "fractional design 8"},
    {{kInf, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     {0x1.549d5a86ef81cp+3, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.e9c4b128ab623p+3, kInf, kInf},
     "infinite nose length"},
    {{10, 2, 3, 8, 4, 6, 5, 7, 50, kNaN, 35, 4},
     {kNaN, 0x1.ae38e38e38e39p+5, kNaN, kNaN, kNaN, kNaN},
     "NaN diameter"},
    {{10, 2, 3, 8, 4, kInf, 5, 7, 50, 4, 35, 4},
     {kInf, 0x1.ae38e38e38e39p+5, kNaN, kNaN, kNaN, kNaN},
     "infinite semi-span"},
    {{-kInf, 3, 0, 8, 4, 6, 5, 7, 50, 4, -kInf, 4},
     {0x0.0p+0, 0x1.ae38e38e38e39p+5, 0x1.4000000000000p+0,
      0x1.0000000000000p+1, -kInf, kNaN},
     "minus infinite nose and CG"},
};

// IEEE leaves the sign and payload of a NaN made by an operation to the
// processor, so a NaN result matches any NaN; every other result must match
// to the bit.
void expect_result(const char* name, double actual, double expected) {
  // Adds the result's name below the row's note, so a failure says both which design and which of
  // the six results differs.
  SCOPED_TRACE(name);
  // The choice rests on the expected value, not the actual one: a NaN that turns up where a number
  // is expected goes to the bit comparison and fails there. That comparison also tells -0 from 0,
  // which the row with S = -D needs.
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << actual;
  else
    EXPECT_SAME_BITS(actual, expected);
}

// All six results are checked for each row even after one fails, so the first wrong one shows
// where an error enters: CNF and KFB feed CNR, these and XF feed XCP, and XCP feeds SM. A change
// that only reorders the arithmetic can fail here by a last bit though it is equal on paper.
TEST(Stability, MatchesTheIndependentComputationToTheBit) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    const StabilityResults actual = compute_stability(c.rocket);
    // For the worked example: 4 x 3 x (6/4)^2 = 27, divided by 1 + sqrt(1 + (2 x 7 / 12)^2) =
    // 2.5366, gives 10.644. L enters squared, so L = -7 gives the same bits as 7. With L = 0 the
    // divisor is 2 and the result 13.5.
    expect_result("CNF", actual.CNF, c.expected.CNF);
    // For the worked example: 50 + (5/3) x 16/12 + (12 - 32/12)/6 = 53.78. The sum of the chords A
    // + B is a divisor, so chords of 0 and 0, or of 4 and -4, give NaN here while CNF falls to 0.
    expect_result("XF", actual.XF, c.expected.XF);
    // For the worked example (6 + 4) / (6 + 2) = 1.25. The form matters at the edges: 1 + 2 / (S +
    // 2) is equal on paper, but would give 0 for S = -4 and 1 for an infinite S, where the table
    // wants -0 and NaN.
    expect_result("KFB", actual.KFB, c.expected.KFB);
    // The nose's 2 plus KFB x CNF: 2 + 1.25 x 10.644 = 15.305. Without force from the fins it is
    // 2, so the division for XCP still works.
    expect_result("CNR", actual.CNR, c.expected.CNR);
    // The mean of the nose's and the fins' centres weighted by their forces: (2 x 4.7 + 13.305 x
    // 53.778) / 15.305 = 47.36. When CNR is infinite, as for D = 0, this becomes infinity over
    // infinity, so NaN.
    expect_result("XCP", actual.XCP, c.expected.XCP);
    // (XCP - CG) / D, here (47.36 - 35) / 4 = 3.09. The divisor is D and not DMAX: the subnormal
    // row has DMAX = 0 and still a finite margin. With XCP and CG both minus infinity the
    // difference is NaN.
    expect_result("SM", actual.SM, c.expected.SM);
  }
}

// The worked examples as they are published, to 15 significant digits: a
// source independent of the reference script.
std::string fifteen_digits(double value) {
  // Copies the characters into a string of its own, so the text outlives the temporary that view()
  // looks into. Trailing zeros are dropped, which is why 1.25 is expected and not
  // 1.25000000000000.
  return std::string(significant_text(value, 15).view());
}

// Fifteen digits are coarser than a double: near 47 they step by 1e-13, while neighbouring doubles
// lie about 7e-15 apart. This test therefore confirms the equations, and leaves last-bit
// differences to the table above.
TEST(Stability, GivesThePublishedWorkedExamples) {
  const auto ogive = compute_stability({10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4});
  EXPECT_EQ(fifteen_digits(ogive.CNF), "10.6442082057438");
  EXPECT_EQ(fifteen_digits(ogive.XF), "53.7777777777778");
  EXPECT_EQ(fifteen_digits(ogive.KFB), "1.25");
  EXPECT_EQ(fifteen_digits(ogive.CNR), "15.3052602571798");
  EXPECT_EQ(fifteen_digits(ogive.XCP), "47.3645868939762");
  EXPECT_EQ(fifteen_digits(ogive.SM), "3.09114672349406");
  // XF and KFB are not repeated for this rocket: it differs from the first only in the nose's
  // shape and in N, and neither enters them. Four fins instead of three scale CNF by 4/3, from
  // 10.644 to 14.192.
  const auto conical =
      compute_stability({10, 1, 4, 8, 4, 6, 5, 7, 50, 4, 35, 4});
  EXPECT_EQ(fifteen_digits(conical.CNF), "14.1922776076584");
  EXPECT_EQ(fifteen_digits(conical.CNR), "19.740347009573");
  EXPECT_EQ(fifteen_digits(conical.XCP), "49.0080766418304");
  EXPECT_EQ(fifteen_digits(conical.SM), "3.50201916045761");
}

// Two ways to the same result: N = 0 and S = 0 each make CNF zero as a factor, and KFB x 0 adds
// nothing whether KFB is 1.25 or, without span, 2.
TEST(Stability, NoFinsOrNoSpanLeaveTheNoseAlone) {
  // XCP is then exactly the nose's 0.47 x 10 = 4.699999999999999.
  for (const RocketData& rocket :
       {RocketData{10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 35, 4},
        RocketData{10, 2, 3, 8, 4, 0, 5, 7, 50, 4, 35, 4}}) {
    const auto results = compute_stability(rocket);
    EXPECT_SAME_BITS(results.CNF, 0.0);
    EXPECT_SAME_BITS(results.CNR, 2.0);
    // Can be asked for to the bit because doubling XN and halving it again are exact in binary;
    // the only rounding is that of 0.47 x 10.
    EXPECT_SAME_BITS(results.XCP, 4.6999999999999993);
  }
}

// The data file gives no body length: the rocket ends where its fins do,
// at the root's trailing edge or the tips', and not ahead of the nose.
TEST(Stability, TheRocketEndsWithItsFins) {
  // The length wanted is the furthest of the nose's base LL, the root's end YFO + A and, where
  // there are tips, their end YFO + M + B.
  struct Case {
    const char* name;
    RocketData rocket;
    double length;
  };
  // Worked example: 50 + 8 = 58 for the root and 50 + 5 + 4 = 59 for the tips, so 59. With B = -1
  // and M = 12 the tips would reach 61, yet they do not count and 58 stands. In the last row A is
  // infinite and the length is 0, although YFO + M + B alone would be 59.
  const Case cases[] = {
      {"the worked example: the tips' trailing edge",
       {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
       59},
      {"swept forward: the root's trailing edge",
       {10, 2, 3, 8, 4, 6, -2, 7, 50, 4, 35, 4},
       58},
      {"no fins: the root chord's end",
       {10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 35, 4},
       58},
      {"no span: no tips", {10, 2, 3, 8, 4, 0, 5, 7, 50, 4, 35, 4}, 58},
      {"an infinite span: no tips",
       {10, 2, 3, 8, 4, kInf, 5, 7, 50, 4, 35, 4},
       58},
      {"a negative tip chord: no tips",
       {10, 2, 3, 8, -1, 6, 12, 7, 50, 4, 35, 4},
       58},
      {"a pointed tip", {10, 2, 3, 8, 0, 6, 9, 7, 50, 4, 35, 4}, 59},
      {"an infinite sweep: the root's end",
       {10, 2, 3, 8, 4, 6, kInf, 7, 50, 4, 35, 4},
       58},
      {"fins on the nose: its base",
       {10, 2, 3, 2, 1, 1, 1, 1, 3, 4, 35, 4},
       10},
      {"nothing finite", {kNaN, 2, 3, kInf, 4, 6, 5, 7, 50, 4, 35, 4}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compared to the bit, which is fair here: these are sums of small whole numbers and carry no
    // rounding. The last row also demands 0 and not -0.
    EXPECT_SAME_BITS(rocket_length(c.rocket), c.length);
  }
}

// What L should be for a trapezoidal fin, as the advice and the page's
// Compute L take it: sqrt((M + B/2 - A/2)^2 + S^2), the expected values
// from Python's floats.
TEST(Stability, GivesTheMidChordLineOfTheFin) {
  // The L in each rocket is left as a designer might have entered it and must not influence the
  // result: the first, third and fourth rows all say 7 and expect three different lengths.
  struct Case {
    const char* name;
    RocketData rocket;
    double length;
  };
  // Worked example: 5 + 2 - 4 = 3 along the body and 6 across, so sqrt(9 + 36) = 6.708. Swept
  // forward the first part is -2 + 2 - 4 = -4, whose sign the square removes: sqrt(16 + 36) =
  // 7.211. The last row has 2 + 2 - 4 = 0 and no span, so 0; it leaves out CG and DMAX, which play
  // no part.
  const Case cases[] = {
      {"the worked example",
       {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
       6.708203932499369},
      {"examples/conical",
       {10, 1, 3, 7, 3, 5.5, 4, 5.85, 50, 3.3, 43, 3.3},
       5.852349955359813},
      {"swept forward",
       {10, 2, 3, 8, 4, 6, -2, 7, 50, 4, 35, 4},
       7.211102550927978},
      {"a pointed tip",
       {10, 2, 3, 8, 0, 6, 9, 7, 50, 4, 35, 4},
       7.810249675906654},
      {"no span, the middles on the body", {10, 2, 3, 8, 4, 0, 2, 7, 50, 4}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_SAME_BITS(mid_chord_line(c.rocket), c.length);
  }
}

}  // namespace
}  // namespace cpstab::test
