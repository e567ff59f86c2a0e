/*
 * Compares names from a directory with the file name wanted and keeps the best match.
 * name_likeness puts one name through a series of tests, and the first that holds gives the
 * likeness. keep_nearer calls it for each name offered and ranks the answers by the order of the
 * NameLikeness enumerators, so reordering those changes which name wins. The only state between
 * calls is the caller's NearName.
 */
#include "diagnostics/near_name.h"

#include <cstddef>

#include "basics/numbers.h"

namespace cpstab {

namespace {

// The most digits of a copy's number: "(1)" to "(999)".
constexpr std::size_t kMostCopyDigits = 3;

// Folds ASCII by hand, so the locale has no say and other bytes, such as those of UTF-8 letters,
// must match exactly.
char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (folded(a[i]) != folded(b[i])) return false;
  return true;
}

bool starts_with_letters(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         same_letters(text.substr(0, start.size()), start);
}

// "dadoscp" of "dadoscp.txt"; a name without an extension is all stem.
std::string_view stem_of(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // The last dot counts: "a.b.txt" has the stem "a.b". A leading dot starts no extension, so
  // ".txt" is all stem.
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

bool has_extension_twice(std::string_view wanted, std::string_view name) {
  const std::string_view extension = wanted.substr(stem_of(wanted).size());
  return !extension.empty() &&
         name.size() == wanted.size() + extension.size() &&
         starts_with_letters(name, wanted) &&
         same_letters(name.substr(wanted.size()), extension);
}

bool lacks_extension(std::string_view wanted, std::string_view name) {
  const std::string_view stem = stem_of(wanted);
  // The stem is shorter only where the wanted name has an extension to lack.
  return stem.size() < wanted.size() && same_letters(name, stem);
}

// "dadoscp (1).txt" or "dadoscp(1).txt".
bool is_numbered_copy(std::string_view wanted, std::string_view name) {
  const std::string_view stem = stem_of(wanted);
  const std::string_view extension = wanted.substr(stem.size());
  if (!starts_with_letters(name, stem) || name.size() < extension.size() ||
      !same_letters(name.substr(name.size() - extension.size()), extension))
    return false;
  // For "dadoscp (1).txt" this takes 15 - 4 - 7 = 4 characters, " (1)".
  std::string_view number =
      name.substr(stem.size(), name.size() - extension.size() - stem.size());
  if (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  // Two parentheses and at least one character between them, so "()" fails and digits is not empty
  // below.
  if (number.size() < 3 || number.front() != '(' || number.back() != ')')
    return false;
  const std::string_view digits = number.substr(1, number.size() - 2);
  return digits.size() <= kMostCopyDigits && all_digits(digits);
}

// One pair of neighbouring characters in the other order.
bool has_letters_swapped(std::string_view wanted, std::string_view name) {
  if (name.size() != wanted.size()) return false;
  std::size_t i = 0;
  while (i < name.size() && folded(name[i]) == folded(wanted[i])) ++i;
  // No pair starts here: the names are equal or differ only in the last character. This also keeps
  // i + 1 and i + 2 within both names below.
  if (i + 1 >= name.size()) return false;
  return folded(name[i]) == folded(wanted[i + 1]) &&
         folded(name[i + 1]) == folded(wanted[i]) &&
         same_letters(name.substr(i + 2), wanted.substr(i + 2));
}

}  // namespace

NameLikeness name_likeness(std::string_view wanted, std::string_view name) {
  // Comes before same_letters, which would report an exact match as other_case.
  if (name == wanted) return NameLikeness::none;
  if (same_letters(name, wanted)) return NameLikeness::other_case;
  if (has_extension_twice(wanted, name)) return NameLikeness::extension_twice;
  if (lacks_extension(wanted, name)) return NameLikeness::no_extension;
  if (is_numbered_copy(wanted, name)) return NameLikeness::numbered_copy;
  if (has_letters_swapped(wanted, name)) return NameLikeness::letters_swapped;
  return NameLikeness::none;
}

void keep_nearer(NearName& nearest, std::string_view wanted,
                 std::string_view name) {
  const NameLikeness likeness = name_likeness(wanted, name);
  if (likeness == NameLikeness::none) return;
  // none is the lowest enumerator, so no likeness is less than it; an empty record needs its own
  // test.
  const bool nearer = nearest.likeness == NameLikeness::none ||
                      likeness < nearest.likeness ||
                      (likeness == nearest.likeness && name < nearest.name);
  if (!nearer) return;
  nearest.likeness = likeness;
  nearest.name = std::string(name);
}

}  // namespace cpstab
