/*
 * Puts a finished plot geometry into words in the given language. plot_words reads the geometry
 * and computes no margin of its own, so the words rest on the same values as the drawing. The tick
 * and crossing texts keep the geometry's order and number, so the text at an index belongs to the
 * tick or crossing at that index. note_lines is a separate step, since wrapping needs a width in
 * characters that the words do not depend on.
 */
#include "sweep/plot_notes.h"

#include "basics/numbers.h"
#include "calculation/report.h"
#include "calculation/verdict.h"
#include "diagnostics/diagnostics.h"
#include "rocket/rocket_data.h"
#include "svg/svg.h"

namespace cpstab::plot {

namespace {

std::string margin_text(double margin, const Language& language) {
  return sentence_number(margin, Figure::margin, language);
}

std::string value_text(int field, double value, const Language& language) {
  return number_in(language, field_value_text(field, value));
}

std::vector<std::string> tick_texts(const std::vector<double>& ticks,
                                    const Language& language) {
  std::vector<std::string> out;
  for (const double tick : ticks)
    out.push_back(number_in(language, significant_text(tick, 6).view()));
  return out;
}

// The crossings' titles, which give the field's value to every digit.
std::vector<std::string> crossing_texts(int field,
                                        const std::vector<Crossing>& crossings,
                                        const Language& language) {
  std::vector<std::string> out;
  const std::string name = kFields[static_cast<std::size_t>(field)].name;
  for (const Crossing& c : crossings) {
    // Here c.margin is the threshold crossed, not a margin computed at c.value.
    if (!c.between) {
      out.push_back(name + " = " + value_text(field, c.value, language) +
                    ": SM " + margin_text(c.margin, language));
      continue;
    }
    // For whole numbers c.value lies half way, such as 1.5 between N = 1 and N = 2, which no
    // design has. The title therefore gives the two neighbours, each with its own computed margin.
    const auto at = [&](double value, double margin) {
      return name + " = " + value_text(field, value, language) + " (" +
             margin_text(margin, language) + ")";
    };
    out.push_back(fill(language,
                       // TRANSLATORS: where SM crosses {margin} between two
                       // whole values, as "N = 1 (0.88)" and "N = 2 (2.44)".
                       N_("SM {margin} between {below} and {above}"),
                       {{"margin", margin_text(c.margin, language)},
                        {"below", at(c.below, c.below_margin)},
                        {"above", at(c.above, c.above_margin)}}));
  }
  return out;
}

// The first three notes are always present; the others depend on what the geometry holds, so a
// sweep's plot has three to six.
std::vector<std::string> note_sentences(int field, const Geometry& geometry,
                                        const Language& language) {
  std::vector<std::string> notes;
  // These limits come from the constants that thresholds_between uses too, so the sentence follows
  // a change to them.
  notes.push_back(
      fill(language,
           N_("Shaded: SM from {one} to {top} calibers, the usual aim. "
              "Dashed: {overstable} calibers, overstable above."),
           {{"one", margin_text(kOneCaliber, language)},
            {"top", margin_text(kUsualAimTop, language)},
            {"overstable", margin_text(kOverstableMargin, language)}}));
  // The thresholds are written out in the message itself: a change to the limits in
  // thresholds_between must be made here by hand.
  notes.push_back(
      fill(language, N_("Circles: where SM crosses 0, 1, 2 or 4.")));
  const std::string own_value = value_text(field, geometry.own.value, language);
  notes.push_back(
      fill(language,
           geometry.own.inside
               ? N_("Dot: {file}'s {name} = {value}.")
               : N_("{file}'s {name} = {value} lies outside the range."),
           {{"file", kDataFileName},
            {"name", kFields[static_cast<std::size_t>(field)].name},
            {"value", own_value}}));
  // One field is swept at a time, so at most one of the next two notes appears: L follows only S,
  // A, B or M, and DMAX only D.
  if (geometry.follow.L)
    notes.push_back(fill(language, N_("L follows: each design's L is its fin's "
                                      "mid-chord line.")));
  if (geometry.follow.DMAX)
    notes.push_back(fill(language, N_("DMAX follows D, equal to it.")));
  if (!geometry.no_verdict.empty())
    notes.push_back(fill(
        language, N_("Grey: no verdict, where the equations do not apply.")));
  // The flag is set before the margin axis is clamped; the axis limits alone would not tell
  // whether anything was cut.
  if (geometry.frame.cut)
    notes.push_back(
        fill(language,
             N_("Margins beyond those shown are cut off at the plot's edge.")));
  return notes;
}

std::string title_text(int field, const Language& language) {
  return fill(language, N_("SM against {field}"),
              {{"field", field_label(field, language)}});
}

std::string field_axis_text(int field, const Language& language) {
  const std::string name = kFields[static_cast<std::size_t>(field)].name;
  if (is_whole_field(field)) return name;
  return fill(language, N_("{name}, in the data file's unit"),
              {{"name", name}});
}

std::string margin_axis_text(const Language& language) {
  return fill(language, N_("SM, calibers"));
}

}  // namespace

// The field must be the one the geometry was made for: it decides how values are written, and it
// indexes kFields unchecked.
Words plot_words(int field, const Geometry& geometry,
                 const Language& language) {
  Words words;
  words.title = title_text(field, language);
  words.field_axis = field_axis_text(field, language);
  words.margin_axis = margin_axis_text(language);
  words.own_label = kDataFileName;
  words.margin_ticks = tick_texts(geometry.margin_ticks, language);
  words.field_ticks = tick_texts(geometry.field_ticks, language);
  words.crossings = crossing_texts(field, geometry.crossings, language);
  words.notes = note_sentences(field, geometry, language);
  return words;
}

std::vector<std::string> note_lines(const std::vector<std::string>& notes,
                                    std::size_t columns) {
  std::vector<std::string> lines;
  // Each note is wrapped by itself into the one list, in the notes' order; height_with_notes takes
  // a count of such lines.
  for (const std::string& note : notes) svg::wrap(note, columns, lines);
  return lines;
}

}  // namespace cpstab::plot
