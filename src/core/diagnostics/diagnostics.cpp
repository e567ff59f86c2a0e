#include "diagnostics/diagnostics.h"

#include <cassert>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <vector>

#include "basics/numbers.h"
#include "basics/safe_text.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab {

namespace {

bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

bool is_letter_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Paths are shown whole up to this many bytes.
constexpr std::size_t kMaxPathShown = 400;

// The largest magnitude of a real, as a diagnostic writes it.
constexpr const char* kLargestReal = "1.7976931348623157e308";

// "A B S M L YFO D CG DMAX": the fields of a group.
std::string fields_of_group(const FieldGroup& group) {
  std::string names;
  for (std::size_t i = group.first; i < group.first + group.count; ++i)
    names += std::string(i == group.first ? "" : " ") + kFields[i].name;
  return names;
}

std::string field_count_text() {
  return std::string(whole_text(static_cast<long long>(kFieldCount)).view());
}

// "it needs 12 values: LL; T N; A B S M L YFO D CG DMAX".
std::string file_layout(const Language& language) {
  std::string layout;
  for (const FieldGroup& group : kFieldGroups)
    layout += (layout.empty() ? "" : "; ") + fields_of_group(group);
  return fill(language, N_("it needs {count} values: {layout}"),
              {{"count", field_count_text()}, {"layout", layout}});
}

// "LL on line 1; T N on line 2; A B S M L YFO D CG DMAX on line 3": the
// groups of a new data file, a line each.
std::string lines_of_new_file(const Language& language) {
  std::string lines;
  long line = 0;
  for (const FieldGroup& group : kFieldGroups)
    lines += (lines.empty() ? "" : "; ") +
             fill(language,
                  // TRANSLATORS: the fields that a line of a new data file
                  // holds, as "T N on line 2".
                  N_("{fields} on line {line}"),
                  {{"fields", fields_of_group(group)},
                   {"line", whole_text(++line).view()}});
  return lines;
}

// What each error number that a run may meet means, in the GNU C
// library's words, so that a diagnostic reads the same on every platform:
// the C libraries of WASI and Windows word many of them otherwise ("Symbolic
// link loop"). Those that a run meets most are marked for the catalogs,
// which give them in their languages; a number missing here is shown as the
// system words it.
struct SystemReason {
  int number;
  const char* words;
  bool translated;
};

constexpr SystemReason kSystemReasons[] = {
    {ENOENT, N_("No such file or directory"), true},
    {EACCES, N_("Permission denied"), true},
    {EISDIR, N_("Is a directory"), true},
    {ENOTDIR, N_("Not a directory"), true},
    {ENOSPC, N_("No space left on device"), true},
    {EFBIG, N_("File too large"), true},
    {EROFS, N_("Read-only file system"), true},
#ifdef EDQUOT
    {EDQUOT, N_("Disk quota exceeded"), true},
#endif
    {EIO, N_("Input/output error"), true},
    {ELOOP, N_("Too many levels of symbolic links"), true},
    {EPERM, "Operation not permitted", false},
    {EINTR, "Interrupted system call", false},
    {ENXIO, "No such device or address", false},
    {EBADF, "Bad file descriptor", false},
    {EAGAIN, "Resource temporarily unavailable", false},
    {ENOMEM, "Cannot allocate memory", false},
    {EBUSY, "Device or resource busy", false},
    {EEXIST, "File exists", false},
    {EXDEV, "Invalid cross-device link", false},
    {ENODEV, "No such device", false},
    {EINVAL, "Invalid argument", false},
    {ENFILE, "Too many open files in system", false},
    {EMFILE, "Too many open files", false},
    {ETXTBSY, "Text file busy", false},
    {ESPIPE, "Illegal seek", false},
    {EMLINK, "Too many links", false},
    {EPIPE, "Broken pipe", false},
    {ENAMETOOLONG, "File name too long", false},
    {ENOSYS, "Function not implemented", false},
    {ENOTEMPTY, "Directory not empty", false},
    {EOVERFLOW, "Value too large for defined data type", false},
    {ENOTSUP, "Operation not supported", false},
    {ETIMEDOUT, "Connection timed out", false},
#ifdef ESTALE
    {ESTALE, "Stale file handle", false},
#endif
#ifdef ENOTCAPABLE
    // WASI's own: a path that its sandbox does not reach.
    {ENOTCAPABLE, "Capabilities insufficient", false},
#endif
};

std::string reason(int error_number, const Language& language) {
  if (error_number == 0) return fill(language, N_("unknown error"));
  for (const SystemReason& known : kSystemReasons)
    if (known.number == error_number)
      return known.translated ? template_in(language, known.words)
                              : known.words;
  return std::strerror(error_number);
}

std::string location(const Error& error) {
  return file_line_text(error.file, error.line);
}

// The group that takes the field; every field has one.
const FieldGroup& group_of(int field) {
  const std::size_t k = group_index(field);
  assert(k < std::size(kFieldGroups) && "every field belongs to a group");
  return kFieldGroups[k < std::size(kFieldGroups) ? k : 0];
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
std::string values_read_text(const std::vector<ValueRead>& values,
                             const Language& language) {
  std::string text;
  std::size_t first = 0;
  while (first < values.size()) {
    std::size_t last = first;
    std::vector<std::string> group;
    while (last < values.size() && values[last].line == values[first].line) {
      group.push_back(std::string(kFields[last].name) + " = " +
                      number_in(language, values[last].value));
      ++last;
    }
    text += std::string(first > 0 ? ", " : "") +
            fill(language,
                 // TRANSLATORS: values read from one line of the data file,
                 // as "LL = 10" or "T = 2 and N = 3".
                 N_("{values} (line {line})"),
                 {{"values", list_text(language, group)},
                  {"line", values[first].line}});
    first = last;
  }
  return text;
}

// Lines that end in CR alone read as one line, whose first values are
// taken and the rest passed over.
std::string line_ends_hint(const Error& error, const Language& language) {
  if (!error.lone_cr) return {};
  return "; " + fill(language,
                     N_("the lines of the file end in CR alone, as old Mac OS "
                        "wrote them, so the file reads as one line: save it "
                        "with LF or CR LF line ends"));
}

// A file that ends early: the values read, those missing, and what a gap
// among the values of a read did to the rest of it.
std::string file_ends_text(const Error& error, const Language& language) {
  const std::string line(whole_text(error.line).view());
  const std::string field = field_label(error.field, language);
  const auto missing = static_cast<std::size_t>(error.field);
  if (missing == 0)
    return fill(language,
                N_("{file}: the file ends after line {line}, before {field}"),
                {{"file", error.file}, {"line", line}, {"field", field}}) +
           line_ends_hint(error, language) + "; " + file_layout(language);
  std::vector<std::string> names;
  for (std::size_t i = missing; i < kFieldCount; ++i)
    names.push_back(kFields[i].name);
  std::string text =
      fill(language,
           N_("{file}: the file ends after line {line}, before {field}: the "
              "values read were {values}"),
           {{"file", error.file},
            {"line", line},
            {"field", field},
            {"values", values_read_text(values_read(error.found), language)}}) +
      "; " +
      fill(language,
           // TRANSLATORS: {fields} is one field's name, or a list of them.
           NP_("{fields} is missing", "{fields} are missing"),
           whole_text(static_cast<long long>(names.size())).view(),
           {{"fields", list_text(language, names)}});
  if (missing > group_of(error.field).first)
    text += "; " + fill(language,
                        N_("if a missing value belongs earlier, each value "
                           "after the gap was taken for the field before its "
                           "own, so add it in its place"));
  return text + line_ends_hint(error, language) + "; " + file_layout(language);
}

// A file of one line that holds every value: only LL is read there.
std::string line_one_text(const Error& error, const Language& language) {
  const std::size_t nul = error.found.find('\0');
  return fill(language,
              // TRANSLATORS: {rest} is the first text of line 1 after LL's
              // value, in quotes; {lines} is "LL on line 1; T N on line 2;
              // ...".
              N_("{file}: the file ends after line 1, before {field}, and "
                 "line 1 holds more than LL = {LL}: only LL is read from line "
                 "1, and the rest of that line, from {rest} on, is skipped; "
                 "write the values on three lines: {lines}"),
              {{"file", error.file},
               {"field", field_label(error.field, language)},
               {"LL", number_in(language, error.found.substr(0, nul))},
               {"rest", quoted_text(error.found.substr(nul + 1))},
               {"lines", lines_of_new_file(language)}});
}

std::string cleanup_text(const Error& error, const Language& language) {
  const char* text = N_("{file} is not a regular file and was left as it is");
  switch (error.cleanup) {
    case Cleanup::removed:
      text = N_("the incomplete {file} was removed");
      break;
    case Cleanup::not_removed:
      text = N_("the incomplete {file} could not be removed");
      break;
    case Cleanup::link_target_emptied:
      text =
          N_("{file} is a symbolic link, which was kept; the file it points to "
             "was emptied");
      break;
    case Cleanup::link_target_not_emptied:
      text =
          N_("{file} is a symbolic link, which was kept; the file it points to "
             "could not be emptied");
      break;
    case Cleanup::link_to_other:
      text = N_(
          "{file} is a symbolic link to something other than a regular file; "
          "both were left as they are");
      break;
    case Cleanup::not_regular:
    case Cleanup::none:
      break;
  }
  return fill(language, text, {{"file", error.file}});
}

// What a value text of the field must be, with what was found.
const char* value_rule(Problem problem) {
  switch (problem) {
    case Problem::not_whole:
      return N_("{field} must be a whole number, found {found}");
    case Problem::whole_out_of_range:
      return N_(
          "{field} must be a whole number from -2147483648 to 2147483647, "
          "found {found}");
    case Problem::not_real:
      return N_("{field} must be a number, found {found}");
    default:
      return N_(
          "{field} must be a number no larger in magnitude than {largest}, "
          "found {found}");
  }
}

// Text saved as UTF-16 without a byte-order mark reads as characters with
// a NUL byte before or after each; NUL bytes alone, or side by side, are no
// text at all.
std::string encoding_hint(const std::string& found, const Language& language) {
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
    return "; " + fill(language,
                       N_("NUL bytes between the characters look like UTF-16 "
                          "text without a byte-order mark: save the file as "
                          "UTF-8, or as UTF-16 with a byte-order mark"));
  return "; " + fill(language,
                     N_("text holds no NUL bytes, so this looks like a binary "
                        "file rather than a text file of values: write the "
                        "values as plain text"));
}

// "cannot find dadoscp.txt in the working directory /home/me/rockets, which
// holds "dadoscp", whose name lacks the extension .txt: rename it to
// dadoscp.txt": how the name found comes close to the file's, and what to
// do about it.
std::string near_name_text(const std::string& where, const std::string& file,
                           const NearName& near, FileManager manager,
                           const Language& language) {
  const std::size_t dot = file.rfind('.');
  const std::string stem = file.substr(0, dot);
  const std::string extension =
      dot == std::string::npos ? std::string() : file.substr(dot);
  const char* text = nullptr;
  switch (near.likeness) {
    case NameLikeness::other_case:
      // TRANSLATORS: {where} is "cannot find {file} in the working
      // directory ...", {name} a name found there, in quotes.
      text =
          N_("{where}, which holds {name}, whose name differs from it in upper "
             "and lower case: rename it to {file}");
      break;
    case NameLikeness::extension_twice:
      if (manager != FileManager::explorer)
        return fill(
            language,
            manager == FileManager::finder
                ? N_("{where}, which holds {name}, whose name ends in "
                     "{extension} twice, as a program that adds the extension "
                     "to a name that has it makes it: rename it to {file} (in "
                     "the Finder, with Show all filename extensions on in its "
                     "settings)")
                : N_("{where}, which holds {name}, whose name ends in "
                     "{extension} twice, as a program that adds the extension "
                     "to a name that has it makes it: rename it to {file}, in "
                     "your file manager or with mv"),
            {{"where", where},
             {"name", quoted_text(near.name, kMaxPathShown)},
             {"extension", extension},
             {"file", file}});
      return fill(language,
                  N_("{where}, which holds {name}, whose name ends in "
                     "{extension} twice, as Windows makes it where it hides "
                     "extensions: rename it to {file} (in Explorer, which "
                     "shows it as {file}, to {stem})"),
                  {{"where", where},
                   {"name", quoted_text(near.name, kMaxPathShown)},
                   {"extension", extension},
                   {"file", file},
                   {"stem", stem}});
    case NameLikeness::no_extension:
      return fill(language,
                  N_("{where}, which holds {name}, whose name lacks the "
                     "extension {extension}: rename it to {file}"),
                  {{"where", where},
                   {"name", quoted_text(near.name, kMaxPathShown)},
                   {"extension", extension},
                   {"file", file}});
    case NameLikeness::numbered_copy:
      text =
          N_("{where}, which holds {name}, a numbered copy such as a browser "
             "makes of a second download: rename it to {file}");
      break;
    case NameLikeness::letters_swapped:
      text =
          N_("{where}, which holds {name}, whose name has two neighbouring "
             "letters swapped: rename it to {file}");
      break;
    case NameLikeness::none:
      break;
  }
  if (!text) return where;
  return fill(language, text,
              {{"where", where},
               {"name", quoted_text(near.name, kMaxPathShown)},
               {"file", file}});
}

std::string missing_file_text(const Error& error, const Language& language) {
  const std::string file = error.file;
  const std::size_t nul = error.found.find('\0');
  const std::string directory = error.found.substr(0, nul);
  const std::string where =
      directory.empty()
          ? fill(language,
                 // TRANSLATORS: a diagnostic that may go on with a name
                 // found there: "{where}, which holds {name}, ...".
                 N_("cannot find {file} in the working directory"),
                 {{"file", file}})
          : fill(language,
                 N_("cannot find {file} in the working directory {directory}"),
                 {{"file", file}, {"directory", path_text(directory)}});
  if (nul != std::string::npos)
    return near_name_text(where, file,
                          {error.near_name, error.found.substr(nul + 1)},
                          error.file_manager, language);
  if (file != kDataFileName) return where;
  return where + "; " +
         fill(language, N_("write the rocket's {count} values there: {lines}"),
              {{"count", field_count_text()},
               {"lines", lines_of_new_file(language)}});
}

// What a value text of the field must be, and what was found, for the
// problems of one value text.
std::string value_text_sentence(const Error& error, const std::string& field,
                                const Language& language) {
  const std::string found = quoted_text(error.found);
  switch (error.problem) {
    case Problem::too_long:
      return fill(language,
                  is_whole_field(error.field)
                      ? N_("{field} must be a whole number, found a text "
                           "longer than {length} characters: {found}")
                      : N_("{field} must be a number, found a text longer "
                           "than {length} characters: {found}"),
                  {{"field", field},
                   {"length", whole_text(kMaxValueLength).view()},
                   {"found", found}});
    case Problem::bad_shape_code:
      return fill(language,
                  // TRANSLATORS: {codes} is "1 (conical), 2 (ogive) or 3
                  // (parabolic)".
                  N_("{field} must be {codes}, found {found}"),
                  {{"field", field},
                   {"codes", shape_codes_text(language)},
                   {"found", error.found}});
    case Problem::real_out_of_range:
      return fill(language, value_rule(error.problem),
                  {{"field", field},
                   {"largest", number_in(language, kLargestReal)},
                   {"found", found}});
    default:
      return fill(language, value_rule(error.problem),
                  {{"field", field}, {"found", found}});
  }
}

// "100" of "100mm": the number that a text starts with when letters alone
// follow it, as a unit written after the number; empty for another text.
std::string number_before_unit(const std::string& found) {
  // A number and a unit are short; a longer text is something else.
  constexpr std::size_t kLongestNumberAndUnit = 24;
  if (found.size() > kLongestNumberAndUnit) return {};
  const std::size_t from = found[0] == '+' ? 1 : 0;
  std::size_t i = found[0] == '-' || found[0] == '+' ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; i < found.size(); ++i) {
    if (found[i] == '.' && !point)
      point = true;
    else if (is_digit_char(found[i]))
      digits = true;
    else
      break;
  }
  // A lone exponent letter, as in "4e", is a number cut short.
  const bool exponent =
      found.size() == i + 1 && std::strchr("eEdD", found[i]) != nullptr;
  if (!digits || i == found.size() || exponent) return {};
  for (std::size_t j = i; j < found.size(); ++j)
    if (!is_letter_char(found[j])) return {};
  return found.substr(from, i - from);
}

// A unit glued to a number: the file takes plain numbers.
std::string unit_hint(const Error& error, const Language& language) {
  if (error.problem != Problem::not_real || error.found.empty()) return {};
  const std::string number = number_before_unit(error.found);
  if (number.empty()) return {};
  return "; " + fill(language,
                     N_("the file takes plain numbers, all lengths in one "
                        "unit that it does not name: write {number}"),
                     {{"number", number}});
}

std::string describe_value(const Error& error, const Language& language) {
  const std::string field = field_label(error.field, language);
  const std::string found = quoted_text(error.found);
  switch (error.problem) {
    case Problem::no_value:
      return location(error) +
             fill(language,
                  N_("{field} has no value: an empty entry stands in its "
                     "place (two commas in a row, a comma first, or a repeat "
                     "count such as 3* with nothing after it)"),
                  {{"field", field}});
    case Problem::slash:
      return location(error) +
             fill(language,
                  N_("a slash ends the values before {field} is given; the "
                     "values expected here are {fields}"),
                  {{"field", field},
                   {"fields", fields_of_group(group_of(error.field))}});
    case Problem::bad_repeat_count:
      return location(error) +
             fill(language,
                  N_("{field} has a bad repeat count: in r*value, r must be a "
                     "whole number from 1 up, found {found}"),
                  {{"field", field}, {"found", found}}) +
             encoding_hint(error.found, language);
    case Problem::bad_shape_code:
      return location(error) + value_text_sentence(error, field, language);
    default:
      return location(error) + value_text_sentence(error, field, language) +
             encoding_hint(error.found, language) + unit_hint(error, language);
  }
}

// A working directory that takes no new file, such as the examples of an
// installed package: the remedy is a folder of one's own.
std::string folder_refused_text(const Error& error, const Language& language) {
  if (error.found.empty()) return {};
  return "; " + fill(language,
                     N_("the working directory {directory} takes no new "
                        "files: copy the data file, or the examples, to a "
                        "folder of your own and run the program there"),
                     {{"directory", path_text(error.found)}});
}

// "cannot open dadoscp.txt: Is a directory".
std::string cannot(const char* message, const std::string& file,
                   const Error& error, const Language& language) {
  return fill(
      language, message,
      {{"file", file}, {"reason", reason(error.system_error, language)}});
}

}  // namespace

std::string system_error_text(int error_number, const Language& language) {
  return reason(error_number, language);
}

Problem problem_of(ValueError error) {
  switch (error) {
    case ValueError::not_whole:
      return Problem::not_whole;
    case ValueError::whole_out_of_range:
      return Problem::whole_out_of_range;
    case ValueError::not_real:
      return Problem::not_real;
    case ValueError::real_out_of_range:
      return Problem::real_out_of_range;
    case ValueError::none:
      break;
  }
  return Problem::none;
}

void add_near_name(Error& error, const NearName& near) {
  if (near.likeness == NameLikeness::none) return;
  error.near_name = near.likeness;
  error.found += '\0';
  error.found += near.name;
}

void add_refused_link(Error& error, std::string_view link,
                      unsigned long long owner) {
  error.found = link;
  error.found += '\0';
  error.found += whole_text(static_cast<long long>(owner)).view();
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

std::string file_line_text(const char* file, long line) {
  return std::string(file) + ":" + std::string(whole_text(line).view()) + ": ";
}

std::string shape_codes_text(const Language& language) {
  std::vector<std::string> codes;
  for (const NoseShape& shape : kNoseShapes)
    codes.push_back(std::string(whole_text(shape.code).view()) + " (" +
                    template_in(language, shape.name) + ")");
  return alternatives_text(language, codes);
}

std::string field_label(int field, const Language& language) {
  const Field& f = kFields[static_cast<std::size_t>(field)];
  return fill(
      language,
      // TRANSLATORS: a field of the data file, by its name, which stays as
      // it is, and its meaning: "LL (nose cone length)".
      N_("{name} ({meaning})"),
      {{"name", f.name}, {"meaning", template_in(language, f.meaning)}});
}

std::string ignored_arguments_text(const char* program,
                                   const std::vector<std::string>& arguments,
                                   const Language& language) {
  std::vector<std::string> quoted;
  for (const std::string& argument : arguments)
    quoted.push_back(quoted_text(argument, kMaxPathShown));
  return fill(language,
              // TRANSLATORS: {arguments} is one or more texts in quotes,
              // such as "../mine/dadoscp.txt".
              NP_("{program} takes no arguments and reads {file} in the "
                  "working directory, so {arguments} was ignored; run "
                  "{program} in the folder that holds the data file",
                  "{program} takes no arguments and reads {file} in the "
                  "working directory, so {arguments} were ignored; run "
                  "{program} in the folder that holds the data file"),
              whole_text(static_cast<long long>(arguments.size())).view(),
              {{"program", program},
               {"file", kDataFileName},
               {"arguments", list_text(language, quoted)}});
}

std::string describe(const Error& error, const Language& language) {
  const std::string file = error.file;
  switch (error.problem) {
    case Problem::none:
      return {};
    case Problem::working_directory_gone:
      return fill(
          language,
          N_("cannot open {file}: the working directory no longer exists"),
          {{"file", file}});
    case Problem::dangling_link:
      return fill(language,
                  N_("{file} is a link to {target}, which does not exist"),
                  {{"file", file},
                   {"target", quoted_text(error.found, kMaxPathShown)}});
    case Problem::missing_file:
      return missing_file_text(error, language);
    case Problem::cannot_open:
      return cannot(N_("cannot open {file}: {reason}"), file, error, language);
    case Problem::cannot_read:
      return cannot(N_("cannot read {file}: {reason}"), file, error, language);
    case Problem::cannot_close:
      return cannot(N_("cannot close {file}: {reason}"), file, error, language);
    case Problem::utf16_cut:
      return fill(language,
                  N_("{file}: the file is UTF-16 text (it starts with a "
                     "byte-order mark) but ends in the middle of a character: "
                     "it holds an odd number of bytes"),
                  {{"file", file}});
    case Problem::file_empty:
      return fill(language, N_("{file}: the file is empty"), {{"file", file}}) +
             "; " + file_layout(language);
    case Problem::file_ends:
      return file_ends_text(error, language);
    case Problem::line_one_holds_more:
      return line_one_text(error, language);
    case Problem::cannot_write_report:
      return fill(language,
                  N_("cannot write the report to standard output: {reason}"),
                  {{"reason", reason(error.system_error, language)}});
    case Problem::cannot_create:
      return cannot(N_("cannot create {file}: {reason}"), file, error,
                    language) +
             folder_refused_text(error, language);
    case Problem::cannot_write:
      return cannot(N_("cannot write {file}: {reason}"), file, error,
                    language) +
             "; " + cleanup_text(error, language);
    case Problem::link_refused: {
      const std::size_t nul = error.found.find('\0');
      return fill(
          language,
          N_("cannot use {file}: the symbolic link {link} belongs to user "
             "{owner} and lies in a sticky folder that anyone may write but "
             "that user does not own, where a link may have been planted to "
             "lead to another user's file; it is not followed, as the "
             "system's own protection of such links has it"),
          {{"file", file},
           {"link", path_text(error.found.substr(0, nul))},
           {"owner", error.found.substr(nul + 1)}});
    }
    default:
      return describe_value(error, language);
  }
}

std::string describe_found(const Error& error, const Language& language) {
  return value_text_sentence(error, kFields[error.field].name, language);
}

}  // namespace cpstab
