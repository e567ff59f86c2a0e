// Names that come close to a file name looked for in vain: the same name in
// another case, with its extension twice or without it, with two letters
// swapped, or as a numbered copy, as people and their tools leave it.
#pragma once

#include <string>
#include <string_view>

namespace cpstab {

// How a name comes close to the one looked for, the most telling first.
enum class NameLikeness {
  none,
  other_case,       // "Dadoscp.txt", "dadoscp.TXT"
  extension_twice,  // "dadoscp.txt.txt", as Windows hides the second
  no_extension,     // "dadoscp"
  numbered_copy,    // "dadoscp (1).txt", a browser's second download
  letters_swapped,  // "dadospc.txt": two neighbouring letters
};

// How the name comes close to the one wanted; none for the wanted name
// itself and for any other. Letters compare without regard to ASCII case.
NameLikeness name_likeness(std::string_view wanted, std::string_view name);

// The file manager that a diagnostic about a near name speaks of: the one
// of the system that the program runs on.
enum class FileManager {
  explorer,  // Windows, which hides known extensions
  finder,    // macOS
  other,     // a Linux desktop's, or none
};

// The nearest name found so far.
struct NearName {
  NameLikeness likeness = NameLikeness::none;
  std::string name;
};

// Keeps in nearest the nearer of it and the name: the more telling
// likeness, then the name first in byte order, so that the choice is the
// same whatever order a directory lists its names in. Each name costs a
// few passes over its characters.
void keep_nearer(NearName& nearest, std::string_view wanted,
                 std::string_view name);

}  // namespace cpstab
