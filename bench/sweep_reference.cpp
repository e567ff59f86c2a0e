// The floor of cpstab-sweep's cost: the rows of a sweep of S over the worked
// example, computed beforehand and held in memory, then written as the
// program writes them: each row by the same function and its shortest
// texts, through the same 64 KiB buffer, with write(2). Only the writing is
// timed; its seconds go to standard error.
//
// usage: sweep_reference ROWS
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calculation/stability.h"
#include "calculation/verdict.h"
#include "sweep/sweep.h"
#include "sweep/table.h"

namespace {

using namespace cpstab;

struct Row {
  double value;
  StabilityResults results;
  MarginClass verdict;
};

char buffer[1 << 16];

void write_all(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(1, bytes, size);
    if (written < 0) std::exit(1);
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// What is measured; callgrind counts this function alone.
__attribute__((noinline)) void print_rows(const std::vector<Row>& rows,
                                          const SweepRange& range) {
  std::size_t size = 0;
  const std::string header = table_header(&range, 1);
  std::copy(header.begin(), header.end(), buffer);
  size = header.size();
  for (const Row& row : rows) {
    if (sizeof buffer - size < kMaxRowSize) {
      write_all(buffer, size);
      size = 0;
    }
    size += table_row(buffer + size, &range, &row.value, 1, row.results,
                      row.verdict);
  }
  write_all(buffer, size);
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t count =
      argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 0;
  if (count < 2) return 2;
  const RocketData rocket{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  const SweepRange range{5, 2, 12, count};
  std::vector<Row> rows(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    rows[i].value = range_value(range, i);
    const RocketData design = with_value(rocket, range.field, rows[i].value);
    rows[i].results = compute_stability(design);
    rows[i].verdict = margin_verdict(design, rows[i].results).margin_class;
  }
  const auto start = std::chrono::steady_clock::now();
  print_rows(rows, range);
  const std::chrono::duration<double> took =
      std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "%.6f\n", took.count());
  return 0;
}
