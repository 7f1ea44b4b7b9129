#include "engine/text/line_window.h"

#include <algorithm>

namespace vellumtide::text {
namespace {

bool is_continuation(std::string_view text, std::size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// Bytes [from, from + most) of the line, both ends moved back to a character's start; a
// piece never comes out empty while the line has bytes past `from`.
line_piece cut(std::string_view text, std::size_t number, const line_span& span, std::size_t column, std::size_t most) {
  std::string_view line = text.substr(span.start, span.end - span.start);
  std::size_t from = std::min(column, line.size());
  while (from > 0 && is_continuation(line, from)) --from;
  std::size_t to = std::min(from + most, line.size());
  while (to > from && is_continuation(line, to)) --to;
  if (to == from && from < line.size()) {
    to = from + 1;
    while (is_continuation(line, to)) ++to;
  }
  return {number, span.start, line.size(), from, to};
}

}  // namespace

std::vector<line_piece> line_window(std::string_view text, const line_map& map, const window_request& request) {
  std::vector<line_piece> pieces;
  if (request.line_count == 0 || request.first_line >= map.line_count()) return pieces;
  std::size_t last = std::min(map.line_count(), request.first_line + request.line_count);
  std::size_t budget = request.window_bytes;
  line_span span = map.line(text, request.first_line);
  for (std::size_t n = request.first_line; n < last; ++n) {
    if (n > request.first_line) span = line_from(text, span.next);
    // Only the first line is cut to the window's bytes; a later one that does not fit waits.
    std::size_t most = pieces.empty() ? std::min(request.piece_bytes, budget) : request.piece_bytes;
    line_piece piece = cut(text, n, span, request.column, most);
    std::size_t size = piece.to - piece.from;
    if (!pieces.empty() && size > budget) break;
    budget -= std::min(size, budget);
    pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace vellumtide::text
