// libFuzzer target for the data-file reader. For any bytes at all, the reader
// either returns a complete record or an error that has words; a
// record it returns, written out in the usual three-line form, reads back to
// the same values; and the advice and the drawing of any such rocket hold no
// NaN or infinity in an attribute of the drawing.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "advice.h"
#include "drawing.h"
#include "number_text.h"
#include "rocket_data_reader.h"
#include "stability.h"
#include "text_input.h"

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
  const cpstab::StabilityResults results = cpstab::compute_stability(record);
  const std::vector<cpstab::Advice> advice =
      cpstab::advice(record, results, notes);
  if (attribute_holds_non_finite_word(
          cpstab::rocket_drawing(record, results, advice)))
    std::abort();
  return 0;
}
