// The languages beside English whose catalogs a program may hold. Their
// tables are made from po/ by the build (po/catalogs.py) and compiled only
// into the programs that name a language, the page's own among them; the
// console programs always speak English and hold none.
#pragma once

#include <string_view>

#include "wording/wording.h"

namespace cpstab {

// The language of a code such as "pt_BR", English for "en", or null for a
// language without a catalog.
const Language* language_named(std::string_view code);

}  // namespace cpstab
