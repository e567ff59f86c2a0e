// The page program's requests: a list of texts, each written as its length
// in bytes (decimal digits), a colon and its bytes, that alternate names and
// their texts. A part may itself be such a list, as the design's named
// values are.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "basics/numbers.h"

namespace cpstab {

// The texts of the list, pointing into its bytes; false for bytes that are
// not such a list.
inline bool request_texts(std::string_view bytes,
                          std::vector<std::string_view>& texts) {
  while (!bytes.empty()) {
    const std::size_t colon = bytes.find(':');
    if (colon == 0 || colon == std::string_view::npos || colon > 9)
      return false;
    std::size_t length = 0;
    for (const char c : bytes.substr(0, colon)) {
      if (!is_digit(c)) return false;
      length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    bytes.remove_prefix(colon + 1);
    if (length > bytes.size()) return false;
    texts.push_back(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  return true;
}

// A part that a request must hold, by its name, and where its text goes.
struct RequestPart {
  std::string_view name;
  std::string_view* text;
};

// Each part's text from a list of names and texts; false unless the list
// names every part once and nothing else, as for bytes that are no list.
inline bool request_parts(std::string_view bytes,
                          std::initializer_list<RequestPart> parts) {
  std::vector<std::string_view> texts;
  if (!request_texts(bytes, texts) || texts.size() != 2 * parts.size())
    return false;
  std::vector<bool> given(parts.size(), false);
  for (std::size_t i = 0; i < texts.size(); i += 2) {
    std::size_t k = 0;
    for (const RequestPart& part : parts) {
      if (part.name == texts[i]) break;
      ++k;
    }
    if (k == parts.size() || given[k]) return false;
    given[k] = true;
    *(parts.begin() + k)->text = texts[i + 1];
  }
  return true;
}

// The widest picture that a request gives, in digits of CSS pixels.
inline constexpr std::size_t kMaxWidthDigits = 5;

// A width in CSS pixels, written in digits alone.
inline bool request_width(std::string_view text, double& width) {
  if (text.empty() || text.size() > kMaxWidthDigits || !all_digits(text))
    return false;
  int pixels = 0;
  for (const char c : text) pixels = pixels * 10 + (c - '0');
  width = pixels;
  return true;
}

}  // namespace cpstab
