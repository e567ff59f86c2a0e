// The mark of a message template for the translation catalogs: xgettext
// collects every N_("...") of the sources (--keyword=N_) into po/cpstab.pot,
// and every NP_("...", "...") as a message with plural forms
// (--keyword=NP_:1,2). A table of the core can mark its words without the
// rest of the wording.
#pragma once

namespace cpstab {

// Gives the template back as it is; a language fills it later.
constexpr const char* N_(const char* message) { return message; }

// A message whose words follow a number, "{margin} caliber" and "{margin}
// calibers": English's two forms, of which each language's catalog holds
// as many as the language has.
struct PluralMessage {
  const char* singular;
  const char* plural;
};

constexpr PluralMessage NP_(const char* singular, const char* plural) {
  return {singular, plural};
}

}  // namespace cpstab
