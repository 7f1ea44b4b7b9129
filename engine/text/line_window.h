#pragma once
// Windows of a big text's lines for a view that draws only what is in sight: a run of lines,
// each cut to a piece of bounded size from a column on, so a line of a gigabyte is drawn
// piece by piece and never crosses whole.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/text/line_map.h"

namespace vellumtide::text {

struct window_request {
  std::size_t first_line = 0;
  std::size_t line_count = 0;
  std::size_t column = 0;        // the byte of each line its piece starts at
  std::size_t piece_bytes = 0;   // the most bytes of one line's piece (at least 4)
  std::size_t window_bytes = 0;  // the most bytes of all pieces together (one line always)
};

struct line_piece {
  std::size_t line = 0;
  std::size_t start = 0;       // where the line starts in the text
  std::size_t line_bytes = 0;  // its length, line end excluded
  std::size_t from = 0;        // the piece: bytes [from, to) of the line, cut between characters
  std::size_t to = 0;
};

// The pieces of the lines asked for that the text has, in order; fewer when the window's
// bytes run out first.
std::vector<line_piece> line_window(std::string_view text, const line_map& map, const window_request& request);

// The piece's text.
inline std::string_view piece_text(std::string_view text, const line_piece& piece) {
  return text.substr(piece.start + piece.from, piece.to - piece.from);
}

}  // namespace vellumtide::text
