#pragma once
// A text gone over a piece at a time without being held whole (a file read piece by piece).

#include <cstddef>
#include <functional>
#include <string_view>

namespace vellumtide::text {

// The text's size, and its bytes [from, to) (fewer past its end), valid until the next read.
struct text_in_pieces {
  std::size_t size = 0;
  std::function<std::string_view(std::size_t from, std::size_t to)> read;
};

inline text_in_pieces whole_text(std::string_view text) {
  return {text.size(), [text](std::size_t from, std::size_t to) { return text.substr(from, to - from); }};
}

}  // namespace vellumtide::text
