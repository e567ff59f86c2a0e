// The page program's answer, the one JSON object it prints on standard
// output: each object that it holds as a record of its keys, in the order
// written, and the one function that writes it (answer.cpp). A key differs
// from its member's name only in case ("drawingRefused" for
// drawing_refused), but for the verdict's "class". Every value is text
// unless said otherwise: a value as data keeps its point ("value"), as
// shown it is in the page's language ("shown"). The page's scripts read
// these keys; tests/checks/check_answer_keys.py checks that each key they
// read is written.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cpstab {

// Each of "fields", in file order: the field's check.
struct FieldAnswer {
  std::string name;
  std::string given;  // as the page or the file gave it
  std::string text;   // as the data file writes it
  std::string value;  // empty unless the text holds one value
  std::string shown;
  std::string error;
  std::string note;  // as for a decimal comma
  // A boolean: the text holds no value yet, but is the beginning of one.
  bool incomplete = false;
};

// Each of "results", in the report's order.
struct ResultAnswer {
  std::string name;
  std::string value;
  std::string shown;
};

// "verdict": the margin's, or why there is none.
struct VerdictAnswer {
  std::string margin_class;  // "class"
  std::string reason;
  int field = -1;  // a number: the field it is about, or -1
  std::string margin;
  std::string percent;  // of the rocket's length
  std::string share;
  std::string length;
  // The share and the length with every digit, given on request.
  std::string share_exact;
  std::string length_exact;
  std::string text;
  std::string summary;
};

// "drawing": the page's, made for the width it is shown at, and its caption
// as lines of text, rounded for a person and with every digit.
struct DrawingAnswer {
  std::string svg;
  std::vector<std::string> caption;
  std::vector<std::string> caption_exact;
};

// Each of "advice", and the "diagnostic" (null for none): the field it is
// about, a number, -1 for none; its text, and the same with every digit.
struct LineAnswer {
  int field = -1;
  std::string text;
  std::string exact;
};

// "save": what Save does with the data file.
struct SaveAnswer {
  bool keeps = false;  // a boolean: it keeps the opened file's text
  std::string note;
  std::string refused;
};

// "plot" of "explore".
struct PlotAnswer {
  std::string svg;
  std::vector<std::string> notes;
  // Where the plot's frame lies across its width.
  std::string width;
  std::string left;
  std::string right;
};

// "range" of "explore": the grid the plot shows.
struct RangeAnswer {
  std::string from;
  std::string to;
  std::string count;
};

// "keys" of "explore": the value that each key on the plot gives.
struct KeysAnswer {
  std::string down;
  std::string up;
  std::string page_down;
  std::string page_up;
  std::string home;
  std::string end;
};

// Each of "follow" of a row of "table": a field that follows the row's, set
// with it (L, the mid-chord line of the changed fin; DMAX, equal to D).
struct FollowAnswer {
  std::string name;
  std::string value;
};

// Each of "follow" of "explore": a field that follows the explored one, its
// value for each of the grid's values.
struct FollowingAnswer {
  std::string name;
  std::vector<std::string> values;
};

// Each of "table" of "explore": a field alone, the value of it nearest its
// own that gives the margin asked for.
struct TableRowAnswer {
  std::string name;
  std::string now;
  bool found = false;   // a boolean
  std::string value;    // the exact value, to the last bit
  std::string exact;    // that value as shown
  std::string offered;  // the simplest value to type for the margin
  std::string shown;    // that value as shown
  std::string margin;   // of the design typed with the value offered
  std::string text;     // why there is none
  std::vector<FollowAnswer> follow;  // typed with the value offered
};

// "explore", with a field picked in Explore.
struct ExploreAnswer {
  std::string field;
  std::string label;
  std::string margin_error;
  std::string margin_shown;
  std::string value;
  std::string shown;
  PlotAnswer plot;
  RangeAnswer range;
  std::vector<std::string> values;  // the grid's
  std::vector<FollowingAnswer> follow;
  KeysAnswer keys;
  std::vector<std::string> crossings;
  // The same with every digit, for the page to give where a person asks.
  std::vector<std::string> crossings_exact;
  std::vector<TableRowAnswer> table;
};

// The answer for a design shown ("loaded" is true).
struct DesignAnswer {
  std::string message;
  std::vector<FieldAnswer> fields;
  bool valid = false;  // a boolean: the design has results
  std::string file;    // the data file
  SaveAnswer save;
  std::string drawing_refused;
  std::vector<ResultAnswer> results;
  VerdictAnswer verdict;
  DrawingAnswer drawing;
  std::string mid_chord_line;
  std::string mid_chord_line_shown;
  std::vector<LineAnswer> advice;
  std::optional<LineAnswer> diagnostic;
  std::optional<ExploreAnswer> explore;  // left out for none
};

std::string design_json(const DesignAnswer& answer);

// The answer for a design not taken: "loaded" is false, and "message" says
// why.
std::string refusal_json(const std::string& message);

}  // namespace cpstab
