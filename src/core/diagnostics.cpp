#include "diagnostics.h"

#include <cassert>
#include <cstring>
#include <vector>

#include "number_text.h"
#include "rocket_data.h"
#include "safe_text.h"

namespace cpstab {

namespace {

constexpr const char* kFileLayout =
    "it needs 12 values: LL; T N; A B S M L YFO D CG DMAX";

constexpr const char* kDataFileHint =
    "write the rocket's 12 values there: LL on line 1; T N on line 2; A B S "
    "M L YFO D CG DMAX on line 3";

// Paths are shown whole up to this many bytes.
constexpr std::size_t kMaxPathShown = 400;

std::string reason(int error_number) {
  return error_number != 0 ? std::strerror(error_number) : "unknown error";
}

// "cannot open dadoscp.txt: No such file or directory"
std::string cannot(const char* action, const std::string& what,
                   int error_number) {
  return std::string("cannot ") + action + " " + what + ": " +
         reason(error_number);
}

// "dadoscp.txt:3: "
std::string location(const Error& error) {
  return std::string(error.file) + ":" +
         std::string(whole_text(error.line).view()) + ": ";
}

bool is_whole_field(int field) {
  return field >= 0 && kFields[static_cast<std::size_t>(field)].whole;
}

// The read that takes the field; every field has one.
const Read& read_of(int field) {
  const auto index = static_cast<std::size_t>(field);
  for (const Read& read : kReads)
    if (index >= read.first && index < read.first + read.count) return read;
  assert(false && "every field belongs to a read");
  return kReads[0];
}

// "A B S M L YFO D CG DMAX": the fields of the read that needs the field.
std::string fields_of_read(int field) {
  const Read& read = read_of(field);
  std::string names;
  for (std::size_t i = read.first; i < read.first + read.count; ++i)
    names += std::string(i == read.first ? "" : " ") + kFields[i].name;
  return names;
}

// "A", "A and B", "A, B and C".
template <typename Name>
std::string listed(std::size_t first, std::size_t last, Name name) {
  std::string list;
  for (std::size_t i = first; i < last; ++i) {
    if (i > first) list += i + 1 == last ? " and " : ", ";
    list += name(i);
  }
  return list;
}

// One value read before a file ended, as add_values_read keeps it in the
// error's found: "2 8\n" for 8 from line 2.
struct ValueRead {
  std::string line;
  std::string value;
};

std::vector<ValueRead> values_read(const std::string& found) {
  std::vector<ValueRead> values;
  std::size_t start = 0;
  while (start < found.size()) {
    const std::size_t blank = found.find(' ', start);
    if (blank == std::string::npos) break;
    std::size_t end = found.find('\n', blank);
    if (end == std::string::npos) end = found.size();
    values.push_back({found.substr(start, blank - start),
                      found.substr(blank + 1, end - blank - 1)});
    start = end + 1;
  }
  return values;
}

// "LL = 10 (line 1), T = 8 and N = 4 (line 2)": the values read before the
// file ended, a group for each line they came from, so that a value taken
// from the wrong line shows.
std::string values_read_text(const std::vector<ValueRead>& values) {
  std::string text;
  std::size_t first = 0;
  while (first < values.size()) {
    std::size_t last = first;
    while (last < values.size() && values[last].line == values[first].line)
      ++last;
    text +=
        std::string(first > 0 ? ", " : "") +
        listed(first, last,
               [&](std::size_t i) {
                 return std::string(kFields[i].name) + " = " + values[i].value;
               }) +
        " (line " + values[first].line + ")";
    first = last;
  }
  return text;
}

// A file that ends early: the values read, those missing, and what a gap
// among the values of a read did to the rest of it.
std::string file_ends_text(const Error& error) {
  const auto missing = static_cast<std::size_t>(error.field);
  if (missing == 0) return "; ";
  const std::string names = listed(missing, kFieldCount, [](std::size_t i) {
    return std::string(kFields[i].name);
  });
  const bool read_begun = missing > read_of(error.field).first;
  return ": the values read were " +
         values_read_text(values_read(error.found)) + "; " + names +
         (missing + 1 == kFieldCount ? " is" : " are") + " missing; " +
         (read_begun ? "if a missing value belongs earlier, each value after "
                       "the gap was taken for the field before its own, so "
                       "add it in its place; "
                     : "");
}

std::string cleanup_text(const Error& error) {
  const std::string name = error.file;
  switch (error.cleanup) {
    case Cleanup::removed:
      return "the incomplete " + name + " was removed";
    case Cleanup::not_removed:
      return "the incomplete " + name + " could not be removed";
    case Cleanup::link_target_emptied:
    case Cleanup::link_target_not_emptied:
      return name +
             " is a symbolic link, which was kept; the file it points to " +
             (error.cleanup == Cleanup::link_target_emptied
                  ? "was emptied"
                  : "could not be emptied");
    case Cleanup::link_to_other:
      return name +
             " is a symbolic link to something other than a regular file; "
             "both were left as they are";
    case Cleanup::not_regular:
    case Cleanup::none:
      break;
  }
  return name + " is not a regular file and was left as it is";
}

// What a value text of the field must be, after the field's label.
const char* value_rule(Problem problem) {
  switch (problem) {
    case Problem::not_whole:
      return " must be a whole number";
    case Problem::whole_out_of_range:
      return " must be a whole number from -2147483648 to 2147483647";
    case Problem::not_real:
      return " must be a number";
    default:
      return " must be a number no larger in magnitude than "
             "1.7976931348623157e308";
  }
}

// Text saved as UTF-16 without a byte-order mark reads as characters with
// a NUL byte before or after each; NUL bytes alone, or side by side, are no
// text at all.
std::string encoding_hint(const std::string& found) {
  bool nul_at[2] = {false, false};
  bool other = false;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (found[i] == '\0')
      nul_at[i % 2] = true;
    else
      other = true;
  }
  if (!nul_at[0] && !nul_at[1]) return {};
  if (other && nul_at[0] != nul_at[1])
    return "; NUL bytes between the characters look like UTF-16 text without "
           "a byte-order mark: save the file as UTF-8, or as UTF-16 with a "
           "byte-order mark";
  return "; text holds no NUL bytes, so this looks like a binary file rather "
         "than a text file of values: write the values as plain text";
}

// ", whose name lacks the extension .txt: rename it to dadoscp.txt": how
// the name found comes close to the file's, and what to do about it.
std::string near_name_text(const std::string& file, const NearName& near) {
  if (near.likeness == NameLikeness::none) return {};
  const std::size_t dot = file.rfind('.');
  const std::string stem = file.substr(0, dot);
  const std::string extension =
      dot == std::string::npos ? std::string() : file.substr(dot);
  const std::string rename = ": rename it to " + file;
  std::string text = ", which holds " + quoted_text(near.name, kMaxPathShown);
  switch (near.likeness) {
    case NameLikeness::other_case:
      return text + ", whose name differs from it in upper and lower case" +
             rename;
    case NameLikeness::extension_twice:
      return text + ", whose name ends in " + extension +
             " twice, as Windows makes it where it hides extensions" + rename +
             " (in Explorer, which shows it as " + file + ", to " + stem + ")";
    case NameLikeness::no_extension:
      return text + ", whose name lacks the extension " + extension + rename;
    case NameLikeness::numbered_copy:
      return text +
             ", a numbered copy such as a browser makes of a second "
             "download" +
             rename;
    case NameLikeness::letters_swapped:
      return text + ", whose name has two neighbouring letters swapped" +
             rename;
    case NameLikeness::none:
      break;
  }
  return {};
}

std::string describe_value(const Error& error) {
  const std::string at = location(error) + field_label(error.field);
  switch (error.problem) {
    case Problem::no_value:
      return at +
             " has no value: an empty entry stands in its place (two commas "
             "in a row, a comma first, or a repeat count such as 3* with "
             "nothing after it)";
    case Problem::slash:
      return location(error) + "a slash ends the values before " +
             field_label(error.field) +
             " is given; the values expected here are " +
             fields_of_read(error.field);
    case Problem::too_long:
      return at + " must be " +
             (is_whole_field(error.field) ? "a whole number" : "a number") +
             ", found a text longer than " +
             std::string(whole_text(kMaxValueLength).view()) +
             " characters: " + quoted_text(error.found) +
             encoding_hint(error.found);
    case Problem::bad_repeat_count:
      return at +
             " has a bad repeat count: in r*value, r must be a whole number "
             "from 1 up, found " +
             quoted_text(error.found) + encoding_hint(error.found);
    case Problem::bad_shape_code:
      return at + " must be 1 (conical), 2 (ogive) or 3 (parabolic), found " +
             error.found;
    default:
      return at + value_rule(error.problem) + ", found " +
             quoted_text(error.found) + encoding_hint(error.found);
  }
}

}  // namespace

void add_near_name(Error& error, const NearName& near) {
  if (near.likeness == NameLikeness::none) return;
  error.near_name = near.likeness;
  error.found += '\0';
  error.found += near.name;
}

void add_values_read(Error& error, const RocketData& values,
                     const long* lines) {
  for (int i = 0; i < error.field; ++i) {
    const Field& f = kFields[i];
    error.found += std::string(whole_text(lines[i]).view()) + " ";
    error.found += f.real ? shortest_text(values.*f.real).view()
                          : whole_text(values.*f.whole).view();
    error.found += '\n';
  }
}

std::string path_text(std::string_view path) {
  return printable_text(path, kMaxPathShown);
}

std::string field_label(int field) {
  const Field& f = kFields[static_cast<std::size_t>(field)];
  return std::string(f.name) + " (" + f.meaning + ")";
}

std::string describe(const Error& error) {
  const std::string file = error.file;
  switch (error.problem) {
    case Problem::none:
      return {};
    case Problem::working_directory_gone:
      return "cannot open " + file + ": the working directory no longer exists";
    case Problem::dangling_link:
      return file + " is a link to " + quoted_text(error.found, kMaxPathShown) +
             ", which does not exist";
    case Problem::missing_file: {
      const std::size_t nul = error.found.find('\0');
      const std::string directory = error.found.substr(0, nul);
      const std::string where =
          "cannot find " + file + " in the working directory" +
          (directory.empty() ? std::string() : " " + path_text(directory));
      if (nul != std::string::npos)
        return where + near_name_text(file, {error.near_name,
                                             error.found.substr(nul + 1)});
      return where + (file == kDataFileName ? std::string("; ") + kDataFileHint
                                            : std::string());
    }
    case Problem::cannot_open:
      return cannot("open", file, error.system_error);
    case Problem::cannot_read:
      return cannot("read", file, error.system_error);
    case Problem::cannot_close:
      return cannot("close", file, error.system_error);
    case Problem::utf16_cut:
      return file +
             ": the file is UTF-16 text (it starts with a byte-order mark) "
             "but ends in the middle of a character: it holds an odd number "
             "of bytes";
    case Problem::file_empty:
      return file + ": the file is empty; " + kFileLayout;
    case Problem::file_ends:
      return file + ": the file ends after line " +
             std::string(whole_text(error.line).view()) + ", before " +
             field_label(error.field) + file_ends_text(error) + kFileLayout;
    case Problem::cannot_write_report:
      return cannot("write", "the report to standard output",
                    error.system_error);
    case Problem::cannot_create:
      return cannot("create", file, error.system_error);
    case Problem::cannot_write:
      return cannot("write", file, error.system_error) + "; " +
             cleanup_text(error);
    default:
      return describe_value(error);
  }
}

}  // namespace cpstab
