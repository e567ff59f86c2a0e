// What went wrong in a run, as a value that is passed up to the entry point,
// and the one place that puts it into words.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basics/numbers.h"
#include "diagnostics/near_name.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab {

enum class Problem {
  none,
  // Reading the data file.
  working_directory_gone,  // the data file was looked for in a deleted one
  dangling_link,           // found: the link's target
  missing_file,            // found: the working directory, empty if unknown,
                           // and a near name (see add_near_name)
  cannot_open,
  cannot_read,
  cannot_close,
  utf16_cut,  // UTF-16 text ending in the middle of a character
  file_empty,
  file_ends,  // line: the last line with text; field: the first value
              // missing; found: the values before it (see add_values_read)
  line_one_holds_more,  // as file_ends after line 1, which held more than
                        // LL; found: LL's value, a NUL byte and the start of
                        // the rest of line 1
  no_value,             // an empty entry in the place of the field
  slash,     // a slash before the field, which its group still needed
  too_long,  // found: the start of a value text beyond the length bound
  not_whole,
  whole_out_of_range,
  not_real,
  real_out_of_range,
  bad_repeat_count,
  bad_shape_code,  // found: the shape code as a number
  // Writing.
  cannot_write_report,
  cannot_create,  // found: the working directory where it refuses new
                  // files, else empty
  cannot_write,
  // Either.
  link_refused,  // found: the link not followed and its owner's user ID (see
                 // add_refused_link)
};

// What was done about a file whose write failed, so that no partial result
// stays behind.
enum class Cleanup {
  none,
  removed,
  not_removed,
  link_target_emptied,
  link_target_not_emptied,
  link_to_other,  // a link to a device or the like: both left alone
  not_regular,    // a device or the like: left alone
};

// An error that is not looked at is a fault, which the compiler catches.
struct [[nodiscard]] Error {
  Problem problem = Problem::none;
  const char* file = "";  // the file concerned, as diagnostics name it
  long line = 0;          // of the data file, from 1; 0 for none
  int field = kNoField;   // index in file order
  std::string found;      // the text found, as it stands
  int system_error = 0;   // the errno value, 0 for none
  Cleanup cleanup = Cleanup::none;
  // A missing file: how the name after the directory in found comes close.
  NameLikeness near_name = NameLikeness::none;
  // A file that ends early: its lines end in CR alone.
  bool lone_cr = false;
  // The file manager that its remedy speaks of.
  FileManager file_manager = FileManager::explorer;

  explicit operator bool() const { return problem != Problem::none; }
};

// A value, or the error that stands in its place; true when it holds the
// value.
template <typename T>
struct [[nodiscard]] Result {
  T value{};
  Error error;

  Result() = default;
  Result(T v) : value(std::move(v)) {}      // NOLINT: a value converts
  Result(Error e) : error(std::move(e)) {}  // NOLINT: so does an error
  explicit operator bool() const { return !error; }
};

// The problem of a value text that does not convert; none for none.
Problem problem_of(ValueError error);

// The details of two errors go into found, so that the record that every
// step of a run passes on stays small. A missing file's: the nearest name
// of its directory, after a NUL byte, which no path holds.
void add_near_name(Error& error, const NearName& near);
// A file that ends early: the values read before the field missing, each
// with the line it came from (lines holds one for each field).
void add_values_read(Error& error, const RocketData& values, const long* lines);

// A link not followed on the way to the error's file: its path, then its
// owner's user ID after a NUL byte.
void add_refused_link(Error& error, std::string_view link,
                      unsigned long long owner);

// What a system's error number means, as the diagnostics say it.
std::string system_error_text(int error_number,
                              const Language& language = kEnglish);

// A path such as the working directory's, as a message shows it.
std::string path_text(std::string_view path);

// "dadoscp.txt:3: ": where in a file a diagnostic or an advice line points.
std::string file_line_text(const char* file, long line);

// "1 (conical), 2 (ogive) or 3 (parabolic)": the shape codes and their
// shapes, in the language.
std::string shape_codes_text(const Language& language = kEnglish);

// "LL (nose cone length)": a field as diagnostics and advice name it.
std::string field_label(int field, const Language& language = kEnglish);

// The warning for a program that takes no arguments and was given some:
// what it reads instead, and the arguments ignored, each quoted.
std::string ignored_arguments_text(const char* program,
                                   const std::vector<std::string>& arguments,
                                   const Language& language = kEnglish);

// The diagnostic, without the program's name, in the language.
std::string describe(const Error& error, const Language& language = kEnglish);

// What a value text of the error's field must be and what was found, as the
// diagnostic of a value says it, with the field's name alone, for a value
// given alone: "A must be a number, found "8cm"". For the problems of one
// value text: not_whole, whole_out_of_range, not_real, real_out_of_range,
// too_long and bad_shape_code.
std::string describe_found(const Error& error,
                           const Language& language = kEnglish);

}  // namespace cpstab
