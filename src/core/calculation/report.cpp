/*
 * Turns numbers into text in two ways: a fixed number of significant digits for the report line
 * and for quoted values, and a rounding picked by Figure for numbers inside sentences, which
 * number_in then writes in the reader's language.
 */
#include "calculation/report.h"

#include "calculation/verdict.h"

namespace cpstab {

namespace {

NumberText sentence_text(double value, Figure figure, bool every_digit) {
  // A quoted value keeps the report's digits even in a language with every digit, so a sentence
  // and the report show the same number.
  if (every_digit && figure != Figure::quoted) return plain_text(value);
  switch (figure) {
    case Figure::quoted:
      return significant_text(value, kReportDigits);
    case Figure::margin:
      return verdict_margin_text(value);
    case Figure::upper_limit:
      // A limit of 12.3456 becomes 12.34 here, and 12.35 under lower_limit.
      return plain_text(rounded_decimal(value, kSentenceDigits, Toward::down));
    case Figure::lower_limit:
      return plain_text(rounded_decimal(value, kSentenceDigits, Toward::up));
    case Figure::percent:
      return percent_text(value);
    case Figure::worked_out:
      break;
  }
  return plain_text(rounded_decimal(value, kSentenceDigits, Toward::nearest));
}

}  // namespace

std::string sentence_number(double value, Figure figure,
                            const Language& language) {
  return number_in(language,
                   sentence_text(value, figure, language.every_digit).view());
}

std::string report_number(double value) {
  return std::string(significant_text(value, kReportDigits).view());
}

ReportLine report_line(const StabilityResults& results) {
  ReportLine line{};
  for (const auto& result : in_report_order(results)) {
    if (line.size > 0) line.push_back(' ');
    line.append(significant_text(result.value, kReportDigits).view());
  }
  return line;
}

NumberText result_file_line(double value) {
  NumberText line = shortest_text(value);
  line.push_back('\n');
  return line;
}

}  // namespace cpstab
