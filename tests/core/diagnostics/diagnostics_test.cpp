// The words of every diagnostic, once: the tests of the reader and the edge
// compare the fields of an error, this table what a user reads.
#include <array>
#include <cerrno>
#include <string>

#include "test_support.h"

namespace cpstab::test {
namespace {

Error error_of(Problem problem, const char* file = kDataFileName, long line = 0,
               int field = kNoField, std::string found = {},
               int system_error = 0, Cleanup cleanup = Cleanup::none) {
  Error error;
  error.problem = problem;
  // The error holds this pointer and not a copy of the characters, so the name must live as long
  // as the table. The rows meet this by passing string literals or kDataFileName; the c_str() of a
  // temporary string would dangle by the time the test runs.
  error.file = file;
  error.line = line;
  // Fields count from 0 in the order in which the data file gives them: LL is 0, T 1, N 2, A 3,
  // and so on to DMAX at 11. Since 0 is a real field, an error that concerns no single value has
  // to carry kNoField.
  error.field = field;
  // What this text means depends on the problem: the entry as it stands in the file, the target of
  // a dangling link, or the working directory. It is a std::string and not a char pointer because
  // some rows hold NUL bytes, and these survive only where the row builds the string with an
  // explicit length.
  error.found = std::move(found);
  // An errno constant, whose message follows the colon in the words: ENOSPC gives "No space left
  // on device" and EISDIR gives "Is a directory".
  error.system_error = system_error;
  // Used by the cannot_write rows, where each value adds its own clause after the system's
  // message: Cleanup::removed, for example, adds "the incomplete resposta.txt was removed". With
  // Cleanup::none, as in the cannot_create rows, no such clause follows.
  error.cleanup = cleanup;
  return error;
}

// A file that ends before the field: the values of the worked example
// before it were read from its usual lines, or from those given.
Error file_ends_before(int field, long last_line,
                       std::array<long, kFieldCount> lines = {1, 2, 2, 3, 3, 3,
                                                              3, 3, 3, 3, 3, 3},
                       RocketData values = {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35,
                                            4}) {
  // The index of the missing field is also the number of values read before it. Field 2 (N) means
  // that LL and T were read, so the words list LL = 10 and T = 2 and name N and all that follows
  // as missing. Entries of the two arrays from that index on do not show in the words, which is
  // why a row may give shortened lists such as {1, 2, 2} and {10, 8, 4} for field 3.
  Error error = error_of(Problem::file_ends, kDataFileName, last_line, field);
  // This must come after the field is set: neither the values nor the lines tell where the reading
  // stopped, as both hold an entry for each of the 12 fields.
  add_values_read(error, values, lines.data());
  return error;
}

// The likeness is handed in and not worked out from the name, so a row tests the sentence for a
// likeness apart from the rules that detect it. Those rules have their own table in
// near_name_test.cpp. An empty directory drops the path from the sentence, as in the row for
// "dadoscp (1).txt".
Error missing_with_near_name(NameLikeness likeness, std::string name,
                             std::string directory = "/home/me/rockets") {
  // The directory travels as the found text. ENOENT leaves no trace in the words: a missing file
  // is told in a sentence of its own, without the system's message.
  Error error = error_of(Problem::missing_file, kDataFileName, 0, kNoField,
                         std::move(directory), ENOENT);
  add_near_name(error, {likeness, std::move(name)});
  return error;
}

// Changes how the advice on renaming is worded for a doubled extension. The row without this call
// expects the hint for Explorer, the finder row the one for the Finder's settings, and the other
// row "in your file manager or with mv".
Error seen_in(FileManager manager, Error error) {
  // The error arrives as a copy that already holds its near name, so setting the manager here is
  // the last step and leaves the rest of the error as it was built.
  error.file_manager = manager;
  return error;
}

struct WordingCase {
  Error error;
  // The whole sentence, not a part of it: a changed blank or comma in the wording fails the row
  // and must be changed here too.
  const char* words;
};

// Control bytes are expected as visible escapes, while UTF-8 such as "4\xc2\xb0" and the quotes in
// a directory pass through unchanged. Mind the literals when adding rows. An octal escape takes at
// most three digits, so "\0002" is a NUL followed by the digit 2. A hex escape has no such limit,
// so "\x7f" stands apart from "ELF", whose E would otherwise be read as one more hex digit. The
// too_long rows show that the wording follows the problem and not the length of the text: "3" is
// still called longer than 1000 characters.
const WordingCase kWordings[] = {
    {error_of(Problem::working_directory_gone),
     "cannot open dadoscp.txt: the working directory no longer exists"},
    {error_of(Problem::dangling_link, kDataFileName, 0, kNoField, "gone\x1b"),
     "dadoscp.txt is a link to \"gone\\x1b\", which does not exist"},
    {error_of(Problem::missing_file, kDataFileName, 0, kNoField,
              "C:\\rockets\\\"one\""),
     "cannot find dadoscp.txt in the working directory C:\\rockets\\\"one\"; "
     "write the rocket's 12 values there: LL on line 1; T N on line 2; A B S "
     "M L YFO D CG DMAX on line 3"},
    {error_of(Problem::missing_file),
     "cannot find dadoscp.txt in the working directory; write the rocket's 12 "
     "values there: LL on line 1; T N on line 2; A B S M L YFO D CG DMAX on "
     "line 3"},
    // A name close to the file's in the working directory: which, and
    // what to do about it. Nothing was renamed.
    {missing_with_near_name(NameLikeness::other_case, "Dadoscp.TXT"),
     "cannot find dadoscp.txt in the working directory /home/me/rockets, "
     "which holds \"Dadoscp.TXT\", whose name differs from it in upper and "
     "lower case: rename it to dadoscp.txt"},
    {missing_with_near_name(NameLikeness::extension_twice, "dadoscp.txt.txt"),
     "cannot find dadoscp.txt in the working directory /home/me/rockets, "
     "which holds \"dadoscp.txt.txt\", whose name ends in .txt twice, as "
     "Windows makes it where it hides extensions: rename it to dadoscp.txt "
     "(in Explorer, which shows it as dadoscp.txt, to dadoscp)"},
    {seen_in(FileManager::finder,
             missing_with_near_name(NameLikeness::extension_twice,
                                    "dadoscp.txt.txt")),
     "cannot find dadoscp.txt in the working directory /home/me/rockets, "
     "which holds \"dadoscp.txt.txt\", whose name ends in .txt twice, as a "
     "program that adds the extension to a name that has it makes it: "
     "rename it to dadoscp.txt (in the Finder, with Show all filename "
     "extensions on in its settings)"},
    {seen_in(FileManager::other,
             missing_with_near_name(NameLikeness::extension_twice,
                                    "dadoscp.txt.txt")),
     "cannot find dadoscp.txt in the working directory /home/me/rockets, "
     "which holds \"dadoscp.txt.txt\", whose name ends in .txt twice, as a "
     "program that adds the extension to a name that has it makes it: "
     "rename it to dadoscp.txt, in your file manager or with mv"},
    // The working directory named where it takes no new file.
    {error_of(Problem::cannot_create, "resposta.txt", 0, kNoField,
              "/usr/share/doc/cpstab/examples", EACCES),
     "cannot create resposta.txt: Permission denied; the working directory "
     "/usr/share/doc/cpstab/examples takes no new files: copy the data file, "
     "or the examples, to a folder of your own and run the program there"},
    {missing_with_near_name(NameLikeness::no_extension, "dadoscp"),
     "cannot find dadoscp.txt in the working directory /home/me/rockets, "
     "which holds \"dadoscp\", whose name lacks the extension .txt: rename "
     "it to dadoscp.txt"},
    {missing_with_near_name(NameLikeness::numbered_copy, "dadoscp (1).txt", ""),
     "cannot find dadoscp.txt in the working directory, which holds "
     "\"dadoscp (1).txt\", a numbered copy such as a browser makes of a "
     "second download: rename it to dadoscp.txt"},
    {missing_with_near_name(NameLikeness::letters_swapped, "dadospc.txt"),
     "cannot find dadoscp.txt in the working directory /home/me/rockets, "
     "which holds \"dadospc.txt\", whose name has two neighbouring letters "
     "swapped: rename it to dadoscp.txt"},
    // The name as the directory gave it, made safe to show.
    {missing_with_near_name(NameLikeness::numbered_copy,
                            "dadoscp\x1b[2J(2).txt"),
     "cannot find dadoscp.txt in the working directory /home/me/rockets, "
     "which holds \"dadoscp\\x1b[2J(2).txt\", a numbered copy such as a "
     "browser makes of a second download: rename it to dadoscp.txt"},
    {error_of(Problem::cannot_open, kDataFileName, 0, kNoField, {}, EISDIR),
     "cannot open dadoscp.txt: Is a directory"},
    {error_of(Problem::cannot_read, kDataFileName, 0, kNoField, {}, EISDIR),
     "cannot read dadoscp.txt: Is a directory"},
    {error_of(Problem::cannot_close, kDataFileName, 0, kNoField, {}, ENOSPC),
     "cannot close dadoscp.txt: No space left on device"},
    {error_of(Problem::cannot_close),
     "cannot close dadoscp.txt: unknown error"},
    {error_of(Problem::utf16_cut),
     "dadoscp.txt: the file is UTF-16 text (it starts with a byte-order mark) "
     "but ends in the middle of a character: it holds an odd number of "
     "bytes"},
    {error_of(Problem::file_empty, kDataFileName, 0, 0),
     "dadoscp.txt: the file is empty; it needs 12 values: LL; T N; A B S M L "
     "YFO D CG DMAX"},
    // The values read, grouped by the line they came from.
    {file_ends_before(11, 3),
     "dadoscp.txt: the file ends after line 3, before DMAX (ninth value of "
     "the fin line, not used): the values read were LL = 10 (line 1), T = 2 "
     "and N = 3 (line 2), A = 8, B = 4, S = 6, M = 5, L = 7, YFO = 50, D = 4 "
     "and CG = 35 (line 3); DMAX is missing; if a missing value belongs "
     "earlier, each value after the gap was taken for the field before its "
     "own, so add it in its place; it needs 12 values: LL; T N; A B S M L "
     "YFO D CG DMAX"},
    {file_ends_before(2, 2),
     "dadoscp.txt: the file ends after line 2, before N (number of fins): "
     "the values read were LL = 10 (line 1), T = 2 (line 2); N, A, B, S, "
     "M, L, YFO, D, CG and DMAX are missing; if a missing value belongs "
     "earlier, each value after the gap was taken for the field before its "
     "own, so add it in its place; it needs 12 values: LL; T N; A B S M L "
     "YFO D CG DMAX"},
    // The first value of a read: nothing of the read was found, so there is
    // no gap in it. Here the T N line was left out.
    {file_ends_before(3, 2, {1, 2, 2}, {10, 8, 4}),
     "dadoscp.txt: the file ends after line 2, before A (fin root chord): "
     "the values read were LL = 10 (line 1), T = 8 and N = 4 (line 2); A, "
     "B, S, M, L, YFO, D, CG and DMAX are missing; it needs 12 values: LL; "
     "T N; A B S M L YFO D CG DMAX"},
    {file_ends_before(1, 1),
     "dadoscp.txt: the file ends after line 1, before T (nose shape code): "
     "the values read were LL = 10 (line 1); T, N, A, B, S, M, L, YFO, D, CG "
     "and DMAX are missing; it needs 12 values: LL; T N; A B S M L YFO D CG "
     "DMAX"},
    // One value a line, and values that are no lengths.
    {file_ends_before(4, 9, {2, 5, 9, 9}, {-1.5e-7, 1, -2147483647 - 1, kInf}),
     "dadoscp.txt: the file ends after line 9, before B (fin tip chord): the "
     "values read were LL = -1.5e-07 (line 2), T = 1 (line 5), N = "
     "-2147483648 and A = Infinity (line 9); B, S, M, L, YFO, D, CG and DMAX "
     "are missing; if a missing value belongs earlier, each value after the "
     "gap was taken for the field before its own, so add it in its place; it "
     "needs 12 values: LL; T N; A B S M L YFO D CG DMAX"},
    {file_ends_before(0, 3),
     "dadoscp.txt: the file ends after line 3, before LL (nose cone length); "
     "it needs 12 values: LL; T N; A B S M L YFO D CG DMAX"},
    {error_of(Problem::no_value, kDataFileName, 2, 2),
     "dadoscp.txt:2: N (number of fins) has no value: an empty entry stands "
     "in its place (two commas in a row, a comma first, or a repeat count "
     "such as 3* with nothing after it)"},
    {error_of(Problem::slash, kDataFileName, 2, 2),
     "dadoscp.txt:2: a slash ends the values before N (number of fins) is "
     "given; the values expected here are T N"},
    {error_of(Problem::too_long, kDataFileName, 1, 0, std::string(1000, '7')),
     "dadoscp.txt:1: LL (nose cone length) must be a number, found a text "
     "longer than 1000 characters: "
     "\"7777777777777777777777777777777777777777...\""},
    {error_of(Problem::too_long, kDataFileName, 2, 1, "3"),
     "dadoscp.txt:2: T (nose shape code) must be a whole number, found a "
     "text longer than 1000 characters: \"3\""},
    {error_of(Problem::not_whole, kDataFileName, 2, 2, "3.5"),
     "dadoscp.txt:2: N (number of fins) must be a whole number, found "
     "\"3.5\""},
    {error_of(Problem::whole_out_of_range, kDataFileName, 2, 2, "2147483648"),
     "dadoscp.txt:2: N (number of fins) must be a whole number from "
     "-2147483648 to 2147483647, found \"2147483648\""},
    // UTF-16 text without a byte-order mark.
    {error_of(Problem::not_real, kDataFileName, 1, 0,
              std::string("1\0000\0", 4)),
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"1\\x000\\x00\"; NUL bytes between the characters look like UTF-16 "
     "text without a byte-order mark: save the file as UTF-8, or as UTF-16 "
     "with a byte-order mark"},
    {error_of(Problem::not_whole, kDataFileName, 2, 1, std::string("\0002", 2)),
     "dadoscp.txt:2: T (nose shape code) must be a whole number, found "
     "\"\\x002\"; NUL bytes between the characters look like UTF-16 text "
     "without a byte-order mark: save the file as UTF-8, or as UTF-16 with a "
     "byte-order mark"},
    // NUL bytes alone, or side by side, are no text of any encoding.
    {error_of(Problem::not_real, kDataFileName, 1, 0, std::string(5, '\0')),
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"\\x00\\x00\\x00\\x00\\x00\"; text holds no NUL bytes, so this looks "
     "like a binary file rather than a text file of values: write the values "
     "as plain text"},
    {error_of(Problem::not_real, kDataFileName, 1, 0, std::string(1, '\0')),
     "dadoscp.txt:1: LL (nose cone length) must be a number, found "
     "\"\\x00\"; text holds no NUL bytes, so this looks like a binary file "
     "rather than a text file of values: write the values as plain text"},
    {error_of(Problem::too_long, kDataFileName, 1, 0,
              "\x7f"
              "ELF" +
                  std::string("\x02\x01\x01\0\0\0", 6)),
     "dadoscp.txt:1: LL (nose cone length) must be a number, found a text "
     "longer than 1000 characters: \"\\x7fELF\\x02\\x01\\x01\\x00\\x00\\x00\"; "
     "text holds no NUL bytes, so this looks like a binary file rather than "
     "a text file of values: write the values as plain text"},
    {error_of(Problem::not_real, kDataFileName, 3, 11, "4\xc2\xb0"),
     "dadoscp.txt:3: DMAX (ninth value of the fin line, not used) must be a "
     "number, found \"4\xc2\xb0\""},
    {error_of(Problem::real_out_of_range, kDataFileName, 3, 5, "1E400"),
     "dadoscp.txt:3: S (fin semi-span) must be a number no larger in "
     "magnitude than 1.7976931348623157e308, found \"1E400\""},
    {error_of(Problem::bad_repeat_count, kDataFileName, 3, 3, "0*5"),
     "dadoscp.txt:3: A (fin root chord) has a bad repeat count: in r*value, "
     "r must be a whole number from 1 up, found \"0*5\""},
    {error_of(Problem::bad_shape_code, kDataFileName, 12, 1, "-4"),
     "dadoscp.txt:12: T (nose shape code) must be 1 (conical), 2 (ogive) or "
     "3 (parabolic), found -4"},
    {error_of(Problem::cannot_write_report, "", 0, kNoField, {}, ENOSPC),
     "cannot write the report to standard output: No space left on device"},
    {error_of(Problem::cannot_create, "resposta.txt", 0, kNoField, {}, EISDIR),
     "cannot create resposta.txt: Is a directory"},
    {error_of(Problem::cannot_write, "resposta.txt", 0, kNoField, {}, EFBIG,
              Cleanup::removed),
     "cannot write resposta.txt: File too large; the incomplete resposta.txt "
     "was removed"},
    {error_of(Problem::cannot_write, "resposta.txt", 0, kNoField, {}, EFBIG,
              Cleanup::not_removed),
     "cannot write resposta.txt: File too large; the incomplete resposta.txt "
     "could not be removed"},
    {error_of(Problem::cannot_write, "rocket.svg", 0, kNoField, {}, ENOSPC,
              Cleanup::link_target_emptied),
     "cannot write rocket.svg: No space left on device; rocket.svg is a "
     "symbolic link, which was kept; the file it points to was emptied"},
    {error_of(Problem::cannot_write, "rocket.svg", 0, kNoField, {}, ENOSPC,
              Cleanup::link_target_not_emptied),
     "cannot write rocket.svg: No space left on device; rocket.svg is a "
     "symbolic link, which was kept; the file it points to could not be "
     "emptied"},
    {error_of(Problem::cannot_write, "rocket.svg", 0, kNoField, {}, ENOSPC,
              Cleanup::link_to_other),
     "cannot write rocket.svg: No space left on device; rocket.svg is a "
     "symbolic link to something other than a regular file; both were left "
     "as they are"},
    {error_of(Problem::cannot_write, "rocket.svg", 0, kNoField, {}, ENOSPC,
              Cleanup::not_regular),
     "cannot write rocket.svg: No space left on device; rocket.svg is not a "
     "regular file and was left as it is"},
};

TEST(Diagnostics, EveryErrorInWords) {
  for (const auto& c : kWordings) {
    // The rows have no names, so the expected sentence serves to tell which one failed.
    SCOPED_TRACE(c.words);
    // EXPECT and not ASSERT, so that one changed sentence does not hide the failures in the rows
    // after it.
    EXPECT_EQ(describe(c.error), c.words);
  }
}

// The reader's errors as fields: what went wrong, where, and what was found.
struct ErrorFieldsCase {
  // The whole content of a data file. Some rows leave out the last newline on purpose, so the end
  // of the text may fall in the middle of a line.
  std::string_view text;
  Problem problem;
  long line;
  int field;
  // For file_ends this holds one row for each value read, its line and then the value, each closed
  // by a newline. For a bad entry it is the entry alone, such as "3.5" without the x behind it. It
  // is empty where there is nothing to quote: an empty file, a slash, an entry without a value.
  const char* found;
};

const ErrorFieldsCase kErrorFields[] = {
    {"", Problem::file_empty, 0, 0, ""},
    // The values read before the end, each with its line.
    {"10\n2 3\n8 4 6 5 7 50 4", Problem::file_ends, 3, 10,
     "1 10\n2 2\n2 3\n3 8\n3 4\n3 6\n3 5\n3 7\n3 50\n3 4\n"},
    {"10\n\n2\n\n", Problem::file_ends, 4, 2, "1 10\n3 2\n"},
    {"\n1.2D1 9\n2*3\n0.1 -0 1e-310\n", Problem::file_ends, 4, 6,
     "2 12\n3 3\n3 3\n4 0.1\n4 -0\n4 1e-310\n"},
    {"10\n2 3\n8 4 6 / 7\n", Problem::slash, 3, 6, ""},
    {"10\n2,,3\n", Problem::no_value, 2, 2, ""},
    {"10\n2 3\n8 4 2*\n", Problem::no_value, 3, 5, ""},
    {"10\n2 3\n8 4 0*5\n", Problem::bad_repeat_count, 3, 5, "0*5"},
    {"10\n\n\n2 3.5 x\n", Problem::not_whole, 4, 2, "3.5"},
    {"10\n2 3\n8 4 6 5 7 50 4 35 4\xc2\xb0", Problem::not_real, 3, 11,
     "4\xc2\xb0"},
    {"10\n\n4\n3\n8 4 6 5 7 50 4 35 4\n", Problem::bad_shape_code, 3, 1, "4"},
};

TEST(Diagnostics, TheReaderTellsWhatWhereAndWhatWasFound) {
  for (const auto& c : kErrorFields) {
    SCOPED_TRACE(c.text);
    // Fresh for each row, so that no notes from one text reach the reading of the next.
    ReaderNotes notes;
    const Result<RocketData> result = read_result(c.text, notes);
    // A text that reads without an error has no error fields to compare, so the test stops here,
    // and the rows after it do not run either.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error.problem, c.problem);
    EXPECT_EQ(result.error.line, c.line);
    EXPECT_EQ(result.error.field, c.field);
    EXPECT_EQ(result.error.found, c.found);
    // Compares the characters: two pointers to the same name need not be equal.
    EXPECT_STREQ(result.error.file, kDataFileName);
  }
}

}  // namespace
}  // namespace cpstab::test
