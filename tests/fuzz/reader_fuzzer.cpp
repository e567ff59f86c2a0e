// libFuzzer target for the data-file reader. For any bytes at all, the reader
// either returns a complete record or an error that has words; a
// record it returns, written out in the usual three-line form, reads back to
// the same values; the text at each value's place is one value that a
// field alone reads as the same, and the file's text with every value
// written anew there reads back to the same values; and the advice and the
// drawing of any such rocket hold no NaN or infinity in an attribute of the
// drawing.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "basics/numbers.h"
#include "calculation/advice.h"
#include "calculation/stability.h"
#include "drawing/rocket_drawing.h"
#include "page/data_file_edit.h"
#include "page/field_checks.h"
#include "reader/rocket_data_reader.h"
#include "reader/text_input.h"

namespace {

using cpstab::RocketData;

cpstab::TextInput input;

cpstab::Result<RocketData> read(std::string_view text,
                                cpstab::ReaderNotes& notes) {
  cpstab::MemoryText memory = cpstab::memory_text(text);
  cpstab::start_input(input, cpstab::memory_source(memory),
                      cpstab::kDataFileName);
  return cpstab::read_rocket_data(input, notes);
}

cpstab::Result<RocketData> read(std::string_view text,
                                cpstab::ValuePlaces& places) {
  cpstab::ReaderNotes notes;
  cpstab::MemoryText memory = cpstab::memory_text(text);
  cpstab::start_input(input, cpstab::memory_source(memory),
                      cpstab::kDataFileName);
  return cpstab::read_rocket_data(input, notes, places);
}

cpstab::Result<RocketData> read(std::string_view text) {
  cpstab::ReaderNotes notes;
  return read(text, notes);
}

bool attribute_holds_non_finite_word(const std::string& svg) {
  for (std::size_t at = svg.find("=\""); at != std::string::npos;
       at = svg.find("=\"", at + 1)) {
    std::string value = svg.substr(at + 2, svg.find('"', at + 2) - at - 2);
    for (char& c : value)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (value.find("nan") != std::string::npos ||
        value.find("inf") != std::string::npos)
      return true;
  }
  return false;
}

std::string three_line_form(const RocketData& r) {
  const auto real = [](double value) {
    return std::string(cpstab::shortest_text(value).view());
  };
  return real(r.LL) + "\n" + std::to_string(r.T) + " " + std::to_string(r.N) +
         "\n" + real(r.A) + " " + real(r.B) + " " + real(r.S) + " " +
         real(r.M) + " " + real(r.L) + " " + real(r.YFO) + " " + real(r.D) +
         " " + real(r.CG) + " " + real(r.DMAX) + "\n";
}

// The same bits, except that NaN is written without its sign or payload.
bool same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same(const RocketData& a, const RocketData& b) {
  return same(a.LL, b.LL) && a.T == b.T && a.N == b.N && same(a.A, b.A) &&
         same(a.B, b.B) && same(a.S, b.S) && same(a.M, b.M) && same(a.L, b.L) &&
         same(a.YFO, b.YFO) && same(a.D, b.D) && same(a.CG, b.CG) &&
         same(a.DMAX, b.DMAX);
}

bool same_field(const RocketData& r, std::size_t i,
                const cpstab::FieldText& checked) {
  const cpstab::Field& field = cpstab::kFields[i];
  return field.whole ? r.*field.whole == checked.whole
                     : same(r.*field.real, checked.real);
}

// Each value's place holds one value that a field alone reads as the same;
// the text with each value written anew as its shortest text reads back to
// the same record.
void check_places(std::string_view bytes, const RocketData& record) {
  cpstab::ValuePlaces places;
  if (!read(bytes, places)) std::abort();
  cpstab::MemoryText memory = cpstab::memory_text(bytes);
  cpstab::start_input(input, cpstab::memory_source(memory),
                      cpstab::kDataFileName);
  const cpstab::TextEncoding encoding = input.encoding;
  std::string text;
  // A UTF-16 text may end in half a character after the last value.
  if (cpstab::all_text(input, text).problem != cpstab::Problem::none &&
      encoding == cpstab::TextEncoding::bytes)
    std::abort();
  cpstab::ValueTexts rewritten;
  for (std::size_t i = 0; i < cpstab::kFieldCount; ++i) {
    const cpstab::FieldText checked =
        cpstab::check_field_text(i, cpstab::value_text_at(text, places[i]));
    if (!checked || !same_field(record, i, checked)) std::abort();
    const cpstab::Field& field = cpstab::kFields[i];
    rewritten[i] = std::string(
        field.whole ? cpstab::whole_text(record.*field.whole).view()
                    : cpstab::shortest_text(record.*field.real).view());
  }
  const std::string edited =
      cpstab::file_bytes(cpstab::with_values(text, places, rewritten), encoding,
                         encoding == cpstab::TextEncoding::bytes &&
                             bytes.compare(0, 3, "\xEF\xBB\xBF") == 0);
  const cpstab::Result<RocketData> again = read(edited, places);
  if (!again || !same(again.value, record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  cpstab::ReaderNotes notes;
  const cpstab::Result<RocketData> result =
      read({reinterpret_cast<const char*>(data), size}, notes);
  if (!result) {
    if (cpstab::describe(result.error).empty()) std::abort();
    return 0;
  }
  const RocketData record = result.value;
  if (record.T < 1 || record.T > 3) std::abort();
  const cpstab::Result<RocketData> again = read(three_line_form(record));
  if (!again || !same(again.value, record)) std::abort();
  check_places({reinterpret_cast<const char*>(data), size}, record);
  const cpstab::StabilityResults results = cpstab::compute_stability(record);
  const std::vector<cpstab::Advice> advice =
      cpstab::advice(record, results, notes);
  if (attribute_holds_non_finite_word(
          cpstab::rocket_drawing(record, results, advice)))
    std::abort();
  return 0;
}
