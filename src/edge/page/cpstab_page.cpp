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
// The request is a list of texts, each written as its length in bytes, a
// colon and its bytes: where the values come from ("fields", "link", "kept"
// or "open"), the opened file's name (empty for none), the name of the
// user's unit of length (letters, or empty for none), the width in CSS
// pixels that the drawing is shown at (digits), then a name and a text for
// each value. The drawing that the page shows is made for that width, its
// caption given as text with the unit after each length; the data file
// never holds the unit. Every word of the answer, and of both drawings, is
// in the language that the first argument names; the values and the data
// file keep their points in every language.
#include <array>
#include <cmath>
#include <cstring>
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
#include "page/data_file_edit.h"
#include "page/explore_answer.h"
#include "page/field_checks.h"
#include "page/json_writer.h"
#include "page/request.h"
#include "page/sentences.h"
#include "rocket/rocket_data.h"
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

bool parse_request(std::string_view bytes, Request& request) {
  std::vector<std::string_view> texts;
  if (!request_texts(bytes, texts)) return false;
  if (texts.size() < 4 || texts.size() % 2 != 0) return false;
  request.source = texts[0];
  request.opened_name = texts[1];
  request.unit = texts[2];
  if (!is_unit(request.unit) || !request_width(texts[3], request.width))
    return false;
  for (std::size_t i = 4; i < texts.size(); i += 2)
    request.named.push_back({texts[i], texts[i + 1]});
  return true;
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

// The design that the page shows.
struct Design {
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

  bool valid() const { return made && rocket; }
};

std::string field_error(const Design& design) {
  const auto field = static_cast<std::size_t>(design.first_invalid);
  return describe_field_text(field, design.checks[field], words());
}

std::string value_text(const FieldText& checked, std::size_t field) {
  if (!checked) return {};
  return std::string(kFields[field].real ? shortest_text(checked.real).view()
                                         : whole_text(checked.whole).view());
}

std::string fields_json(const Design& design) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const FieldText& checked = design.checks[i];
    fields.push_back(
        JsonObject()
            .add("name", json_text(kFields[i].name))
            .add("given", json_text(design.given[i]))
            .add("text", json_text(checked.text))
            .add("value", json_text(value_text(checked, i)))
            .add("shown", json_text(number_in(words(), value_text(checked, i))))
            .add("error", json_text(describe_field_text(i, checked, words())))
            .add("note", json_text(field_text_note(checked, words())))
            .done());
  }
  return json_list(fields);
}

std::string results_json(const Design& design) {
  std::vector<std::string> results;
  if (design.valid())
    for (const NamedResult& result : in_report_order(design.results))
      results.push_back(
          JsonObject()
              .add("name", json_text(result.name))
              .add("value", json_text(report_number(result.value)))
              .add("shown",
                   json_text(number_in(words(), report_number(result.value))))
              .done());
  return json_list(results);
}

// Why there are no results: a field that holds no one value, or (never for
// a data file that the page makes) a diagnostic of the reader.
std::string withheld_text(const Design& design) {
  if (design.first_invalid != kNoField)
    return no_results(field_error(design), words());
  return describe(design.rocket.error, words());
}

std::string verdict_json(const Design& design, std::string_view unit) {
  if (!design.valid())
    return JsonObject()
        .add("class", json_text(margin_class_name(MarginClass::none)))
        .add("reason", json_text(no_verdict_name(NoVerdict::none)))
        .add("field", json_int(design.first_invalid))
        .add("margin", json_text(""))
        .add("percent", json_text(""))
        .add("share", json_text(""))
        .add("length", json_text(""))
        .add("text", json_text(withheld_text(design)))
        .add("summary", json_text(withheld_text(design)))
        .done();
  const RocketData& rocket = design.rocket.value;
  const StabilityResults& results = design.results;
  const Verdict verdict = margin_verdict(rocket, results);
  const double percent = margin_percent(verdict, rocket, results);
  const bool share = !std::isnan(percent);
  return JsonObject()
      .add("class", json_text(margin_class_name(verdict.margin_class)))
      .add("reason", json_text(no_verdict_name(verdict.reason)))
      .add("field", json_int(verdict.field))
      .add("margin", json_text(verdict_margin_text(results.SM).view()))
      .add("percent", json_text(share ? percent_text(percent).view() : ""))
      .add("share",
           json_text(margin_share_text(verdict, rocket, results, words())))
      .add("length", json_text(share ? length_of_rocket(
                                           report_number(rocket_length(rocket)),
                                           unit, words())
                                     : std::string()))
      .add("text", json_text(verdict_text(verdict, rocket, results, words())))
      .add("summary",
           json_text(verdict_summary(verdict, rocket, results, words())))
      .done();
}

// The page's drawing, made for the width it is shown at, and its caption
// as text; none for a design without results.
std::string drawing_json(const Design& design, const Request& request) {
  if (!design.valid())
    return JsonObject()
        .add("svg", json_text(""))
        .add("caption", json_list({}))
        .done();
  const RocketData& rocket = design.rocket.value;
  std::vector<std::string> caption;
  for (const std::string& line : drawing_caption(
           rocket, design.results, design.advice, words(), request.unit))
    caption.push_back(json_text(line));
  return JsonObject()
      .add("svg",
           json_text(rocket_drawing(rocket, design.results, design.advice,
                                    words(), fit_for_width(request.width))))
      .add("caption", json_list(caption))
      .done();
}

// What L is for the fin that A, B, S and M give, once each holds one value;
// empty until then.
std::string mid_chord_line_text(const Design& design) {
  RocketData fin;
  for (const int length : {field::A, field::B, field::S, field::M}) {
    const auto i = static_cast<std::size_t>(length);
    if (!design.checks[i]) return {};
    fin.*kFields[i].real = design.checks[i].real;
  }
  return std::string(shortest_text(mid_chord_line(fin)).view());
}

std::string advice_json(const Design& design) {
  std::vector<std::string> lines;
  for (const Advice& line : design.advice)
    lines.push_back(JsonObject()
                        .add("field", json_int(line.field))
                        .add("text", json_text(line.text))
                        .done());
  return json_list(lines);
}

std::string diagnostic_json(const Design& design) {
  if (!design.made || design.rocket) return "null";
  return JsonObject()
      .add("field", json_int(design.rocket.error.field))
      .add("text", json_text(describe(design.rocket.error, words())))
      .done();
}

std::string design_json(const Design& design, const Request& request) {
  const bool valid = design.valid();
  const std::string why = valid ? std::string() : withheld_text(design);
  const std::string field_words =
      design.first_invalid != kNoField ? field_error(design) : why;
  return JsonObject()
      .add("loaded", json_bool(true))
      .add("message", json_text(design.message))
      .add("fields", fields_json(design))
      .add("valid", json_bool(valid))
      .add("file", json_text(valid ? design.file : std::string()))
      .add("save",
           JsonObject()
               .add("keeps", json_bool(design.keeps))
               .add("note", json_text(design.save_note))
               .add("refused", json_text(valid ? std::string()
                                               : data_file_not_saved(
                                                     field_words, words())))
               .done())
      .add("drawingRefused",
           json_text(valid ? std::string()
                           : drawing_not_saved(field_words, words())))
      .add("results", results_json(design))
      .add("verdict", verdict_json(design, request.unit))
      .add("drawing", drawing_json(design, request))
      .add("midChordLine", json_text(mid_chord_line_text(design)))
      .add("midChordLineShown",
           json_text(number_in(words(), mid_chord_line_text(design))))
      .add("advice", advice_json(design))
      .add("diagnostic", diagnostic_json(design))
      .done();
}

std::string refusal_json(const std::string& message) {
  return JsonObject()
      .add("loaded", json_bool(false))
      .add("message", json_text(message))
      .done();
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
void evaluate(Design& design) {
  ReaderNotes notes;
  ValuePlaces places;
  design.made = true;
  design.rocket = read_text(design.bytes, kDataFileName, notes, places);
  if (!design.rocket) return;
  design.results = compute_stability(design.rocket.value);
  design.advice = advice(design.rocket.value, design.results, notes, words());
}

// The data file of the checked values: the opened file's text with its
// values written anew where that reads back as the fields show, else a new
// file.
void make_data_file(Design& design, const Opened* opened) {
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

Error answer(const Request& request) {
  const bool from_file = request.source == "open";
  const bool kept = request.source == "kept";
  const bool must_be_whole = kept || request.source == "link";
  const auto refuse = [&](const std::string& why) {
    return write_console_line(
        refusal_json(kept ? kept_design_not_loaded(why, words())
                          : link_not_loaded(why, words())));
  };

  Opened opened;
  const bool has_opened = !request.opened_name.empty();
  if (has_opened) {
    Result<std::string> bytes = file_contents(kOpenedFile);
    if (!bytes) return bytes.error;
    opened.name = file_name_text(request.opened_name);
    opened.bytes = std::move(bytes.value);
    read_opened(opened);
    if (!opened.rocket)
      return write_console_line(refusal_json(
          file_not_opened(describe(opened.rocket.error, words()), words())));
  }

  Design design;
  if (from_file && has_opened) {
    for (std::size_t i = 0; i < kFieldCount; ++i)
      design.given[i] =
          std::string(value_text_at(opened.text, opened.places[i]));
    design.message = file_opened(opened.name, words());
  } else {
    const FieldTexts named = field_texts_by_name(request.named);
    if (named.problem != NamesProblem::none)
      return refuse(describe_names(named, words()));
    for (std::size_t i = 0; i < kFieldCount; ++i)
      design.given[i] = std::string(named.texts[i]);
  }
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    design.checks[i] = check_field_text(i, design.given[i]);
    if (!design.checks[i] && design.first_invalid == kNoField)
      design.first_invalid = static_cast<int>(i);
  }
  if (design.first_invalid != kNoField && must_be_whole)
    return refuse(field_error(design));

  if (has_opened) {
    design.keeps = !opened.text_error;
    design.save_note =
        design.keeps
            ? save_keeps(opened.name, words())
            : save_writes_anew(opened.name,
                               describe(opened.text_error, words()), words());
  }
  if (design.first_invalid == kNoField) {
    make_data_file(design, has_opened ? &opened : nullptr);
    if (Error error =
            write_file(kDataFileName, design.bytes, LineEnds::as_given))
      return error;
  }
  // What Save rocket.svg gives: cpstab-draw's drawing of the data file,
  // made by the same function from the same reading of it, with its words
  // in the page's language.
  if (design.valid())
    if (Error error =
            write_file(kDrawingFile,
                       rocket_drawing(design.rocket.value, design.results,
                                      design.advice, words()),
                       LineEnds::as_given))
      return error;
  // Explore, when the page asks for it in a file of its own.
  std::string explore;
  if (os_file_kind(kExploreFile) != OsFileKind::missing) {
    const Result<std::string> asked = file_contents(kExploreFile);
    if (!asked) return asked.error;
    Result<std::string> json = explore_json(
        asked.value, design.valid() ? &design.rocket.value : nullptr, words());
    if (!json) return json.error;
    explore = std::move(json.value);
  }
  return write_console_line(
      json_with(design_json(design, request), "explore", explore));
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
