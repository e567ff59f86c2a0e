/*
 * Builds the page's messages in English by joining fixed text with the caller's words. Short
 * messages go through sentence, which adds the closing full stop; longer ones are joined in place.
 * The reasons and diagnostics passed in must therefore come without a full stop of their own.
 * Nothing is kept between calls.
 */
#include "page_words.h"

#include "rocket_data.h"
#include "safe_text.h"

namespace cpstab {

namespace {

// File names are shown whole up to this many bytes.
constexpr std::size_t kMaxNameShown = 100;

// Adds no space between the parts, so start has to bring its own, as "No results: " does.
std::string sentence(std::string_view start, std::string_view rest) {
  return std::string(start) + std::string(rest) + ".";
}

}  // namespace

std::string link_not_loaded(std::string_view why) {
  return sentence("This link was not loaded: ", why);
}

std::string kept_design_not_loaded(std::string_view why) {
  return sentence("The design kept from your last visit was not loaded: ", why);
}

std::string file_opened(std::string_view name) {
  return sentence("Opened ", file_name_text(name));
}

// The empty rest only closes the diagnostic with a full stop before the second sentence follows.
std::string file_not_opened(std::string_view diagnostic) {
  return sentence(diagnostic, "") + " The fields are as they were.";
}

std::string no_results(std::string_view field_error) {
  return sentence("No results: ", field_error);
}

std::string data_file_not_saved(std::string_view field_error) {
  // The joined string is a temporary that lives until sentence has returned its own copy.
  return sentence(std::string(kDataFileName) + " was not saved: ", field_error);
}

std::string drawing_not_saved(std::string_view field_error) {
  return sentence("There is no drawing to save: ", field_error);
}

std::string save_keeps(std::string_view name) {
  return "Save " + std::string(kDataFileName) + " keeps the text of " +
         file_name_text(name) +
         ", its notes and line ends included, and writes only the values "
         "that changed.";
}

std::string save_writes_anew(std::string_view name, std::string_view why) {
  return "Save " + std::string(kDataFileName) +
         " writes a new file of the values alone, without the notes of " +
         file_name_text(name) + ": " + std::string(why) + ".";
}

std::string values_would_differ() {
  return "with the values written into its text, it would not read as the "
         "fields show";
}

std::string length_of_rocket(std::string_view length, std::string_view unit) {
  // The unit brings its own leading space, so "59" and "cm" give "59 cm," and an empty unit gives
  // "59,".
  return "The length is " + std::string(length) +
         (unit.empty() ? "" : " " + std::string(unit)) +
         ", from the nose tip to the end of the body.";
}

std::string file_name_text(std::string_view name) {
  return printable_text(name, kMaxNameShown);
}

}  // namespace cpstab
