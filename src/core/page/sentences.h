// The browser page's sentences around what the reader, the field checks and
// the verdict say: a link or a kept design that is not loaded, a file opened
// or refused, results and saves withheld, and what Save does with an opened
// file.
#pragma once

#include <string>
#include <string_view>

#include "wording/wording.h"

namespace cpstab {

// "This link was not loaded: it has no value for CG."
std::string link_not_loaded(std::string_view why,
                            const Language& language = kEnglish);
// "The design kept from your last visit was not loaded: ..."
std::string kept_design_not_loaded(std::string_view why,
                                   const Language& language = kEnglish);

// "Opened rocket.txt."
std::string file_opened(std::string_view name,
                        const Language& language = kEnglish);
// The reader's diagnostic, and "The fields are as they were."
std::string file_not_opened(std::string_view diagnostic,
                            const Language& language = kEnglish);

// "No results: S must be one number: "12 5" holds two."
std::string no_results(std::string_view field_error,
                       const Language& language = kEnglish);
// "dadoscp.txt was not saved: ..."
std::string data_file_not_saved(std::string_view field_error,
                                const Language& language = kEnglish);
// "There is no drawing to save: ..."
std::string drawing_not_saved(std::string_view field_error,
                              const Language& language = kEnglish);

// Beside the Save button, once a file is opened: whether its text is kept.
std::string save_keeps(std::string_view name,
                       const Language& language = kEnglish);
std::string save_writes_anew(std::string_view name, std::string_view why,
                             const Language& language = kEnglish);
// Why it is not: its values would read back otherwise than the fields show.
std::string values_would_differ(const Language& language = kEnglish);

// The unit's short name as the language writes it after a length: the
// inch, "in", is "pol" in Portuguese; mm and cm are the same everywhere.
std::string unit_name(std::string_view unit, const Language& language);

// Beside the margin's share of the length, what length that is: "The
// length is 59 cm, from the nose tip to the end of the body."
std::string length_of_rocket(std::string_view length, std::string_view unit,
                             const Language& language = kEnglish);

// A file's name as the page shows it.
std::string file_name_text(std::string_view name);

}  // namespace cpstab
