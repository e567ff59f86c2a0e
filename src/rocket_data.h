// The rocket's description and the reading of it from "dadoscp.txt".
#pragma once

#include <cstddef>
#include <cstdint>

namespace cpstab {

struct TextInput;

// The twelve values of the data file, in file order. Lengths are in one unit
// of the user's choosing; positions are measured from the nose tip.
struct RocketData {
  double LL = 0;       // nose cone length
  std::int32_t T = 0;  // nose shape: 1 conical, 2 ogive, 3 parabolic
  std::int32_t N = 0;  // number of fins
  double A = 0;        // fin root chord
  double B = 0;        // fin tip chord
  double S = 0;        // fin semi-span, square to the body axis
  double M = 0;        // sweep: root to tip leading edge, along the axis
  double L = 0;        // length of the fin's mid-chord line
  double YFO = 0;      // nose tip to the leading edge of the root chord
  double D = 0;        // body diameter
  double CG = 0;       // centre of gravity
  double DMAX = 0;     // ninth value of the fin line; used nowhere
};

inline constexpr const char* kDataFileName = "dadoscp.txt";

struct FieldName {
  const char* name;
  const char* meaning;
};

inline constexpr std::size_t kFieldCount = 12;

// The fields in file order, as diagnostics and advice name them.
inline constexpr FieldName kFieldNames[kFieldCount] = {
    {"LL", "nose cone length"},
    {"T", "nose shape code"},
    {"N", "number of fins"},
    {"A", "fin root chord"},
    {"B", "fin tip chord"},
    {"S", "fin semi-span"},
    {"M", "fin sweep distance"},
    {"L", "fin mid-chord line length"},
    {"YFO", "nose tip to fin root leading edge"},
    {"D", "body diameter"},
    {"CG", "centre of gravity position"},
    {"DMAX", "ninth value of the fin line, not used"},
};

// A field index for a value that went to no field.
inline constexpr int kNotRead = -1;

// A text of the data file that the reader noticed, held without allocation.
struct NoticedText {
  char chars[40];
  std::size_t size;
  bool cut;  // the text went on beyond what is held
};

// A comma directly between two digits, as in "10,5": by the rules of the
// file that is the two values 10 and 5, though the writer may have meant
// ten and a half.
struct SplitNumber {
  long line;
  NoticedText first;   // "10"
  NoticedText second;  // "5"
  int first_field;     // the field the first value went to
  int second_field;    // the field the second went to, or kNotRead
};

// A number at the start of the skipped rest of a line, after the last value
// of the first or the second read: the file may hold one value too many or
// one too few.
struct UnreadNumber {
  long line;
  NoticedText text;
  int after_field;  // the field whose value came just before it
};

// What the reader noticed in passing that may mean the file does not say
// what its writer meant. It changes nothing that is read. A split needs two
// values, so there are fewer than kFieldCount; the first two reads each
// leave one rest of a line.
struct ReaderNotes {
  SplitNumber split_numbers[kFieldCount];
  std::size_t split_count = 0;
  UnreadNumber unread_numbers[2];
  std::size_t unread_count = 0;
};

// Reads "dadoscp.txt" in the working directory.
RocketData read_rocket_data(ReaderNotes& notes);
// Reads the twelve values from any text input and closes it. The result has
// every field set and a shape code of 1, 2 or 3; anything else is a Failure
// whose diagnostic names the file, the line and the field.
RocketData read_rocket_data(TextInput& input, ReaderNotes& notes);

}  // namespace cpstab
