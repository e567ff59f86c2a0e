/*
 * Turns the records of a finished answer into JSON text, from the inside out: each small function
 * writes one record as a complete object, and its caller adds that string under a key of the
 * enclosing object. Nothing is computed or checked here, so rounding, language and the choice of
 * empty texts are settled before design_json is called. The two public functions give the two
 * forms of the answer, told apart by "loaded". A new member of a record reaches the page only once
 * it is added here too.
 */
#include "page/answer.h"

#include "page/json_writer.h"

namespace cpstab {

namespace {

// For members that are plain strings; records go through list_json instead. An empty list still
// gives its key a list, with no items in it.
std::string texts_json(const std::vector<std::string>& texts) {
  std::vector<std::string> items;
  items.reserve(texts.size());
  for (const std::string& text : texts) items.push_back(json_text(text));
  return json_list(items);
}

// Item is deduced from both arguments, so item_json must be a function that takes exactly the
// list's record type; a lambda passed directly would not compile.
template <typename Item>
std::string list_json(const std::vector<Item>& list,
                      std::string (*item_json)(const Item&)) {
  std::vector<std::string> items;
  items.reserve(list.size());
  for (const Item& item : list) items.push_back(item_json(item));
  return json_list(items);
}

// Every key is written whatever the check found: for a text that holds no value, "value" is empty
// and "error" carries the words, so a reader tests for empty text rather than for a missing key.
std::string field_json(const FieldAnswer& field) {
  return JsonObject()
      .add("name", json_text(field.name))
      .add("given", json_text(field.given))
      .add("text", json_text(field.text))
      .add("value", json_text(field.value))
      .add("shown", json_text(field.shown))
      .add("error", json_text(field.error))
      .add("note", json_text(field.note))
      .add("incomplete", json_bool(field.incomplete))
      .done();
}

std::string result_json(const ResultAnswer& result) {
  return JsonObject()
      .add("name", json_text(result.name))
      .add("value", json_text(result.value))
      .add("shown", json_text(result.shown))
      .done();
}

// The member is margin_class because class is a reserved word in C++; the key has no such limit.
// "field" goes out as a number, and its -1 for no field is written like any other.
std::string verdict_json(const VerdictAnswer& verdict) {
  return JsonObject()
      .add("class", json_text(verdict.margin_class))
      .add("reason", json_text(verdict.reason))
      .add("field", json_int(verdict.field))
      .add("margin", json_text(verdict.margin))
      .add("percent", json_text(verdict.percent))
      .add("share", json_text(verdict.share))
      .add("length", json_text(verdict.length))
      .add("shareExact", json_text(verdict.share_exact))
      .add("lengthExact", json_text(verdict.length_exact))
      .add("text", json_text(verdict.text))
      .add("summary", json_text(verdict.summary))
      .done();
}

std::string drawing_json(const DrawingAnswer& drawing) {
  return JsonObject()
      .add("svg", json_text(drawing.svg))
      .add("caption", texts_json(drawing.caption))
      .add("captionExact", texts_json(drawing.caption_exact))
      .done();
}

// Serves both the advice and the diagnostic, so a key changed here changes in both places.
std::string line_json(const LineAnswer& line) {
  return JsonObject()
      .add("field", json_int(line.field))
      .add("text", json_text(line.text))
      .add("exact", json_text(line.exact))
      .done();
}

std::string save_json(const SaveAnswer& save) {
  return JsonObject()
      .add("keeps", json_bool(save.keeps))
      .add("note", json_text(save.note))
      .add("refused", json_text(save.refused))
      .done();
}

std::string plot_json(const PlotAnswer& plot) {
  return JsonObject()
      .add("svg", json_text(plot.svg))
      .add("notes", texts_json(plot.notes))
      .add("width", json_text(plot.width))
      .add("left", json_text(plot.left))
      .add("right", json_text(plot.right))
      .done();
}

std::string range_json(const RangeAnswer& range) {
  return JsonObject()
      .add("from", json_text(range.from))
      .add("to", json_text(range.to))
      .add("count", json_text(range.count))
      .done();
}

std::string keys_json(const KeysAnswer& keys) {
  return JsonObject()
      .add("down", json_text(keys.down))
      .add("up", json_text(keys.up))
      .add("pageDown", json_text(keys.page_down))
      .add("pageUp", json_text(keys.page_up))
      .add("home", json_text(keys.home))
      .add("end", json_text(keys.end))
      .done();
}

std::string follow_json(const FollowAnswer& follow) {
  return JsonObject()
      .add("name", json_text(follow.name))
      .add("value", json_text(follow.value))
      .done();
}

// The values match the "values" of "explore" by position: the third here belongs to the third
// value of the grid, so neither list may be sorted or shortened alone.
std::string following_json(const FollowingAnswer& following) {
  return JsonObject()
      .add("name", json_text(following.name))
      .add("values", texts_json(following.values))
      .done();
}

// A row with "found" false has the same keys as one with a value, and "text" then gives the
// reason. Its "follow" pairs each name with a single value, unlike the "follow" of "explore",
// which holds a list for each name.
std::string table_row_json(const TableRowAnswer& row) {
  return JsonObject()
      .add("name", json_text(row.name))
      .add("now", json_text(row.now))
      .add("found", json_bool(row.found))
      .add("value", json_text(row.value))
      .add("exact", json_text(row.exact))
      .add("offered", json_text(row.offered))
      .add("shown", json_text(row.shown))
      .add("margin", json_text(row.margin))
      .add("text", json_text(row.text))
      .add("follow", list_json(row.follow, follow_json))
      .done();
}

std::string explore_json(const ExploreAnswer& explore) {
  return JsonObject()
      .add("field", json_text(explore.field))
      .add("label", json_text(explore.label))
      .add("marginError", json_text(explore.margin_error))
      .add("marginShown", json_text(explore.margin_shown))
      .add("value", json_text(explore.value))
      .add("shown", json_text(explore.shown))
      .add("plot", plot_json(explore.plot))
      .add("range", range_json(explore.range))
      .add("values", texts_json(explore.values))
      .add("follow", list_json(explore.follow, following_json))
      .add("keys", keys_json(explore.keys))
      .add("crossings", texts_json(explore.crossings))
      .add("crossingsExact", texts_json(explore.crossings_exact))
      .add("table", list_json(explore.table, table_row_json))
      .done();
}

}  // namespace

// A design without results is still written in full: "loaded" is true and "valid" false, "file" is
// empty, "results" has no items, and the verdict's text says why.
std::string design_json(const DesignAnswer& answer) {
  JsonObject json;
  // The second argument of add is JSON already, not raw text: that is why strings pass through
  // json_text first, and why the bare word null below stands for no diagnostic rather than for a
  // text.
  json.add("loaded", json_bool(true))
      .add("message", json_text(answer.message))
      .add("fields", list_json(answer.fields, field_json))
      .add("valid", json_bool(answer.valid))
      .add("file", json_text(answer.file))
      .add("save", save_json(answer.save))
      .add("drawingRefused", json_text(answer.drawing_refused))
      .add("results", list_json(answer.results, result_json))
      .add("verdict", verdict_json(answer.verdict))
      .add("drawing", drawing_json(answer.drawing))
      .add("midChordLine", json_text(answer.mid_chord_line))
      .add("midChordLineShown", json_text(answer.mid_chord_line_shown))
      .add("advice", list_json(answer.advice, line_json))
      .add("diagnostic",
           answer.diagnostic ? line_json(*answer.diagnostic) : "null");
  // Unlike "diagnostic", this key is absent when there is nothing to give, so a reader has to test
  // for the key itself.
  if (answer.explore) json.add("explore", explore_json(*answer.explore));
  return json.done();
}

// No other key is written, so a reader must look at "loaded" before it reaches for "fields" or
// "verdict".
std::string refusal_json(const std::string& message) {
  return JsonObject()
      .add("loaded", json_bool(false))
      .add("message", json_text(message))
      .done();
}

}  // namespace cpstab
