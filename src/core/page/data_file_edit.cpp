/*
 * Composes the text of a data file and turns it into the bytes to store. For an opened file,
 * all_text gathers the text, with_values replaces the changed values at their places, and
 * file_bytes puts the result back into the file's encoding. The places are offsets into the text
 * as the reader gives it, not into the file's bytes.
 */
#include "page/data_file_edit.h"

#include <cstdint>

namespace cpstab {

namespace {

void put_utf16_unit(std::string& bytes, std::uint32_t unit, bool little) {
  const char low = static_cast<char>(unit & 0xFF);
  const char high = static_cast<char>((unit >> 8) & 0xFF);
  bytes += little ? low : high;
  bytes += little ? high : low;
}

// The UTF-8 that the input makes of UTF-16 back into UTF-16: a first byte
// says how many follow, and a half of a surrogate pair that stood alone
// comes back alone.
std::string utf16_of(std::string_view text, bool little) {
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  // An upper bound: no UTF-8 sequence becomes longer than two bytes of UTF-16 for each of its own.
  bytes.reserve(2 + 2 * text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte is not checked, so the text has to be UTF-8 as the reader makes it. The bytes
    // E2 82 AC have length 3 and build up 0x2, 0x82 and then 0x20AC.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                                             : 4;
    std::uint32_t c = length == 1   ? lead
                      : length == 2 ? lead & 0x1Fu
                      : length == 3 ? lead & 0x0Fu
                                    : lead & 0x07u;
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    i += length;
    if (c >= 0x10000) {
      // For example, 0x1F680 leaves 0xF680, whose upper bits 0x3D and lower ten bits 0x280 give
      // the pair D83D DE80.
      c -= 0x10000;
      put_utf16_unit(bytes, 0xD800 + (c >> 10), little);
      put_utf16_unit(bytes, 0xDC00 + (c & 0x3FF), little);
    } else {
      put_utf16_unit(bytes, c, little);
    }
  }
  return bytes;
}

}  // namespace

std::string new_data_file(const ValueTexts& texts) {
  std::string file;
  for (const FieldGroup& group : kFieldGroups) {
    for (std::size_t i = group.first; i < group.first + group.count; ++i) {
      if (i != group.first) file += ' ';
      file += texts[i];
    }
    file += '\n';
  }
  return file;
}

std::string_view value_text_at(std::string_view text, const ValuePlace& place) {
  if (place.value_offset > text.size()) return {};
  // The size counts from the place's offset, so a repeat count before the value is taken off:
  // offset 10, size 5 and value_offset 12 leave 3 characters.
  return text.substr(place.value_offset,
                     place.offset + place.size - place.value_offset);
}

std::string with_values(std::string_view text, const ValuePlaces& places,
                        const ValueTexts& texts) {
  std::string edited;
  edited.reserve(text.size());
  std::size_t copied = 0;  // the text before this offset is in edited
  std::size_t field = 0;
  // Text is copied forwards only, so the places must be in rising order. In "10 20 30", changing
  // 20 to 25 appends "10 " and "25", moves copied to 5, and leaves " 30" for the last append.
  while (field < kFieldCount) {
    const ValuePlace& place = places[field];
    // The fields that one repeat count fills share its place.
    std::size_t end = field + 1;
    while (end < kFieldCount && places[end].offset == place.offset) ++end;
    // Texts are compared, not numbers, so "1.0" for "1" counts as a change.
    bool same = true;
    for (std::size_t i = field; i < end; ++i)
      same = same && texts[i] == value_text_at(text, places[i]);
    if (!same) {
      edited.append(text.substr(copied, place.offset - copied));
      for (std::size_t i = field; i < end; ++i) {
        if (i != field) edited += ' ';
        edited += texts[i];
      }
      copied = place.offset + place.size;
    }
    field = end;
  }
  edited.append(text.substr(copied));
  return edited;
}

Error all_text(TextInput& input, std::string& text) {
  text.clear();
  for (;;) {
    if (input.next == input.end && !refill_input(input)) break;
    text.append(reinterpret_cast<const char*>(input.next),
                static_cast<std::size_t>(input.end - input.next));
    // Marking the buffer as used up makes the next round refill it. The loop ends alike at the end
    // of the input and on a failure, which input_error then tells apart.
    input.next = input.end;
  }
  return input_error(input);
}

std::string file_bytes(std::string_view text, TextEncoding encoding,
                       bool utf8_mark) {
  // utf8_mark has no effect on UTF-16, which gets its own mark in utf16_of.
  if (encoding != TextEncoding::bytes)
    return utf16_of(text, encoding == TextEncoding::utf16_le);
  return (utf8_mark ? std::string("\xEF\xBB\xBF") : std::string()) +
         std::string(text);
}

}  // namespace cpstab
