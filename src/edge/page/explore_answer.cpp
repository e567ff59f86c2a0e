#include "page/explore_answer.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "basics/numbers.h"
#include "calculation/report.h"
#include "calculation/stability.h"
#include "page/explore.h"
#include "page/json_writer.h"
#include "page/request.h"
#include "sweep/plot.h"
#include "sweep/sweep.h"

namespace cpstab {

namespace {

struct ExploreRequest {
  int field = kNoField;
  std::string_view margin;
  double width = 0;
  bool kept_range = false;
  double from = 0;
  double to = 0;
  std::uint64_t count = 0;
};

constexpr std::size_t kTexts = 6;

Error bad_request() {
  Error error;
  error.problem = Problem::cannot_read;
  error.file = kExploreFile;
  return error;
}

bool parse_request(std::string_view bytes, ExploreRequest& request) {
  std::vector<std::string_view> texts;
  if (!request_texts(bytes, texts) || texts.size() != kTexts) return false;
  request.field = field_index(texts[0]);
  if (!is_explorable(request.field)) return false;
  request.margin = texts[1];
  if (!request_width(texts[2], request.width)) return false;
  if (texts[3].empty() && texts[4].empty() && texts[5].empty()) return true;
  request.kept_range = true;
  return parse_real(texts[3], request.from) == ValueError::none &&
         parse_real(texts[4], request.to) == ValueError::none &&
         parse_repeat_count(texts[5], request.count);
}

std::string value_text(int field, double value) {
  return field_value_text(field, value);
}

std::string shown_text(int field, double value, const Language& language) {
  return number_in(language, field_value_text(field, value));
}

std::string key_json(int field, const GridKeys::Key& key) {
  return json_text(key.found ? value_text(field, key.value) : std::string());
}

std::string table_json(const RocketData& rocket, const MarginAsked& asked,
                       const Language& language) {
  std::vector<std::string> rows;
  if (!asked.ok) return json_list(rows);
  for (const MarginTarget& target : values_for_margin(rocket, asked.margin)) {
    const int f = target.field;
    rows.push_back(
        JsonObject()
            .add("name", json_text(kFields[static_cast<std::size_t>(f)].name))
            .add("now",
                 json_text(shown_text(f, field_value(rocket, f), language)))
            .add("found", json_bool(target.found))
            .add("value", json_text(target.found ? value_text(f, target.value)
                                                 : std::string()))
            .add("shown",
                 json_text(target.found ? shown_text(f, target.value, language)
                                        : std::string()))
            .add("margin",
                 json_text(
                     target.found
                         ? number_in(language, report_number(target.results.SM))
                         : std::string()))
            .add("text",
                 json_text(target.found ? std::string()
                                        : no_value_for_margin(f, asked.margin,
                                                              language)))
            .done());
  }
  return json_list(rows);
}

// The grid the plot shows: the one kept while a person works on the plot,
// as long as it holds the value, else one chosen around the value.
ExploreGrid grid_of(const RocketData& rocket, const ExploreRequest& request,
                    const PlotLayout& layout) {
  const double own = field_value(rocket, request.field);
  if (request.kept_range) {
    const ExploreGrid kept = explore_grid_kept(request.field, request.from,
                                               request.to, request.count);
    if (kept.count >= 2 && own >= kept.from() && own <= kept.to()) return kept;
  }
  return explore_grid_for(rocket, request.field, layout);
}

}  // namespace

Result<std::string> explore_json(std::string_view bytes,
                                 const RocketData* rocket,
                                 const Language& language) {
  ExploreRequest request;
  if (!parse_request(bytes, request)) return bad_request();
  const int field = request.field;
  const MarginAsked asked = margin_asked(request.margin, language);
  const PlotLayout layout = page_plot_layout(request.width);
  const PlotArea area = sweep_plot_area(layout);
  JsonObject answer;
  answer.add("field", json_text(kFields[static_cast<std::size_t>(field)].name))
      .add("label", json_text(field_label(field, language)))
      .add("marginError", json_text(asked.error))
      .add("marginShown",
           json_text(asked.ok ? number_in(language,
                                          shortest_text(asked.margin).view())
                              : std::string()));
  const ExploreGrid grid =
      rocket ? grid_of(*rocket, request, layout) : ExploreGrid{};
  Plot picture;
  std::vector<std::string> notes;
  std::vector<std::string> crossings;
  std::vector<std::string> values;
  GridKeys keys;
  double own = 0;
  if (grid.count >= 2) {
    own = field_value(*rocket, field);
    const SweepRange range = grid.range();
    const std::vector<Stretch> stretches = margin_stretches(*rocket, range);
    picture = sweep_plot_for_page(*rocket, range, stretches, language, layout);
    for (const std::string& note : picture.notes)
      notes.push_back(json_text(note));
    for (const Stretch& stretch : stretches)
      crossings.push_back(json_text(stretch_text(stretch, field, language)));
    values.reserve(grid.count);
    for (std::uint64_t i = 0; i < grid.count; ++i)
      values.push_back(json_text(value_text(field, grid.value(i))));
    keys = grid_keys(grid, own);
  }
  const bool shown = grid.count >= 2;
  answer.add("value", json_text(shown ? value_text(field, own) : std::string()))
      .add("shown",
           json_text(shown ? shown_text(field, own, language) : std::string()))
      .add("plot",
           JsonObject()
               .add("svg", json_text(picture.svg))
               .add("notes", json_list(notes))
               .add("width", json_text(shortest_text(area.width).view()))
               .add("left", json_text(shortest_text(area.left).view()))
               .add("right", json_text(shortest_text(area.right).view()))
               .done())
      .add("range",
           JsonObject()
               .add("from", json_text(shown ? value_text(field, grid.from())
                                            : std::string()))
               .add("to", json_text(shown ? value_text(field, grid.to())
                                          : std::string()))
               .add("count",
                    json_text(
                        shown ? std::string(whole_text(static_cast<long long>(
                                                           grid.count))
                                                .view())
                              : std::string()))
               .done())
      .add("values", json_list(values))
      .add("keys", JsonObject()
                       .add("down", key_json(field, keys.down))
                       .add("up", key_json(field, keys.up))
                       .add("pageDown", key_json(field, keys.page_down))
                       .add("pageUp", key_json(field, keys.page_up))
                       .add("home", key_json(field, keys.home))
                       .add("end", key_json(field, keys.end))
                       .done())
      .add("crossings", json_list(crossings))
      .add("table",
           rocket ? table_json(*rocket, asked, language) : json_list({}));
  return answer.done();
}

}  // namespace cpstab
