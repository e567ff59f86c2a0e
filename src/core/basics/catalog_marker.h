// The mark of a message template for the translation catalogs: xgettext
// collects every N_("...") of the sources (--keyword=N_) into po/cpstab.pot.
// A table of the core can mark its words without the rest of the wording.
#pragma once

namespace cpstab {

// Gives the template back as it is; a language fills it later.
constexpr const char* N_(const char* message) { return message; }

}  // namespace cpstab
