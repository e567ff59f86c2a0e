// Data files that the page writes: a new one of twelve value texts, or the
// text of an opened one with its values written anew where they stood and
// everything else (notes, comment lines, line ends) as it was.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "diagnostics/diagnostics.h"
#include "reader/rocket_data_reader.h"
#include "reader/text_input.h"
#include "rocket/rocket_data.h"

namespace cpstab {

// The texts of the twelve values, in file order.
using ValueTexts = std::array<std::string, kFieldCount>;

// LL; T N; the nine others: a line for each group of fields, the values
// separated by one blank, every line ended by a line feed.
std::string new_data_file(const ValueTexts& texts);

// The text of a field's value at its place, after any repeat count.
std::string_view value_text_at(std::string_view text, const ValuePlace& place);

// The text that the reader read with these places, with every value whose
// text differs from the one given written anew at its place. The values of
// a repeat count are written out one by one, separated by blanks, once one
// of them differs.
std::string with_values(std::string_view text, const ValuePlaces& places,
                        const ValueTexts& texts);

// All the text of the input, as the reader reads it: after any byte-order
// mark, and UTF-16 as UTF-8. An error when the input fails, or ends in the
// middle of a UTF-16 character; the text then holds what came before.
Error all_text(TextInput& input, std::string& text);

// The bytes of a file that holds the text in the encoding given: UTF-16
// behind its byte-order mark, or the text as it is, behind a UTF-8
// byte-order mark where one is asked for.
std::string file_bytes(std::string_view text, TextEncoding encoding,
                       bool utf8_mark);

}  // namespace cpstab
