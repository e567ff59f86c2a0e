// Helpers shared by the unit tests: bitwise comparison of doubles and the
// reader fed with text in memory.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "basics/numbers.h"
#include "diagnostics/diagnostics.h"
#include "reader/rocket_data_reader.h"
#include "reader/text_input.h"

namespace cpstab::test {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline std::uint64_t bits_of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Same bits, so that -0 differs from 0 and a NaN equals the same NaN.
inline ::testing::AssertionResult SameBits(const char* actual_text,
                                           const char* expected_text,
                                           double actual, double expected) {
  if (bits_of(actual) == bits_of(expected))
    return ::testing::AssertionSuccess();
  char message[160];
  std::snprintf(message, sizeof message,
                "%a (%.17g) where %a (%.17g) is expected", actual, actual,
                expected, expected);
  return ::testing::AssertionFailure()
         << actual_text << " is " << message << " [" << expected_text << "]";
}

#define EXPECT_SAME_BITS(actual, expected) \
  EXPECT_PRED_FORMAT2(::cpstab::test::SameBits, actual, expected)

// The reader over the text, as it reads a data file; the buffer is large,
// so it is the test's own and not on the stack.
inline Result<RocketData> read_result(std::string_view text,
                                      ReaderNotes& notes) {
  static TextInput input;
  MemoryText memory = memory_text(text);
  start_input(input, memory_source(memory), kDataFileName);
  return read_rocket_data(input, notes);
}

inline RocketData read_text(std::string_view text, ReaderNotes& notes) {
  const Result<RocketData> result = read_result(text, notes);
  EXPECT_TRUE(result) << describe(result.error);
  return result.value;
}

inline RocketData read_text(std::string_view text) {
  ReaderNotes notes;
  return read_text(text, notes);
}

// The diagnostic that reading the text gives, or a note that it gave none.
inline std::string failure_of(std::string_view text) {
  ReaderNotes notes;
  const Result<RocketData> result = read_result(text, notes);
  return result ? "<read without a failure>" : describe(result.error);
}

inline void expect_same_record(const RocketData& actual,
                               const RocketData& expected) {
  EXPECT_SAME_BITS(actual.LL, expected.LL);
  EXPECT_EQ(actual.T, expected.T);
  EXPECT_EQ(actual.N, expected.N);
  EXPECT_SAME_BITS(actual.A, expected.A);
  EXPECT_SAME_BITS(actual.B, expected.B);
  EXPECT_SAME_BITS(actual.S, expected.S);
  EXPECT_SAME_BITS(actual.M, expected.M);
  EXPECT_SAME_BITS(actual.L, expected.L);
  EXPECT_SAME_BITS(actual.YFO, expected.YFO);
  EXPECT_SAME_BITS(actual.D, expected.D);
  EXPECT_SAME_BITS(actual.CG, expected.CG);
  EXPECT_SAME_BITS(actual.DMAX, expected.DMAX);
}

}  // namespace cpstab::test
