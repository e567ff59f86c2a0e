// Text held in a buffer of a fixed size, without allocation: a number as it
// is written, the report's line, a value's text as the reader meets it and
// what the reader noticed. Text beyond the buffer is left out, and that is
// recorded.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace cpstab {

template <std::size_t Capacity>
struct FixedText {
  char chars[Capacity];
  std::size_t size = 0;
  bool cut = false;  // more text was offered than the buffer holds

  static constexpr std::size_t capacity() { return Capacity; }
  std::string_view view() const { return {chars, size}; }
  bool full() const { return size == Capacity; }

  void push_back(char c) {
    if (full())
      cut = true;
    else
      chars[size++] = c;
  }
  // As much of the text as there is room for.
  void append(std::string_view text) {
    const std::size_t room = Capacity - size;
    const std::size_t taken = text.size() < room ? text.size() : room;
    if (taken > 0) std::memcpy(chars + size, text.data(), taken);
    size += taken;
    if (taken < text.size()) cut = true;
  }
};

}  // namespace cpstab
