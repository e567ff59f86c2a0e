// The report of one run: the six results on one line, as the console shows
// them and the drawing's caption repeats them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "basics/numbers.h"
#include "calculation/stability.h"
#include "wording/wording.h"

namespace cpstab {

// The significant digits of each result in the report.
inline constexpr int kReportDigits = 15;

// One number as the report shows it, for advice and captions that name it.
std::string report_number(double value);

// What a number in a sentence stands for, which decides how it is rounded
// for the person who reads it.
enum class Figure {
  // A value of the user's, from the data file or the command line: as the
  // report shows it, every digit it was written with.
  quoted,
  // A static margin in calibers: as the verdict gives it.
  margin,
  // A length, position or ratio worked out by the program: to
  // kSentenceDigits significant digits, the nearest.
  worked_out,
  // A limit that a sentence says the value stays below or at: rounded
  // down, so that what is said of the rounded limit holds.
  upper_limit,
  // A limit that the value stays above or at: rounded up.
  lower_limit,
  // A share in percent, as the verdict gives the margin's share of the
  // length.
  percent,
};

// The significant digits of a length or a position worked out: a tenth of
// a millimetre on a rocket of a metre, enough to build to.
inline constexpr int kSentenceDigits = 4;

// A number as a sentence says it, in the language: rounded for what it
// stands for, and written without an exponent where a person writes it
// plainly (plain_text). In a language with every digit a number worked out
// is the shortest text that reads back as the same double instead.
std::string sentence_number(double value, Figure figure,
                            const Language& language);

// The report's text: six numbers and the blanks between them.
using ReportLine = FixedText<6 * (NumberText::capacity() + 1)>;

// CNF XF KFB CNR XCP SM, separated by single blanks, each to 15 significant
// digits as C's %.15g writes them.
ReportLine report_line(const StabilityResults& results);

// The one line of a result file: the shortest text that reads back as the
// same double, and a line end.
NumberText result_file_line(double value);

}  // namespace cpstab
