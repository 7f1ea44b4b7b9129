#pragma once
// The lines of a big UTF-8 text by byte offset, for a view that draws a few of them at a
// time. Only every kLineMapStride-th line start is kept, so a gigabyte of short lines costs a
// few megabytes; a line between two kept starts is found by scanning from the one before.
// A line ends at "\r\n", "\n" or "\r", as the code editor counts lines.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/text_in_pieces.h"

namespace vellumtide::text {

inline constexpr std::size_t kLineMapStride = 64;

// A line's bytes: [start, end) without its line end; `next` is where the following line
// starts (the text's size after the last line).
struct line_span {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

// Where the line that starts at `from` ends.
line_span line_from(std::string_view text, std::size_t from);

class line_map {
 public:
  line_map() = default;
  explicit line_map(std::string_view text);

  // Makes the map of a text handed over a piece at a time, in order: a file read in pieces.
  class builder {
   public:
    void add(std::string_view piece);
    line_map finish() &&;

   private:
    void line_starts_at(std::size_t start);
    std::vector<std::uint64_t> kept_{0};
    std::size_t count_ = 1;
    std::size_t offset_ = 0;      // of the piece being added
    bool cr_at_end_ = false;      // the last piece ended in "\r": its line end may be "\r\n"
  };
  // The map of a text read a piece at a time.
  static line_map of(const text_in_pieces& text);

  // At least 1: an empty text, or a text ending in a line end, has an empty last line.
  std::size_t line_count() const { return count_; }
  // Line `n` (below line_count()) of the text the map was made of.
  line_span line(std::string_view text, std::size_t n) const;
  // The line holding byte `offset` (the last line for the text's end).
  std::size_t line_at(std::string_view text, std::size_t offset) const;

 private:
  line_map(std::vector<std::uint64_t> kept, std::size_t count) : kept_(std::move(kept)), count_(count) {}
  std::vector<std::uint64_t> kept_;  // the start of line k * kLineMapStride
  std::size_t count_ = 1;
};

}  // namespace vellumtide::text
