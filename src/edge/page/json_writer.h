// The page program's answer is JSON, written as text by these few pieces
// (answer.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basics/numbers.h"

namespace cpstab {

// JSON, written as text.
inline std::string json_text(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string quoted = "\"";
  quoted.reserve(text.size() + 2);
  for (const char c : text) {
    // Unsigned, since where char is signed a UTF-8 byte such as 0xC3 would be negative, pass for a
    // control character below and index kHex out of range.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20) {
      quoted += "\\u00";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

inline std::string json_bool(bool value) { return value ? "true" : "false"; }

inline std::string json_int(int value) {
  return std::string(whole_text(value).view());
}

// Values go in as finished JSON, so a text must pass through json_text first; only the key is
// quoted here. done() closes a copy, leaving the object open.
struct JsonObject {
  std::string text = "{";
  JsonObject& add(const char* key, const std::string& value) {
    if (text.size() > 1) text += ',';
    text += json_text(key) + ":" + value;
    return *this;
  }
  std::string done() const { return text + "}"; }
};

inline std::string json_list(const std::vector<std::string>& items) {
  std::string list = "[";
  for (const std::string& item : items)
    list += (list.size() > 1 ? "," : "") + item;
  return list + "]";
}

}  // namespace cpstab
