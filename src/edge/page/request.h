// The page program's requests: a list of texts, each written as its length
// in bytes (decimal digits), a colon and its bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "basics/numbers.h"

namespace cpstab {

// The texts of the request, pointing into its bytes; false for bytes that
// are not such a list.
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
