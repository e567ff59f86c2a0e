/*
 * Checks the sweep table's text byte by byte: a row with its two swept values, six results and
 * verdict, the header that names those columns in the same order, and the quoting of a single
 * field.
 */
#include "sweep/table.h"

#include <string>

#include "test_support.h"

namespace cpstab::test {
namespace {

// The worked example (tests/checks/barrowman_reference.py).
const RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};

TEST(SweepTable, RowsHoldTheShortestTextsAndQuoteWhatNeedsIt) {
  const SweepRange ranges[] = {{field::N, 3, 3, 2}, {field::CG, 35, 35, 2}};
  const double values[] = {3, 35};
  char row[kMaxRowSize];
  const std::size_t size = table_row(
      row, ranges, values, 2, compute_stability(kExample), MarginClass::stable);
  // Built from the returned size, so nothing depends on a terminating NUL in the buffer.
  EXPECT_EQ(std::string(row, size),
            "3,35,10.64420820574383,53.77777777777778,1.25,15.305260257179787,"
            "47.36458689397623,3.0911467234940577,stable\r\n");
  EXPECT_EQ(table_header(ranges, 2), "N,CG,CNF,XF,KFB,CNR,XCP,SM,verdict\r\n");
  // The longest row fits.
  const StabilityResults longest{
      -2.2250738585072014e-308, -1.2345678901234567e-300,
      -2.2250738585072014e-308, -2.2250738585072014e-308,
      -2.2250738585072014e-308, -2.2250738585072014e-308};
  // Each number takes 24 characters, as -2.2250738585072014e-308 does: sign, 17 digits, point and
  // e-308.
  const SweepRange reals[] = {{field::S, 0, 0, 2}, {field::CG, 0, 0, 2}};
  const double tiny[] = {-2.2250738585072014e-308, -2.2250738585072014e-308};
  EXPECT_LE(table_row(row, reals, tiny, 2, longest, MarginClass::overstable),
            kMaxRowSize);
  EXPECT_EQ(csv_field("stable"), "stable");
  EXPECT_EQ(csv_field("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csv_field("two\r\nlines"), "\"two\r\nlines\"");
}

}  // namespace
}  // namespace cpstab::test
