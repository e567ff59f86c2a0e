// cpstab-page: the browser page's own program, run once for each change of
// the page. It is given what the page holds, in the file "request": its
// twelve fields, a link, the design it kept, or a file just opened (then in
// the file "opened"). It checks every field alone, makes the data file of
// the values (an opened file's own text with its values written anew),
// reads that with the programs' reader, and gives the page all it shows as
// one JSON object on standard output: each field's check, the results, the
// verdict, the advice and what Save does. The data file is left as
// "dadoscp.txt", and for a design with results cpstab-draw's drawing of it
// as "rocket.svg". Not installed.
//
// The request names its parts (request.h): "source", where the values
// come from ("fields", "link", "kept" or "open"); "opened", the opened
// file's name (empty for none); "unit", the name of the user's unit of
// length (letters, or empty for none); "width", the width in CSS pixels
// that the drawing is shown at (digits); and "pairs", a list of its own of
// each value's name and text. The drawing that the page shows is made for
// that width, its caption given as text with the unit after each length;
// the data file never holds the unit. The answer's objects and their keys
// are in answer.h. Every word of the answer, and of both drawings, is
// in the language that the first argument names; the values and the data
// file keep their points in every language.
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basics/numbers.h"
#include "calculation/advice.h"
#include "calculation/report.h"
#include "calculation/stability.h"
#include "calculation/verdict.h"
#include "drawing/rocket_drawing.h"
#include "io/program_run.h"
#include "io/text_io.h"
#include "os/os_files.h"
#include "page/answer.h"
#include "page/data_file_edit.h"
#include "page/explore_answer.h"
#include "page/field_checks.h"
#include "page/request.h"
#include "page/sentences.h"
#include "rocket/rocket_data.h"
#include "sweep/sweep.h"
#include "wording/catalogs.h"

namespace {

using namespace cpstab;

constexpr const char* kRequestFile = "request";
constexpr const char* kOpenedFile = "opened";

// The one buffer through which each text of a run is read in turn.
TextInput input;

// The page's language, which every word of the answer is in; the values
// and the data file keep their points in every language.
const Language* page_language = &kEnglish;
const Language& words() { return *page_language; }
// The same words with every digit of a sentence's numbers: the exact text
// that the page gives on request beside a rounded one.
Language exact_words() { return with_every_digit(words()); }

Error read_error(const char* name, int system_error) {
  Error error;
  error.problem = Problem::cannot_read;
  error.file = name;
  error.system_error = system_error;
  return error;
}

// A file's bytes, whole.
Result<std::string> file_contents(const char* name) {
  InputFile file;
  if (Error error = open_input_file(file, name)) return error;
  const ByteSource source = file_source(file);
  std::string bytes;
  unsigned char chunk[1 << 14];
  for (;;) {
    std::size_t got = 0;
    if (const int failure =
            source.read(source.context, chunk, sizeof chunk, got)) {
      // The failed read is told rather than a failed close after it.
      static_cast<void>(close_input_file(file));
      return read_error(name, failure);
    }
    if (got == 0) break;
    bytes.append(reinterpret_cast<const char*>(chunk), got);
  }
  if (Error error = close_input_file(file)) return error;
  return bytes;
}

struct Request {
  std::string_view source;
  std::string_view opened_name;
  std::string_view unit;
  double width = 0;
  std::vector<NamedText> named;  // into the request's bytes
};

// The longest name of a unit that a request gives.
constexpr std::size_t kMaxUnitLength = 8;

bool is_unit(std::string_view unit) {
  if (unit.size() > kMaxUnitLength) return false;
  for (const char c : unit)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// The design's values: the names of fields, each followed by its text.
bool named_values(std::string_view bytes, std::vector<NamedText>& named) {
  std::vector<std::string_view> texts;
  if (!request_texts(bytes, texts) || texts.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < texts.size(); i += 2)
    named.push_back({texts[i], texts[i + 1]});
  return true;
}

bool parse_request(std::string_view bytes, Request& request) {
  std::string_view width;
  std::string_view pairs;
  return request_parts(bytes, {{"source", &request.source},
                               {"opened", &request.opened_name},
                               {"unit", &request.unit},
                               {"width", &width},
                               {"pairs", &pairs}}) &&
         is_unit(request.unit) && request_width(width, request.width) &&
         named_values(pairs, request.named);
}

Result<RocketData> read_text(std::string_view text, const char* name,
                             ReaderNotes& notes, ValuePlaces& places) {
  MemoryText memory = memory_text(text);
  start_input(input, memory_source(memory), name);
  return read_rocket_data(input, notes, places);
}

// A file opened in the page, whose text Save keeps.
struct Opened {
  std::string name;  // as the page shows it
  std::string bytes;
  Result<RocketData> rocket;
  ValuePlaces places{};
  std::string text;  // as the reader reads it
  Error text_error;  // the text is not whole
  TextEncoding encoding = TextEncoding::bytes;
  bool utf8_mark = false;
};

void read_opened(Opened& opened) {
  ReaderNotes notes;
  opened.rocket =
      read_text(opened.bytes, opened.name.c_str(), notes, opened.places);
  MemoryText memory = memory_text(opened.bytes);
  start_input(input, memory_source(memory), opened.name.c_str());
  opened.encoding = input.encoding;
  opened.utf8_mark = input.encoding == TextEncoding::bytes &&
                     opened.bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  opened.text_error = all_text(input, opened.text);
}

// The design that the page shows: its fields as given and as checked and,
// once each holds one value, the data file they make and its rocket.
struct FieldsAndRocket {
  std::array<std::string, kFieldCount> given;
  std::array<FieldText, kFieldCount> checks;
  int first_invalid = kNoField;
  std::string message;
  // Once a file is opened: whether Save keeps its text, and the words.
  bool keeps = false;
  std::string save_note;
  // Once every field holds one value: the data file as the page shows it
  // and as it is saved, read by the reader.
  bool made = false;
  std::string file;
  std::string bytes;
  Result<RocketData> rocket;
  StabilityResults results;
  std::vector<Advice> advice;
  std::vector<Advice> advice_exact;

  bool valid() const { return made && rocket; }
};

std::string field_error(const FieldsAndRocket& design) {
  const auto field = static_cast<std::size_t>(design.first_invalid);
  return describe_field_text(field, design.checks[field], words());
}

std::string value_text(const FieldText& checked, std::size_t field) {
  if (!checked) return {};
  return std::string(kFields[field].real ? shortest_text(checked.real).view()
                                         : whole_text(checked.whole).view());
}

std::vector<FieldAnswer> field_answers(const FieldsAndRocket& design) {
  std::vector<FieldAnswer> fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const FieldText& checked = design.checks[i];
    FieldAnswer field;
    field.name = kFields[i].name;
    field.given = design.given[i];
    field.text = checked.text;
    field.value = value_text(checked, i);
    field.shown = number_in(words(), field.value);
    field.error = describe_field_text(i, checked, words());
    field.note = field_text_note(checked, words());
    field.incomplete = begins_a_value(i, design.given[i], words());
    fields.push_back(std::move(field));
  }
  return fields;
}

std::vector<ResultAnswer> result_answers(const FieldsAndRocket& design) {
  std::vector<ResultAnswer> results;
  if (design.valid())
    for (const NamedResult& result : in_report_order(design.results)) {
      const std::string value = report_number(result.value);
      results.push_back({result.name, value, number_in(words(), value)});
    }
  return results;
}

// Why there are no results: a field that holds no one value, or (never for
// a data file that the page makes) a diagnostic of the reader.
std::string withheld_text(const FieldsAndRocket& design) {
  if (design.first_invalid != kNoField)
    return no_results(field_error(design), words());
  return describe(design.rocket.error, words());
}

VerdictAnswer withheld_verdict(const FieldsAndRocket& design) {
  VerdictAnswer answer;
  answer.margin_class = margin_class_name(MarginClass::none);
  answer.reason = no_verdict_name(NoVerdict::none);
  answer.field = design.first_invalid;
  answer.text = withheld_text(design);
  answer.summary = answer.text;
  return answer;
}

VerdictAnswer verdict_answer(const FieldsAndRocket& design,
                             std::string_view unit) {
  if (!design.valid()) return withheld_verdict(design);
  const RocketData& rocket = design.rocket.value;
  const StabilityResults& results = design.results;
  const Verdict verdict = margin_verdict(rocket, results);
  const double percent = margin_percent(verdict, rocket, results);
  VerdictAnswer answer;
  answer.margin_class = margin_class_name(verdict.margin_class);
  answer.reason = no_verdict_name(verdict.reason);
  answer.field = verdict.field;
  answer.margin = verdict_margin_text(results.SM).view();
  answer.share = margin_share_text(verdict, rocket, results, words());
  answer.share_exact =
      margin_share_text(verdict, rocket, results, exact_words());
  if (!std::isnan(percent)) {
    answer.percent = percent_text(percent).view();
    const auto length = [&](const Language& language) {
      return length_of_rocket(
          sentence_number(rocket_length(rocket), Figure::worked_out, language),
          unit_name(unit, words()), words());
    };
    answer.length = length(kEnglish);
    answer.length_exact = length(with_every_digit(kEnglish));
  }
  answer.text = verdict_text(verdict, rocket, results, words());
  answer.summary = verdict_summary(verdict, rocket, results, words());
  return answer;
}

// The page's drawing, made for the width it is shown at, and its caption
// as text; none for a design without results.
DrawingAnswer drawing_answer(const FieldsAndRocket& design,
                             const Request& request) {
  if (!design.valid()) return {};
  const RocketData& rocket = design.rocket.value;
  const std::string unit = unit_name(request.unit, words());
  return {rocket_drawing(rocket, design.results, design.advice, words(),
                         fit_for_width(request.width)),
          drawing_caption(rocket, design.results, design.advice, words(), unit),
          drawing_caption(rocket, design.results, design.advice_exact,
                          exact_words(), unit)};
}

// What L is for the fin that A, B, S and M give, once each holds one value;
// empty until then. With a design that has results, the simplest decimal
// that keeps its margin within a hundredth of a caliber of the line's own,
// so that it fits its field and a builder can measure it.
std::string mid_chord_line_text(const FieldsAndRocket& design) {
  RocketData fin;
  for (const int length : {field::A, field::B, field::S, field::M}) {
    const auto i = static_cast<std::size_t>(length);
    if (!design.checks[i]) return {};
    fin.*kFields[i].real = design.checks[i].real;
  }
  if (design.valid())
    return std::string(
        shortest_text(offered_mid_chord_line(design.rocket.value)).view());
  return std::string(shortest_text(mid_chord_line(fin)).view());
}

std::vector<LineAnswer> advice_answers(const FieldsAndRocket& design) {
  std::vector<LineAnswer> lines;
  for (std::size_t i = 0; i < design.advice.size(); ++i)
    lines.push_back({design.advice[i].field, design.advice[i].text,
                     i < design.advice_exact.size()
                         ? design.advice_exact[i].text
                         : design.advice[i].text});
  return lines;
}

std::optional<LineAnswer> diagnostic_answer(const FieldsAndRocket& design) {
  if (!design.made || design.rocket) return std::nullopt;
  const std::string text = describe(design.rocket.error, words());
  return LineAnswer{design.rocket.error.field, text, text};
}

// What Save does, and why it and Save rocket.svg give nothing for a design
// without results.
void add_refusals(const FieldsAndRocket& design, DesignAnswer& answer) {
  if (design.valid()) return;
  const std::string why = design.first_invalid != kNoField
                              ? field_error(design)
                              : withheld_text(design);
  answer.save.refused = data_file_not_saved(why, words());
  answer.drawing_refused = drawing_not_saved(why, words());
}

DesignAnswer design_answer(const FieldsAndRocket& design,
                           const Request& request) {
  DesignAnswer answer;
  answer.message = design.message;
  answer.fields = field_answers(design);
  answer.valid = design.valid();
  if (answer.valid) answer.file = design.file;
  answer.save.keeps = design.keeps;
  answer.save.note = design.save_note;
  add_refusals(design, answer);
  answer.results = result_answers(design);
  answer.verdict = verdict_answer(design, request.unit);
  answer.drawing = drawing_answer(design, request);
  answer.mid_chord_line = mid_chord_line_text(design);
  answer.mid_chord_line_shown = number_in(words(), answer.mid_chord_line);
  answer.advice = advice_answers(design);
  answer.diagnostic = diagnostic_answer(design);
  return answer;
}

// A field's value in the record is that of its check, bit for bit.
bool same_value(const RocketData& rocket, std::size_t i,
                const FieldText& checked) {
  const Field& field = kFields[i];
  if (field.whole) return rocket.*field.whole == checked.whole;
  return std::memcmp(&(rocket.*field.real), &checked.real, sizeof(double)) == 0;
}

// The values read back from a data file are those of the fields.
bool same_values(const RocketData& read,
                 const std::array<FieldText, kFieldCount>& checks) {
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (!same_value(read, i, checks[i])) return false;
  return true;
}

// Reads the data file that the page would save, and computes what follows.
void evaluate(FieldsAndRocket& design) {
  ReaderNotes notes;
  ValuePlaces places;
  design.made = true;
  design.rocket = read_text(design.bytes, kDataFileName, notes, places);
  if (!design.rocket) return;
  design.results = compute_stability(design.rocket.value);
  design.advice = advice(design.rocket.value, design.results, notes, words());
  design.advice_exact =
      advice(design.rocket.value, design.results, notes, exact_words());
}

// The data file of the checked values: the opened file's text with its
// values written anew where that reads back as the fields show, else a new
// file.
void make_data_file(FieldsAndRocket& design, const Opened* opened) {
  ValueTexts texts;
  for (std::size_t i = 0; i < kFieldCount; ++i)
    texts[i] = design.checks[i].text;
  if (opened && design.keeps) {
    // A value that did not change keeps the file's own text for it.
    ValueTexts kept = texts;
    for (std::size_t i = 0; i < kFieldCount; ++i)
      if (same_value(opened->rocket.value, i, design.checks[i]))
        kept[i] = std::string(value_text_at(opened->text, opened->places[i]));
    design.file = with_values(opened->text, opened->places, kept);
    design.bytes = file_bytes(design.file, opened->encoding, opened->utf8_mark);
    evaluate(design);
    if (design.rocket && same_values(design.rocket.value, design.checks))
      return;
    design.keeps = false;
    design.save_note =
        save_writes_anew(opened->name, values_would_differ(words()), words());
  }
  design.file = new_data_file(texts);
  design.bytes = design.file;
  evaluate(design);
}

Error read_opened_file(const Request& request, Opened& opened) {
  Result<std::string> bytes = file_contents(kOpenedFile);
  if (!bytes) return bytes.error;
  opened.name = file_name_text(request.opened_name);
  opened.bytes = std::move(bytes.value);
  read_opened(opened);
  return {};
}

// The words for a link or a kept design that the page does not take.
std::string not_loaded(const Request& request, const std::string& why) {
  return request.source == "kept" ? kept_design_not_loaded(why, words())
                                  : link_not_loaded(why, words());
}

// The fields' texts: a file just opened gives its own, else the request
// names each. The words of the refusal for names that do not name each
// field once; empty otherwise.
std::string give_fields(const Request& request, const Opened* opened,
                        FieldsAndRocket& design) {
  if (request.source == "open" && opened) {
    for (std::size_t i = 0; i < kFieldCount; ++i)
      design.given[i] =
          std::string(value_text_at(opened->text, opened->places[i]));
    design.message = file_opened(opened->name, words());
    return {};
  }
  const FieldTexts named = field_texts_by_name(request.named);
  if (named.problem != NamesProblem::none)
    return not_loaded(request, describe_names(named, words()));
  for (std::size_t i = 0; i < kFieldCount; ++i)
    design.given[i] = std::string(named.texts[i]);
  return {};
}

// The text of a value from a file, a link or a kept design as the page's
// language writes it, where that reads back as the same value.
void in_page_notation(std::size_t field, std::string& given,
                      FieldText& checked) {
  const std::string shown = number_in(words(), given);
  if (shown == given) return;
  FieldText typed = check_field_text(field, shown, words());
  if (!typed || typed.text != checked.text) return;
  given = shown;
  checked = std::move(typed);
}

// The fields typed, and the kept copy of what was typed, are read as the
// page's language writes numbers; a file and a link hold the data file's
// own, and the fields show them as the language writes them.
void check_fields(const Request& request, FieldsAndRocket& design) {
  const bool typed = request.source == "fields" || request.source == "kept";
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    FieldText& checked = design.checks[i];
    checked = check_field_text(i, design.given[i], typed ? words() : kEnglish);
    if (checked && !typed) in_page_notation(i, design.given[i], checked);
    if (!checked && design.first_invalid == kNoField)
      design.first_invalid = static_cast<int>(i);
  }
}

// The first field whose text the page cannot show as it stands: a nose
// shape that is none of the shapes, which the page offers as a choice, or a
// line end within a value, which a field of one line drops. kNoField when
// the page can show every one.
int field_not_shown(const FieldsAndRocket& design) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const FieldText& checked = design.checks[i];
    const bool choice = static_cast<int>(i) == field::T;
    if ((choice && !checked) ||
        checked.given.find_first_of("\r\n") != std::string::npos)
      return static_cast<int>(i);
  }
  return kNoField;
}

// The design the page shows, its fields checked; the words of the refusal
// for one that the page does not take: a link or a kept design that does
// not name each field once, or that holds a text that the page cannot show
// as it stands. A typed field's text that holds no value is taken as it
// stands, with its error, as it was typed.
std::string take_design(const Request& request, const Opened* opened,
                        FieldsAndRocket& design) {
  std::string refusal = give_fields(request, opened, design);
  if (!refusal.empty()) return refusal;
  check_fields(request, design);
  if (request.source != "kept" && request.source != "link") return {};
  const int unshown = field_not_shown(design);
  if (unshown == kNoField) return {};
  const auto field = static_cast<std::size_t>(unshown);
  return not_loaded(request,
                    describe_field_text(field, design.checks[field], words()));
}

// Whether Save keeps the opened file's text, as far as the file itself
// tells; the data file made of it may still say otherwise.
void note_save(const Opened& opened, FieldsAndRocket& design) {
  design.keeps = !opened.text_error;
  design.save_note =
      design.keeps
          ? save_keeps(opened.name, words())
          : save_writes_anew(opened.name, describe(opened.text_error, words()),
                             words());
}

// The data file of a design whose fields each hold one value, and what
// Save rocket.svg gives: cpstab-draw's drawing of it, made by the same
// function from the same reading of it, with its words in the page's
// language.
Error save_files(FieldsAndRocket& design, const Opened* opened) {
  if (design.first_invalid != kNoField) return {};
  make_data_file(design, opened);
  if (Error error = write_file(kDataFileName, design.bytes, LineEnds::as_given))
    return error;
  if (!design.valid()) return {};
  return write_file(kDrawingFile,
                    rocket_drawing(design.rocket.value, design.results,
                                   design.advice, words()),
                    LineEnds::as_given);
}

// Explore's answer, when the page asks for it in a file of its own.
Error add_explore(const FieldsAndRocket& design, DesignAnswer& answer) {
  if (os_file_kind(kExploreFile) == OsFileKind::missing) return {};
  const Result<std::string> asked = file_contents(kExploreFile);
  if (!asked) return asked.error;
  Result<ExploreAnswer> explore = explore_answer(
      asked.value, design.valid() ? &design.rocket.value : nullptr, words());
  if (!explore) return explore.error;
  answer.explore = std::move(explore.value);
  return {};
}

Error answer(const Request& request) {
  Opened opened;
  const bool has_opened = !request.opened_name.empty();
  if (has_opened) {
    if (Error error = read_opened_file(request, opened)) return error;
    if (!opened.rocket)
      return write_console_line(refusal_json(
          file_not_opened(describe(opened.rocket.error, words()), words())));
  }
  const Opened* opened_file = has_opened ? &opened : nullptr;
  FieldsAndRocket design;
  const std::string refusal = take_design(request, opened_file, design);
  if (!refusal.empty()) return write_console_line(refusal_json(refusal));
  if (has_opened) note_save(opened, design);
  if (Error error = save_files(design, opened_file)) return error;
  DesignAnswer shown = design_answer(design, request);
  if (Error error = add_explore(design, shown)) return error;
  return write_console_line(design_json(shown));
}

Error run() {
  const Result<std::string> bytes = file_contents(kRequestFile);
  if (!bytes) return bytes.error;
  Request request;
  if (!parse_request(bytes.value, request)) return read_error(kRequestFile, 0);
  return answer(request);
}

}  // namespace

// The first argument names the page's language ("pt_BR"; English without
// one).
int main(int argc, char** argv) {
  const Language* language = argc > 1 ? language_named(argv[1]) : &kEnglish;
  if (!language) {
    write_error_line(std::string("cpstab-page: no language ") + argv[1]);
    return 2;
  }
  page_language = language;
  return run_program("cpstab-page", run, {}, *language);
}
