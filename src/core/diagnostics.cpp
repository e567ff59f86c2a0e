/*
 * Turns an Error into one English message for the user. describe words the problems of files and
 * output itself and passes the rest to describe_value, which puts the file, the line and the
 * field's label in front. describe_found words a bad value without place or label. Field names and
 * the grouping of values into reads come from kFields and kReads, so those parts of a message
 * follow the tables.
 */
#include "diagnostics.h"

#include <cassert>
#include <cstring>

#include "number_text.h"
#include "rocket_data.h"
#include "safe_text.h"

namespace cpstab {

namespace {

// This text and the hint below spell out the file's layout by hand, so a change to kFields or
// kReads has to be repeated in both.
constexpr const char* kFileLayout =
    "it needs 12 values: LL; T N; A B S M L YFO D CG DMAX";

constexpr const char* kDataFileHint =
    "write the rocket's 12 values there: LL on line 1; T N on line 2; A B S "
    "M L YFO D CG DMAX on line 3";

// Paths are shown whole up to this many bytes.
constexpr std::size_t kMaxPathShown = 400;

// An error number of 0 means that the system gave no reason. The text is copied into a string at
// once, because a later call of strerror may overwrite its buffer.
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

// The sign is tested before the table is indexed, so a negative field counts as not whole instead
// of reading outside kFields.
bool is_whole_field(int field) {
  return field >= 0 && kFields[static_cast<std::size_t>(field)].whole;
}

// The read that takes the field; every field has one.
const Read& read_of(int field) {
  const auto index = static_cast<std::size_t>(field);
  // Each read covers a half-open range of field indices: one that starts at 3 and takes 9 values
  // owns 3 to 11.
  for (const Read& read : kReads)
    if (index >= read.first && index < read.first + read.count) return read;
  // With NDEBUG the assert is gone, and the return below only gives the function a reference to
  // hand back.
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

// A read that ends early: how many of its values were found, and what a
// gap among them did to the rest.
std::string values_found(int field) {
  const Read& read = read_of(field);
  // The error names the first field left without a value, so its distance from the start of its
  // read is the number of values found: if S is missing from A B S M L YFO D CG DMAX, that is 2 of
  // the 9. read_of picks a read that starts at or before the field, so the subtraction does not
  // wrap.
  const std::size_t found = static_cast<std::size_t>(field) - read.first;
  // When the read found nothing there is no gap to explain, and the message goes straight on to
  // the file's layout.
  if (found == 0) return {};
  return ": " + std::string(whole_text(found).view()) + " of the " +
         std::string(whole_text(read.count).view()) + " values " +
         fields_of_read(field) +
         " were found; if the missing one belongs earlier, each value after "
         "the gap was taken for the field before its own, so add it in its "
         "place";
}

std::string cleanup_text(const Error& error) {
  const std::string name = error.file;
  switch (error.cleanup) {
    case Cleanup::removed:
      return "the incomplete " + name + " was removed";
    case Cleanup::not_removed:
      return "the incomplete " + name + " could not be removed";
    // For a symbolic link two things need saying, that the link was kept and what became of its
    // target; only the ending differs between these two outcomes.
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
  // Each rule starts with a blank because it follows a label directly. The limits named are those
  // of a 32-bit signed integer and of a finite double.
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
// NUL bytes between them.
std::string encoding_hint(const std::string& found) {
  // In UTF-16 each ASCII character takes two bytes, one of them zero: the digit 1 is the bytes 31
  // and 00 in hexadecimal, in either order. The search works because a std::string can hold NUL
  // bytes.
  if (found.find('\0') == std::string::npos) return {};
  return "; NUL bytes between the characters look like UTF-16 text without a "
         "byte-order mark: save the file as UTF-8, or as UTF-16 with a "
         "byte-order mark";
}

std::string describe_value(const Error& error) {
  // Most messages open with the place and the label, as in "dadoscp.txt:3: A (...)"; the slash
  // message takes only the place, since its label comes in mid-sentence.
  const std::string at = location(error) + field_label(error.field);
  switch (error.problem) {
    case Problem::no_value:
      return at +
             " has no value: an empty entry stands in its place (two commas "
             "in a row, a comma first, or a repeat count such as 3* with "
             "nothing after it)";
    case Problem::slash:
      // A slash ends the input early, so the message lists all the fields of the read and not just
      // the first one left out.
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
    // Takes the problems that value_rule words: not whole, not a number, or out of range.
    default:
      return at + value_rule(error.problem) + ", found " +
             quoted_text(error.found) + encoding_hint(error.found);
  }
}

}  // namespace

std::string path_text(std::string_view path) {
  return printable_text(path, kMaxPathShown);
}

// The field must be a valid index; unlike is_whole_field, this does not test for a negative one.
std::string field_label(int field) {
  const Field& f = kFields[static_cast<std::size_t>(field)];
  return std::string(f.name) + " (" + f.meaning + ")";
}

// Gives an empty text for no problem. Any problem without a case of its own goes to
// describe_value, which needs a valid field and line, so a new problem that concerns a whole file
// must get a case here.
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
    case Problem::missing_file:
      // Both additions are optional: the path appears only if the error carries one, and the hint
      // about the 12 values only when the data file itself is missing.
      return "cannot find " + file + " in the working directory" +
             (error.found.empty() ? std::string()
                                  : " " + path_text(error.found)) +
             (file == kDataFileName ? std::string("; ") + kDataFileHint
                                    : std::string());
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
      // The line is the last one the file has, and the field is the first still without a value.
      // If that field opens its read, values_found adds nothing.
      return file + ": the file ends after line " +
             std::string(whole_text(error.line).view()) + ", before " +
             field_label(error.field) + values_found(error.field) + "; " +
             kFileLayout;
    case Problem::cannot_write_report:
      return cannot("write", "the report to standard output",
                    error.system_error);
    case Problem::cannot_create:
      return cannot("create", file, error.system_error);
    case Problem::cannot_write:
      // A failed write can leave part of a file behind, so this message also says what became of
      // it.
      return cannot("write", file, error.system_error) + "; " +
             cleanup_text(error);
    default:
      return describe_value(error);
  }
}

// The wording matches describe_value, less the place, the label and the encoding hint. It suits
// only problems with the text of a single value: a slash, an empty entry or a bad repeat count
// would be given the rule for a number out of range.
std::string describe_found(const Error& error) {
  switch (error.problem) {
    case Problem::too_long:
      return std::string(" must be ") +
             (is_whole_field(error.field) ? "a whole number" : "a number") +
             ", found a text longer than " +
             std::string(whole_text(kMaxValueLength).view()) +
             " characters: " + quoted_text(error.found);
    case Problem::bad_shape_code:
      return " must be 1 (conical), 2 (ogive) or 3 (parabolic), found " +
             error.found;
    default:
      // value_rule returns a C string, and two of those cannot be added, so the second part is
      // made a std::string.
      return value_rule(error.problem) + std::string(", found ") +
             quoted_text(error.found);
  }
}

}  // namespace cpstab
