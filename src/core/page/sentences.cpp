/*
 * Builds the page's messages as whole sentences in the language the caller gives: each template is
 * marked with N_ and handed to fill, which puts the arguments in by the names in braces, so a
 * translation may place them in another order. The functions share no state and need no order of
 * calls. Reasons and diagnostics go in as the caller words them and without a closing full stop,
 * since the template adds it; names of opened files pass through file_name_text first.
 */
#include "page/sentences.h"

#include "basics/safe_text.h"
#include "rocket/rocket_data.h"

namespace cpstab {

namespace {

// File names are shown whole up to this many bytes.
constexpr std::size_t kMaxNameShown = 100;

}  // namespace

std::string link_not_loaded(std::string_view why, const Language& language) {
  // TRANSLATORS: {why} is a clause that says what the link lacks.
  return fill(language, N_("This link was not loaded: {why}."), {{"why", why}});
}

std::string kept_design_not_loaded(std::string_view why,
                                   const Language& language) {
  return fill(language,
              N_("The design kept from your last visit was not loaded: "
                 "{why}."),
              {{"why", why}});
}

std::string file_opened(std::string_view name, const Language& language) {
  return fill(language, N_("Opened {file}."), {{"file", file_name_text(name)}});
}

std::string file_not_opened(std::string_view diagnostic,
                            const Language& language) {
  // TRANSLATORS: {diagnostic} is the reader's diagnostic of the file.
  return fill(language, N_("{diagnostic}. The fields are as they were."),
              {{"diagnostic", diagnostic}});
}

std::string no_results(std::string_view field_error, const Language& language) {
  return fill(language, N_("No results: {why}."), {{"why", field_error}});
}

std::string data_file_not_saved(std::string_view field_error,
                                const Language& language) {
  // kDataFileName is the program's own constant, so it goes in directly, while the name of an
  // opened file is first made printable and limited in length.
  return fill(language, N_("{file} was not saved: {why}."),
              {{"file", kDataFileName}, {"why", field_error}});
}

std::string drawing_not_saved(std::string_view field_error,
                              const Language& language) {
  return fill(language, N_("There is no drawing to save: {why}."),
              {{"why", field_error}});
}

std::string save_keeps(std::string_view name, const Language& language) {
  // TRANSLATORS: {data_file} is dadoscp.txt, the button's name; {file} the
  // name of the file opened.
  return fill(language,
              N_("Save {data_file} keeps the text of {file}, its notes and "
                 "line ends included, and writes only the values that "
                 "changed."),
              {{"data_file", kDataFileName}, {"file", file_name_text(name)}});
}

std::string save_writes_anew(std::string_view name, std::string_view why,
                             const Language& language) {
  return fill(language,
              N_("Save {data_file} writes a new file of the values alone, "
                 "without the notes of {file}: {why}."),
              {{"data_file", kDataFileName},
               {"file", file_name_text(name)},
               {"why", why}});
}

// A clause, not a sentence: it starts in lower case and has no full stop, so that it can follow
// the colon of save_writes_anew as its reason.
std::string values_would_differ(const Language& language) {
  return fill(language, N_("with the values written into its text, it would "
                           "not read as the fields show"));
}

// Only "in" is looked up in the language; any other unit, the empty one included, comes back
// unchanged.
std::string unit_name(std::string_view unit, const Language& language) {
  // TRANSLATORS: the inch, the unit's short name after a length, as "12
  // in".
  if (unit == "in") return fill(language, N_("in"));
  return std::string(unit);
}

std::string length_of_rocket(std::string_view length, std::string_view unit,
                             const Language& language) {
  // The length arrives as text and is put into the language's form once, for both sentences below.
  const std::string shown = number_in(language, length);
  // Without a unit a separate template is used, since an empty {unit} in the other one would leave
  // a space before the comma: "59 ,".
  if (unit.empty())
    return fill(language,
                N_("The length is {length}, from the nose tip to the end of "
                   "the body."),
                {{"length", shown}});
  // TRANSLATORS: {unit} is the unit's short name, such as cm.
  return fill(language,
              N_("The length is {length} {unit}, from the nose tip to the "
                 "end of the body."),
              {{"length", shown}, {"unit", unit}});
}

// Shared by the sentences above that name an opened file, so that the limit of kMaxNameShown holds
// alike in all of them.
std::string file_name_text(std::string_view name) {
  return printable_text(name, kMaxNameShown);
}

}  // namespace cpstab
