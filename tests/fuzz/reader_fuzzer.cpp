// libFuzzer target for the data-file reader. For any bytes at all, the reader
// either returns a complete record or throws the program's diagnostic; and a
// record it returns, written out in the usual three-line form, reads back to
// the same values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "number_text.h"
#include "rocket_data.h"
#include "text_io.h"

namespace {

using cpstab::RocketData;

RocketData read(std::string_view text) {
  cpstab::TextInput input;
  cpstab::open_input_text(input, text, cpstab::kDataFileName);
  cpstab::ReaderNotes notes;
  return cpstab::read_rocket_data(input, notes);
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
  RocketData record;
  try {
    record = read({reinterpret_cast<const char*>(data), size});
  } catch (const cpstab::Failure&) {
    return 0;
  }
  if (record.T < 1 || record.T > 3) std::abort();
  if (!same(read(three_line_form(record)), record)) std::abort();
  return 0;
}
