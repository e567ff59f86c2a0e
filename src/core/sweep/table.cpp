/*
 * Builds the text of a CSV table, one header line and one row at a time. The header returns a
 * string, while a row goes straight into the caller's buffer through a moving write position. Both
 * must emit the same columns in the same order: swept fields, optional L and DMAX, results, then
 * verdict. Sharing in_report_order keeps the result columns aligned.
 */
#include "sweep/table.h"

#include <cstring>

#include "basics/numbers.h"

namespace cpstab {

namespace {

// Adds no terminator and checks no room; the caller's buffer must be large enough.
char* put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos)
    return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // Doubling inner quotes turns a"b into "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string table_header(const SweepRange* ranges, std::size_t count,
                         const Followers& follow) {
  std::string header;
  for (std::size_t i = 0; i < count; ++i)
    header +=
        csv_field(kFields[static_cast<std::size_t>(ranges[i].field)].name) +
        ",";
  if (follow.L) header += "L,";
  if (follow.DMAX) header += "DMAX,";
  // Only the names are used here, so default results suffice.
  for (const NamedResult& result : in_report_order(StabilityResults{}))
    header += csv_field(result.name) + ",";
  return header + csv_field("verdict") + kTableLineEnd;
}

std::size_t table_row(char* out, const SweepRange* ranges, const double* values,
                      std::size_t count, const StabilityResults& results,
                      MarginClass verdict, const RocketData* design,
                      const Followers& follow) {
  char* at = out;
  for (std::size_t i = 0; i < count; ++i) {
    // A whole-number field's value is whole, as the data file holds it.
    at = put(at, is_whole_field(ranges[i].field)
                     ? whole_text(static_cast<long long>(values[i])).view()
                     : shortest_text(values[i]).view());
    *at++ = ',';
  }
  // Each row is then exactly the data file it describes.
  if (design && follow.L) {
    // A null design skips this column, so a header made with followers needs rows given a design.
    at = put(at, shortest_text(design->L).view());
    *at++ = ',';
  }
  if (design && follow.DMAX) {
    at = put(at, shortest_text(design->DMAX).view());
    *at++ = ',';
  }
  for (const NamedResult& result : in_report_order(results)) {
    // The bytes are copied before the temporary text dies at the end of the statement.
    at = put(at, shortest_text(result.value).view());
    *at++ = ',';
  }
  at = put(at, csv_field(margin_class_name(verdict)));
  at = put(at, kTableLineEnd);
  return static_cast<std::size_t>(at - out);
}

}  // namespace cpstab
