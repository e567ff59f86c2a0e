#include "page/explore_answer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "basics/numbers.h"
#include "basics/smaller_larger.h"
#include "calculation/report.h"
#include "calculation/stability.h"
#include "page/explore.h"
#include "page/field_checks.h"
#include "page/request.h"
#include "sweep/bounds.h"
#include "sweep/plot.h"
#include "sweep/sweep.h"

namespace cpstab {

namespace {

struct ExploreRequest {
  int field = kNoField;
  std::string_view margin;
  double width = 0;
  bool kept_range = false;
  bool typed_range = false;  // from and to as a person typed them
  double from = 0;
  double to = 0;
  std::uint64_t count = 0;
};

Error bad_request() {
  Error error;
  error.problem = Problem::cannot_read;
  error.file = kExploreFile;
  return error;
}

// The range's two ends and its count of values, as an answer gave them;
// without a count, the ends as a person typed them in the language.
bool parse_range(std::string_view bytes, const Language& language,
                 ExploreRequest& request) {
  std::string_view from;
  std::string_view to;
  std::string_view count;
  if (!request_parts(bytes, {{"from", &from}, {"to", &to}, {"count", &count}}))
    return false;
  // Without a count, the ends a person typed: any two numbers.
  request.typed_range = count.empty();
  request.kept_range = !request.typed_range;
  if (request.typed_range)
    return typed_real(from, language, request.from) &&
           typed_real(to, language, request.to);
  return parse_real(from, request.from) == ValueError::none &&
         parse_real(to, request.to) == ValueError::none &&
         parse_repeat_count(count, request.count);
}

bool parse_request(std::string_view bytes, const Language& language,
                   ExploreRequest& request) {
  std::string_view field;
  std::string_view width;
  std::string_view range;
  if (!request_parts(bytes, {{"field", &field},
                             {"margin", &request.margin},
                             {"width", &width},
                             {"range", &range}}))
    return false;
  request.field = field_index(field);
  return is_explorable(request.field) && request_width(width, request.width) &&
         (range.empty() || parse_range(range, language, request));
}

std::string value_text(int field, double value) {
  return field_value_text(field, value);
}

std::string shown_text(int field, double value, const Language& language) {
  return number_in(language, field_value_text(field, value));
}

std::string key_text(int field, const GridKeys::Key& key) {
  return key.found ? value_text(field, key.value) : std::string();
}

// The fields that follow, as the changed design has them.
std::vector<FollowAnswer> follow_of(const Followers& follow,
                                    const RocketData& design) {
  std::vector<FollowAnswer> out;
  if (follow.L) out.push_back({"L", value_text(field::L, design.L)});
  if (follow.DMAX)
    out.push_back({"DMAX", value_text(field::DMAX, design.DMAX)});
  return out;
}

TableRowAnswer table_row(const RocketData& rocket, MarginTarget target,
                         const MarginAsked& asked, const Language& language) {
  const int f = target.field;
  TableRowAnswer row;
  row.name = kFields[static_cast<std::size_t>(f)].name;
  row.now = shown_text(f, field_value(rocket, f), language);
  row.found = target.found;
  // A value beyond what a person builds is said, not offered.
  if (target.found && !target_within_bounds(rocket, target, asked.margin)) {
    row.found = false;
    row.text = beyond_bounds_text(rocket, f, target.offered.value, asked.margin,
                                  language);
  } else if (target.found) {
    row.value = value_text(f, target.value);
    row.exact = shown_text(f, target.value, language);
    row.offered = value_text(f, target.offered.value);
    row.shown = shown_text(f, target.offered.value, language);
    row.margin = number_in(language, report_number(target.offered.results.SM));
    row.follow = follow_of(target.follow, target.offered.design);
  } else {
    row.text = no_value_for_margin(f, asked.margin, language);
  }
  return row;
}

std::vector<TableRowAnswer> table_rows(const RocketData& rocket,
                                       const MarginAsked& asked,
                                       const Language& language) {
  std::vector<TableRowAnswer> rows;
  if (!asked.ok) return rows;
  for (const MarginTarget& target : values_for_margin(rocket, asked.margin))
    rows.push_back(table_row(rocket, target, asked, language));
  return rows;
}

// The grid the plot shows: the one kept while a person works on the plot,
// as long as it holds the value, else one chosen around the value that
// reaches the margin aimed at.
ExploreGrid grid_of(const RocketData& rocket, const ExploreRequest& request,
                    const PlotLayout& layout, double aim) {
  const double own = field_value(rocket, request.field);
  if (request.typed_range) {
    const ExploreGrid typed =
        explore_grid(request.field, smaller(request.from, request.to),
                     larger(request.from, request.to), layout);
    if (typed.count >= 2) return typed;
  }
  if (request.kept_range) {
    const ExploreGrid kept = explore_grid_kept(request.field, request.from,
                                               request.to, request.count);
    if (kept.count >= 2 && own >= kept.from() && own <= kept.to()) return kept;
  }
  return explore_grid_for(rocket, request.field, layout, aim);
}

// Where the plot's frame lies across the width it is made for.
void place_frame(const PlotArea& area, PlotAnswer& plot) {
  plot.width = shortest_text(area.width).view();
  plot.left = shortest_text(area.left).view();
  plot.right = shortest_text(area.right).view();
}

KeysAnswer keys_answer(int field, const GridKeys& keys) {
  return {key_text(field, keys.down),      key_text(field, keys.up),
          key_text(field, keys.page_down), key_text(field, keys.page_up),
          key_text(field, keys.home),      key_text(field, keys.end)};
}

// What follows the field for each value of the grid, so that a value picked
// on the plot is set with its fin's L, as simple as Compute L gives it (or
// its D's DMAX).
void add_following(const RocketData& rocket, const ExploreGrid& grid,
                   ExploreAnswer& answer) {
  const Followers follow = followers(rocket, grid.field, Twins::follow);
  FollowingAnswer l{"L", {}};
  FollowingAnswer dmax{"DMAX", {}};
  for (std::uint64_t i = 0; i < grid.count; ++i) {
    const RocketData design =
        with_followers(with_value(rocket, grid.field, grid.value(i)), follow);
    if (follow.L)
      l.values.push_back(value_text(field::L, offered_mid_chord_line(design)));
    if (follow.DMAX)
      dmax.values.push_back(value_text(field::DMAX, design.DMAX));
  }
  if (follow.L) answer.follow.push_back(std::move(l));
  if (follow.DMAX) answer.follow.push_back(std::move(dmax));
}

// The plot of the margin over the grid, and what a pointer or a key picks
// on it.
void add_plot(const RocketData& rocket, int field, const ExploreGrid& grid,
              const PlotLayout& layout, double aim, const Language& language,
              ExploreAnswer& answer) {
  const double own = field_value(rocket, field);
  const SweepRange range = grid.range();
  const std::vector<Stretch> stretches = margin_stretches(rocket, range);
  Plot picture =
      sweep_plot_for_page(rocket, range, stretches, language, layout, aim);
  answer.value = value_text(field, own);
  answer.shown = shown_text(field, own, language);
  answer.plot.svg = std::move(picture.svg);
  answer.plot.notes = std::move(picture.notes);
  answer.range = {
      value_text(field, grid.from()), value_text(field, grid.to()),
      std::string(whole_text(static_cast<long long>(grid.count)).view())};
  answer.values.reserve(grid.count);
  for (std::uint64_t i = 0; i < grid.count; ++i)
    answer.values.push_back(value_text(field, grid.value(i)));
  add_following(rocket, grid, answer);
  answer.keys = keys_answer(field, grid_keys(grid, own));
  // What follows the field is said first, as cpstab-sweep says it.
  const Followers follow = followers(rocket, field, Twins::follow);
  answer.crossings = followers_notes(rocket, follow, language);
  answer.crossings_exact =
      followers_notes(rocket, follow, language, Figures::every_digit);
  for (const Stretch& stretch : stretches) {
    answer.crossings.push_back(stretch_text(stretch, field, language));
    answer.crossings_exact.push_back(
        stretch_text(stretch, field, language, Figures::every_digit));
  }
}

}  // namespace

Result<ExploreAnswer> explore_answer(std::string_view bytes,
                                     const RocketData* rocket,
                                     const Language& language) {
  ExploreRequest request;
  if (!parse_request(bytes, language, request)) return bad_request();
  const int field = request.field;
  const MarginAsked asked = margin_asked(request.margin, language);
  const PlotLayout layout = page_plot_layout(request.width);
  ExploreAnswer answer;
  answer.field = kFields[static_cast<std::size_t>(field)].name;
  answer.label = field_label(field, language);
  answer.margin_error = asked.error;
  if (asked.ok)
    answer.margin_shown =
        number_in(language, shortest_text(asked.margin).view());
  place_frame(sweep_plot_area(layout), answer.plot);
  if (!rocket) return answer;
  // The margin asked for is drawn on the plot, when it is one, and the
  // first range reaches it.
  const double aim =
      asked.ok ? asked.margin : std::numeric_limits<double>::quiet_NaN();
  const ExploreGrid grid = grid_of(*rocket, request, layout, aim);
  if (grid.count >= 2)
    add_plot(*rocket, field, grid, layout, aim, language, answer);
  answer.table = table_rows(*rocket, asked, language);
  return answer;
}

}  // namespace cpstab
