// cpstab-sweep: the rocket of "dadoscp.txt" with one field varied over an
// even range, or two for a grid, as a CSV table on standard output; where
// the margin crosses 0, 1, 2 and 4 calibers on standard error; and, asked
// for, a plot of the margin as SVG. With --margin, for each field alone, the
// value nearest the file's own that gives the margin asked for. No result
// file is written.
#include <cstring>
#include <string>
#include <string_view>

#include "console/read_and_advise.h"
#include "io/data_file.h"
#include "io/program_run.h"
#include "io/text_io.h"
#include "os/os_console.h"
#include "sweep/arguments.h"
#include "sweep/bounds.h"
#include "sweep/plot.h"
#include "sweep/sweep.h"
#include "sweep/table.h"

namespace {

using namespace cpstab;

constexpr const char* kProgram = "cpstab-sweep";

// The buffer of the one data file that a process reads.
TextInput data_input;

SweepRequest request;

// The table goes out in blocks of this buffer; a failed write ends the run.
class TableOutput {
 public:
  bool add(std::string_view text) {
    if (sizeof buffer_ - size_ < text.size() && !flush()) return false;
    std::memcpy(buffer_ + size_, text.data(), text.size());
    size_ += text.size();
    return true;
  }
  // Room for one row at the end of the buffer.
  char* row_space() {
    if (sizeof buffer_ - size_ < kMaxRowSize && !flush()) return nullptr;
    return buffer_ + size_;
  }
  void used(std::size_t bytes) { size_ += bytes; }
  bool flush() {
    if (error_ == 0 && size_ > 0) error_ = os_write_output({buffer_, size_});
    size_ = 0;
    return error_ == 0;
  }
  Error error() const {
    Error failure;
    if (error_ != 0) {
      failure.problem = Problem::cannot_write_report;
      failure.system_error = error_;
    }
    return failure;
  }

 private:
  char buffer_[1 << 16];
  std::size_t size_ = 0;
  int error_ = 0;
};

TableOutput output;

// The fields that follow the swept ones.
Followers follow;

// One design of the table; false once the output has failed.
bool add_row(const RocketData& changed, const double* values,
             CrossingScan* scan) {
  const RocketData design = with_followers(changed, follow);
  const StabilityResults results = compute_stability(design);
  const Verdict verdict = margin_verdict(design, results);
  char* row = output.row_space();
  if (!row) return false;
  output.used(table_row(row, request.ranges, values, request.range_count,
                        results, verdict.margin_class, &design, follow));
  if (scan) scan->add(values[0], margin_state(verdict, results.SM));
  return true;
}

// The line that says where the designs' L leaves the data file's.
void note_followers(const RocketData& rocket, const Followers& followers) {
  for (const std::string& note : followers_notes(rocket, followers))
    write_error_line(std::string(kProgram) + ": " + note);
}

Error sweep(const RocketData& rocket) {
  const SweepRange& first = request.ranges[0];
  int fields[2] = {first.field, request.ranges[1].field};
  follow = followers(rocket, fields, request.range_count, request.twins);
  note_followers(rocket, follow);
  output.add(table_header(request.ranges, request.range_count, follow));
  if (request.range_count == 2) {
    const SweepRange& second = request.ranges[1];
    double values[2];
    for (std::uint64_t i = 0; i < first.count; ++i) {
      values[0] = range_value(first, i);
      const RocketData outer = with_value(rocket, first.field, values[0]);
      for (std::uint64_t j = 0; j < second.count; ++j) {
        values[1] = range_value(second, j);
        if (!add_row(with_value(outer, second.field, values[1]), values,
                     nullptr))
          return output.error();
      }
    }
    output.flush();
    return output.error();
  }
  CrossingScan scan(rocket, first);
  for (std::uint64_t i = 0; i < first.count; ++i) {
    const double value = range_value(first, i);
    if (!add_row(with_value(rocket, first.field, value), &value, &scan))
      return output.error();
  }
  if (!output.flush()) return output.error();
  const std::vector<Stretch> stretches = scan.stretches();
  for (const Stretch& stretch : stretches)
    write_error_line(std::string(kProgram) + ": " +
                     stretch_text(stretch, first.field));
  if (request.plot_file.empty()) return {};
  return write_file(request.plot_file.c_str(),
                    sweep_plot(rocket, first, stretches), LineEnds::as_given);
}

// For each field, the value nearest the file's own for the margin asked.
// Where the twins follow, each row also holds its design's L and DMAX.
Error targets(const RocketData& rocket) {
  const bool carried = request.twins == Twins::follow;
  note_followers(rocket, followers(rocket, field::S, request.twins));
  output.add(carried ? "field,file_value,value,L,DMAX,CNF,XF,KFB,CNR,XCP,SM,"
                       "verdict"
                     : "field,file_value,value,CNF,XF,KFB,CNR,XCP,SM,verdict");
  output.add(kTableLineEnd);
  const Followers both{carried, carried};
  for (const MarginTarget& target :
       values_for_margin(rocket, request.margin, request.twins)) {
    output.add(csv_field(kFields[static_cast<std::size_t>(target.field)].name));
    output.add(",");
    output.add(
        field_value_text(target.field, field_value(rocket, target.field)));
    output.add(",");
    if (target.found) {
      // The value, the six results of its design and their verdict.
      const SweepRange field{target.field, target.value, target.value, 1};
      char* row = output.row_space();
      if (!row) break;
      output.used(
          table_row(row, &field, &target.value, 1, target.results,
                    margin_verdict(target.design, target.results).margin_class,
                    &target.design, both));
    } else {
      output.add(carried ? ",,,,,,,,," : ",,,,,,,");
      output.add(kTableLineEnd);
    }
  }
  if (!output.flush()) return output.error();
  // The simplest values to type, after the exact ones of the table.
  // Beyond what a person builds, the value is said as such.
  for (MarginTarget target :
       values_for_margin(rocket, request.margin, request.twins)) {
    if (!target.found) continue;
    const std::string line =
        target_within_bounds(rocket, target, request.margin)
            ? offered_text(target)
            : beyond_bounds_text(rocket, target.field, target.offered.value,
                                 request.margin);
    write_error_line(std::string(kProgram) + ": " + line);
  }
  return {};
}

Error run() {
  const Result<AdvisedRocket> advised = read_and_advise(data_input);
  if (!advised) return advised.error;
  write_advice(kProgram, advised.value.advice);
  return request.mode == SweepMode::targets ? targets(advised.value.rocket)
                                            : sweep(advised.value.rocket);
}

}  // namespace

int main(int argc, char** argv) {
  SweepArguments arguments =
      parse_sweep_arguments(argc - 1, argc > 0 ? argv + 1 : argv);
  const std::string& plot = arguments.request.plot_file;
  if (!arguments.error && !plot.empty() && data_file_among({plot.c_str()})) {
    arguments.error.problem = UsageProblem::plot_over_data_file;
    arguments.error.found = plot;
  }
  if (arguments.error) {
    write_error_line(std::string(kProgram) + ": " +
                     describe_usage_error(arguments.error));
    keep_window_open(false, {});
    return 2;
  }
  request = arguments.request;
  if (request.mode == SweepMode::help)
    return write_console_line(kSweepUsage) ? 1 : 0;
  return run_program(kProgram, run, {});
}
