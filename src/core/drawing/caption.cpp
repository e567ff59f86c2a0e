/*
 * Builds the drawing's wording by filling translatable templates in the language given. Small
 * phrases, such as the fins, the nose cone or the reason for an omission, are filled first and
 * then go as values into a whole sentence. The margin's label and the caption take the margin's
 * text and its percentage from the same helpers and test them in the same way, so the two agree.
 * Breaking into lines comes last, on finished text: margin_label_lines wraps its own label, while
 * caption_sentences returns unbroken sentences for caption_lines to wrap. No state is kept between
 * calls.
 */
#include "drawing/caption.h"

#include <cmath>
#include <cstddef>

#include "basics/numbers.h"
#include "basics/smaller_larger.h"
#include "calculation/report.h"
#include "drawing/scale.h"
#include "svg/svg.h"

namespace cpstab::drawing {

namespace {

// A number of the caption, in the language: a value of the data file or a
// result, as the report shows it.
std::string caption_number(double value, const Language& language) {
  // Quoted figures and the six results go through here; values worked out for the caption alone,
  // such as the rocket's length, are formatted with Figure::worked_out instead.
  return sentence_number(value, Figure::quoted, language);
}

// "ogive nose cone".
std::string nose_cone_name(std::int32_t code, const Language& language) {
  const NoseShape* shape = nose_shape(code);
  // A code without a shape gives a null pointer, so this must come before shape->name is read. The
  // phrase still fits the place of {nose_cone} in the rocket's sentence.
  if (!shape) return fill(language, N_("unknown nose cone"));
  return fill(language,
              // TRANSLATORS: {shape} is a nose cone's shape, as "ogive".
              N_("{shape} nose cone"),
              {{"shape", template_in(language, shape->name)}});
}

// "D is 0, not a length greater than 0": why the value is not drawn.
std::string why_not_drawn(const NotDrawn& part, const Language& language) {
  // The switch only picks a template, and the fill at the end puts in the name and the value. A
  // new Undrawable value needs a case of its own here, or the pointer would still be null at that
  // fill.
  const char* why = nullptr;
  switch (part.why) {
    case Undrawable::length_not_finite:
      why = N_("{name} is {value}, not a length that can be drawn");
      break;
    case Undrawable::length_not_positive:
      why = N_("{name} is {value}, not a length greater than 0");
      break;
    case Undrawable::length_too_large:
      why = N_("{name} is {value}, too large to draw");
      break;
    case Undrawable::length_too_small:
      why = N_("{name} is {value}, too small to draw");
      break;
    case Undrawable::position_too_far:
      why = N_("{name} is {value}, too far from the nose tip to draw");
      break;
    case Undrawable::position_not_finite:
      // NaN has no number worth quoting, so this sentence gives the name alone. An infinite
      // position goes on to the template that shows its value.
      if (std::isnan(part.value))
        return fill(language,
                    N_("{name} cannot be worked out from these values"),
                    {{"name", part.name}});
      why = N_("{name} is {value}, not a place on the rocket");
      break;
    case Undrawable::corners_too_far:
      // This reason concerns several corners at once, so it uses neither part.name nor part.value.
      // It also names the fins itself, which not_drawn_line has to allow for.
      return fill(
          language,
          N_("the fins: their corners lie too far from the nose tip to draw"));
  }
  return fill(
      language, why,
      {{"name", part.name}, {"value", caption_number(part.value, language)}});
}

// The caption's line of a part or a mark that is not drawn.
std::string not_drawn_line(const NotDrawn& part, const Language& language) {
  // Worked out first because every case below uses it. The two marks return a complete sentence of
  // their own; the parts only choose a fragment, which is later set into "Not drawn: {what}."
  const std::string why = why_not_drawn(part, language);
  const char* what = nullptr;
  switch (part.what) {
    case Omitted::cg_mark:
      return fill(language, N_("No centre-of-gravity mark: {why}."),
                  {{"why", why}});
    case Omitted::cp_mark:
      return fill(language, N_("No centre-of-pressure mark: {why}."),
                  {{"why", why}});
    case Omitted::body_and_nose:
      // TRANSLATORS: what the drawing leaves out, and why, said after "Not
      // drawn: ".
      what = N_("the body tube and the nose cone: {why}");
      break;
    case Omitted::nose:
      what = N_("the nose cone: {why}");
      break;
    case Omitted::fins:
      what = N_("the fins: {why}");
      break;
  }
  // The reason for corners_too_far already opens with "the fins:", so it is used as it stands.
  // Filling it into the fins' template would give "the fins: the fins: their corners lie too
  // far...".
  const std::string part_text = part.why == Undrawable::corners_too_far
                                    ? why
                                    : fill(language, what, {{"why", why}});
  return fill(language, N_("Not drawn: {what}."), {{"what", part_text}});
}

// The six results as the report line gives them, in the language.
std::string results_text(const StabilityResults& s, const Language& language) {
  std::string text;
  // The space goes before each number but the first, so the text has none at either end.
  for (const auto& result : in_report_order(s))
    text += (text.empty() ? "" : " ") + caption_number(result.value, language);
  return text;
}

std::string fins_text(std::int32_t N, const Language& language) {
  // Zero has a message of its own, so the plural forms below serve only the other counts.
  if (N == 0) return fill(language, N_("no fins"));
  const NumberText count = whole_text(N);
  // The count is passed twice: once to choose between the singular and plural forms, and once as
  // the value of {count}.
  return fill(language, NP_("{count} fin", "{count} fins"), count.view(),
              {{"count", count.view()}});
}

// The label's template, with the margin's share of the rocket's length
// where it has one.
PluralMessage margin_template(MarginClass margin_class, bool share) {
  // Each pairing of the three outcomes (unstable, overstable, neither) with or without a share has
  // a complete template, six in all. A translation can then order the whole label freely, and a
  // new margin class with its own wording needs one template in each half.
  if (!share)
    return margin_class == MarginClass::unstable
               ? NP_("SM = {SM} caliber: unstable",
                     "SM = {SM} calibers: unstable")
           : margin_class == MarginClass::overstable
               ? NP_("SM = {SM} caliber: overstable",
                     "SM = {SM} calibers: overstable")
               : NP_("SM = {SM} caliber", "SM = {SM} calibers");
  if (margin_class == MarginClass::unstable)
    // xgettext:no-c-format
    return NP_("SM = {SM} caliber, {percent} % of the length: unstable",
               "SM = {SM} calibers, {percent} % of the length: unstable");
  if (margin_class == MarginClass::overstable)
    // xgettext:no-c-format
    return NP_("SM = {SM} caliber, {percent} % of the length: overstable",
               "SM = {SM} calibers, {percent} % of the length: overstable");
  // xgettext:no-c-format
  return NP_("SM = {SM} caliber, {percent} % of the length",
             "SM = {SM} calibers, {percent} % of the length");
}

// The label, in one line.
std::string margin_label(double SM, MarginClass margin_class, double percent,
                         const Language& language) {
  // The share is left out when it is not a number or when the margin reaches beyond the rocket.
  // The NaN test comes first, so beyond_the_rocket is never asked about NaN. caption_sentences
  // makes the same two tests, and explains the second case in words.
  const bool share = !std::isnan(percent) && !beyond_the_rocket(percent);
  // The plural form is chosen from this text, the margin as shown, and not from SM itself.
  // number_in then gives the same text in the language's form for {SM}.
  const NumberText shown = verdict_margin_text(SM);
  const PluralMessage label = margin_template(margin_class, share);
  const std::string margin = number_in(language, shown.view());
  if (!share) return fill(language, label, shown.view(), {{"SM", margin}});
  return fill(language, label, shown.view(),
              {{"SM", margin},
               {"percent", number_in(language, percent_text(percent).view())}});
}

// A length of the caption, with the unit's name after it where one is given.
std::string caption_length(const std::string& number, std::string_view unit) {
  // The number arrives already written in the language. With "59.5" and "cm" the result is "59.5
  // cm"; with an empty unit it is "59.5", with no space left at its end.
  std::string text = number;
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

// "The rocket of dadoscp.txt to scale, in cm: 3 fins, ogive nose cone."
std::string rocket_sentence(const RocketData& r, const Language& language,
                            std::string_view unit) {
  const std::string fins = fins_text(r.N, language);
  const std::string nose_cone = nose_cone_name(r.T, language);
  // An empty unit needs a different sentence, since the other template would leave nothing between
  // "in" and the colon.
  if (unit.empty())
    return fill(
        language,
        // TRANSLATORS: {fins} is "no fins", "1 fin" or "3 fins";
        // {nose_cone} "ogive nose cone" and the like.
        N_("The rocket of {file} to scale, in its own unit of "
           "length: {fins}, {nose_cone}."),
        {{"file", kDataFileName}, {"fins", fins}, {"nose_cone", nose_cone}});
  return fill(
      language,
      // TRANSLATORS: {unit} is the user's unit of length: "mm", "cm", "in".
      N_("The rocket of {file} to scale, in {unit}: {fins}, {nose_cone}."),
      {{"file", kDataFileName},
       {"unit", unit},
       {"fins", fins},
       {"nose_cone", nose_cone}});
}

}  // namespace

std::string title_text(const Language& language) {
  // The file's name goes in as a value, so translators handle the sentence and not the name.
  return fill(language, N_("The rocket of {file}"), {{"file", kDataFileName}});
}

std::vector<std::string> margin_label_lines(const RocketData& rocket,
                                            const StabilityResults& results,
                                            const Verdict& verdict,
                                            const TextSizes& sizes,
                                            const Language& language) {
  const double percent = margin_percent(verdict, rocket, results);
  const std::string label =
      margin_label(results.SM, verdict.margin_class, percent, language);
  // A character is taken as kCharacterWidth times the font size wide, so the quotient is how many
  // fit across the extent. It is rounded down, as a part of a character does not fit: 41.7 gives
  // 41 columns. The lower limit of 1 keeps a very large font from asking for lines of no
  // characters, so 0.4 also gives 1.
  const auto columns = static_cast<std::size_t>(
      larger(1, std::floor(kHundredthsPerExtent /
                           (svg::kCharacterWidth * sizes.font()))));
  std::vector<std::string> lines;
  svg::wrap(label, columns, lines);
  return lines;
}

std::vector<std::string> caption_sentences(
    const RocketData& r, const StabilityResults& s, const Verdict& verdict,
    const SideView& view, const std::vector<Advice>& advice,
    const Language& language, std::string_view unit) {
  // The sentences go in reading order: the rocket, the results, the margin, the centres, then one
  // for each omission and one for each piece of advice. With one omission and two pieces of advice
  // that makes seven, or six when the margin's percentage is NaN, because its sentence is then
  // left out.
  std::vector<std::string> text;
  text.push_back(rocket_sentence(r, language, unit));
  // The names stand in the template while the values follow in_report_order, so a change to either
  // order has to be made in both.
  text.push_back(fill(language, N_("CNF XF KFB CNR XCP SM: {results}"),
                      {{"results", results_text(s, language)}}));
  const double percent = margin_percent(verdict, r, s);
  const NumberText margin = verdict_margin_text(s.SM);
  const std::string length = caption_length(
      sentence_number(rocket_length(r), Figure::worked_out, language), unit);
  // Of the two margin sentences at most one is added. A margin beyond the rocket is described in
  // words, as a percentage of the length would mislead there; with NaN neither branch is taken.
  if (!std::isnan(percent) && beyond_the_rocket(percent))
    text.push_back(
        fill(language,
             // TRANSLATORS: {SM} is the margin in calibers, {length} the
             // rocket's length, as "59.5 cm".
             NP_("The margin, SM = {SM} caliber, puts the centre of gravity "
                 "outside the rocket, whose length from the nose tip to the "
                 "end of the body is {length}.",
                 "The margin, SM = {SM} calibers, puts the centre of gravity "
                 "outside the rocket, whose length from the nose tip to the "
                 "end of the body is {length}."),
             margin.view(),
             {{"SM", number_in(language, margin.view())}, {"length", length}}));
  else if (!std::isnan(percent))
    text.push_back(
        fill(language,
             // xgettext:no-c-format
             NP_("The margin, {SM} caliber, is {percent} % of the length "
                 "from the nose tip to the end of the body, {length}.",
                 "The margin, {SM} calibers, is {percent} % of the length "
                 "from the nose tip to the end of the body, {length}."),
             margin.view(),
             {{"SM", number_in(language, margin.view())},
              {"percent", sentence_number(percent, Figure::percent, language)},
              {"length", length}}));
  // A centre of pressure that cannot be worked out has no number to say.
  const std::string CG = caption_length(caption_number(r.CG, language), unit);
  // Infinity takes the second sentence as well as NaN. That sentence still explains the symbols
  // and gives CG, so only the value of XCP is lost.
  if (std::isfinite(s.XCP))
    text.push_back(fill(
        language,
        N_("Quartered circle: the centre of gravity, CG = {CG}. Circle with a "
           "dot: the centre of pressure, XCP = {XCP}. Ticks: the nose's own "
           "centre of pressure XN and the fins' XF."),
        {{"CG", CG},
         {"XCP",
          caption_length(sentence_number(s.XCP, Figure::worked_out, language),
                         unit)}}));
  else
    text.push_back(fill(
        language,
        N_("Quartered circle: the centre of gravity, CG = {CG}. Circle with a "
           "dot: the centre of pressure XCP, which these values leave "
           "unknown. Ticks: the nose's own centre of pressure XN and the "
           "fins' XF."),
        {{"CG", CG}}));
  // Omissions keep the order in which the view lists them, and come before the warnings.
  for (const NotDrawn& part : view.not_drawn)
    text.push_back(not_drawn_line(part, language));
  for (const Advice& line : advice)
    text.push_back(
        fill(language, N_("Warning: {advice}"), {{"advice", line.text}}));
  return text;
}

std::vector<std::string> caption_lines(const std::vector<std::string>& text) {
  std::vector<std::string> lines;
  // svg::wrap adds to the lines already there. Calling it once for each sentence makes every
  // sentence begin on a new line, even where the last one left room.
  for (const std::string& line : text) svg::wrap(line, kCaptionColumns, lines);
  return lines;
}

}  // namespace cpstab::drawing
