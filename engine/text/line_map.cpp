/*
 * Splits a text into lines at LF, CR or CRLF and records where every 64th line starts; other
 * starts are found by scanning forward from the nearest recorded one. The builder takes
 * consecutive pieces, carrying a running offset and a pending CR between them, and finishing
 * settles that CR before the starts are handed over. The map holds only starts and a count, so
 * lookups must be given the same text it was made from. Building and lookup share one forward-only
 * finder.
 */
#include "engine/text/line_map.h"

#include <algorithm>
#include <cstring>

namespace vellumtide::text {
namespace {

// The first "\r" or "\n" at or after `from`, or the text's size. "\r" is looked for only
// up to the next "\n", so a text without it is not searched to its end for each line.
class line_end_finder {
 public:
  explicit line_end_finder(std::string_view text) : text_(text) {}
  std::size_t next(std::size_t from) {
    // A remembered position stays good until `from` passes it, so the calls on one finder must
    // come with a `from` that never decreases.
    if (lf_ == kUnknown || lf_ < from) lf_ = find('\n', from, text_.size());
    if (cr_ == kUnknown || cr_ < from) cr_ = find('\r', from, lf_);
    return std::min(lf_, cr_);
  }

 private:
  // The first `c` in [from, limit), or `limit`.
  std::size_t find(char c, std::size_t from, std::size_t limit) const {
    if (from >= limit) return limit;
    const void* at = std::memchr(text_.data() + from, c, limit - from);
    return at == nullptr ? limit : static_cast<std::size_t>(static_cast<const char*>(at) - text_.data());
  }
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::string_view text_;
  std::size_t lf_ = kUnknown;
  std::size_t cr_ = kUnknown;
};

std::size_t after_line_end(std::string_view text, std::size_t end) {
  if (end >= text.size()) return text.size();
  if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
  return end + 1;
}

}  // namespace

line_span line_from(std::string_view text, std::size_t from) {
  std::size_t end = line_end_finder(text).next(from);
  return {from, end, after_line_end(text, end)};
}

line_map::line_map(std::string_view text) {
  builder made;
  made.add(text);
  *this = std::move(made).finish();
}

line_map line_map::of(const text_in_pieces& text) {
  constexpr std::size_t kPieceBytes = std::size_t{8} << 20;
  builder made;
  for (std::size_t at = 0; at < text.size; at += kPieceBytes) {
    auto piece = text.read(at, at + kPieceBytes);
    made.add(piece);
    if (piece.size() < std::min(kPieceBytes, text.size - at)) break;  // the text ends sooner
  }
  return std::move(made).finish();
}

void line_map::builder::line_starts_at(std::size_t start) {
  if (count_ % kLineMapStride == 0) kept_.push_back(start);
  ++count_;
}

void line_map::builder::add(std::string_view piece) {
  std::size_t at = 0;
  if (cr_at_end_) {
    cr_at_end_ = false;
    // With "a\r" and then "\nb", the LF belongs to the held CR, so one line starts at 3 instead of
    // two at 2 and 3.
    if (!piece.empty() && piece[0] == '\n') at = 1;
    line_starts_at(offset_ + at);
  }
  line_end_finder ends(piece);
  for (;;) {
    std::size_t end = ends.next(at);
    if (end >= piece.size()) break;
    if (end + 1 == piece.size() && piece[end] == '\r') {
      cr_at_end_ = true;
      break;
    }
    at = after_line_end(piece, end);
    line_starts_at(offset_ + at);
  }
  offset_ += piece.size();
}

line_map line_map::builder::finish() && {
  if (cr_at_end_) line_starts_at(offset_);
  return line_map(std::move(kept_), count_);
}

line_span line_map::line(std::string_view text, std::size_t n) const {
  n = std::min(n, count_ - 1);
  line_end_finder ends(text);
  std::size_t at = kept_[n / kLineMapStride];
  for (std::size_t i = n % kLineMapStride; i > 0; --i) at = after_line_end(text, ends.next(at));
  std::size_t end = ends.next(at);
  return {at, end, after_line_end(text, end)};
}

std::size_t line_map::line_at(std::string_view text, std::size_t offset) const {
  offset = std::min(offset, text.size());
  auto after = std::upper_bound(kept_.begin(), kept_.end(), static_cast<std::uint64_t>(offset));
  // kept_[0] is 0, so upper_bound passes at least one entry and the subtraction cannot wrap.
  std::size_t block = static_cast<std::size_t>(after - kept_.begin()) - 1;
  std::size_t n = block * kLineMapStride;
  line_end_finder ends(text);
  std::size_t at = kept_[block];
  // With `offset` at the text's end, the next start never exceeds it, so only the count ends the
  // walk on the last line.
  while (n + 1 < count_) {
    std::size_t next = after_line_end(text, ends.next(at));
    if (next > offset) break;
    at = next;
    ++n;
  }
  return n;
}

}  // namespace vellumtide::text
