#include "engine/text/literal_find.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstring>

#include "engine/text/utf.h"

namespace vellumtide::text {
namespace {

char32_t fold(char32_t c) { return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)); }

unsigned char lead_byte(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c < 0x800) return static_cast<unsigned char>(0xC0 | (c >> 6));
  if (c < 0x10000) return static_cast<unsigned char>(0xE0 | (c >> 12));
  return static_cast<unsigned char>(0xF0 | (c >> 18));
}

// Every character whose folding is `folded`, by its first byte of UTF-8.
void mark_lead_bytes_folding_to(char32_t folded, std::array<bool, 256>& bytes) {
  if (folded < 0x80 && folded != U'k' && folded != U's') {
    // Below U+0080 only "k" and "s" have a folding partner past ASCII (U+212A, U+017F).
    bytes[folded] = true;
    if (folded >= U'a' && folded <= U'z') bytes[folded - 0x20] = true;
    return;
  }
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (fold(c) == folded) bytes[lead_byte(c)] = true;
  }
}

}  // namespace

literal_finder::literal_finder(std::string_view needle, bool match_case) : needle_(needle), match_case_(match_case) {
  if (needle_.empty()) return;
  if (match_case_) {
    first_bytes_[static_cast<unsigned char>(needle_[0])] = true;
  } else {
    for (std::size_t at = 0; at < needle_.size();) folded_.push_back(fold(decode_wtf8(needle_, at)));
    mark_lead_bytes_folding_to(folded_[0], first_bytes_);
  }
  for (int b = 0; b < 256; ++b) {
    if (first_bytes_[b]) few_first_bytes_.push_back(static_cast<unsigned char>(b));
  }
  if (few_first_bytes_.size() > 4) few_first_bytes_.clear();
}

std::optional<std::size_t> literal_finder::match_at(std::string_view text, std::size_t at) const {
  if (match_case_) {
    if (text.size() - at < needle_.size() || std::memcmp(text.data() + at, needle_.data(), needle_.size()) != 0) {
      return std::nullopt;
    }
    return at + needle_.size();
  }
  std::size_t pos = at;
  for (char32_t want : folded_) {
    if (pos >= text.size()) return std::nullopt;
    auto byte = static_cast<unsigned char>(text[pos]);
    // ASCII folds by itself to lower case; only the rest needs the tables.
    char32_t got = byte < 0x80 ? (byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte) : fold(decode_wtf8(text, pos));
    if (byte < 0x80) ++pos;
    if (got != want) return std::nullopt;
  }
  return pos;
}

// Walks the places a match may start in [from, to). Where the needle may start with only a
// few bytes, the next place of each is kept while the walk passes, so a byte that is rare
// there is looked for once, not once per candidate.
class literal_finder::scan {
 public:
  scan(const literal_finder& finder, std::string_view text, std::size_t to)
      : finder_(finder), text_(text), to_(std::min(to, text.size())) {
    next_.fill(kUnknown);
  }
  std::optional<text_match> next(std::size_t from) {
    for (std::size_t at = candidate(from); at < to_; at = candidate(at + 1)) {
      if (auto end = finder_.match_at(text_, at)) return text_match{at, *end - at};
    }
    return std::nullopt;
  }

 private:
  std::size_t candidate(std::size_t from) {
    if (from >= to_) return to_;
    const auto& few = finder_.few_first_bytes_;
    if (few.empty()) {
      while (from < to_ && !finder_.first_bytes_[static_cast<unsigned char>(text_[from])]) ++from;
      return from;
    }
    std::size_t best = to_;
    for (std::size_t i = 0; i < few.size(); ++i) {
      if (next_[i] == kUnknown || next_[i] < from) {
        const void* at = std::memchr(text_.data() + from, few[i], to_ - from);
        next_[i] = at == nullptr ? to_ : static_cast<std::size_t>(static_cast<const char*>(at) - text_.data());
      }
      best = std::min(best, next_[i]);
    }
    return best;
  }
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  const literal_finder& finder_;
  std::string_view text_;
  std::size_t to_;
  std::array<std::size_t, 4> next_{};
};

std::optional<text_match> literal_finder::first_in(std::string_view text, std::size_t from, std::size_t to) const {
  if (needle_.empty()) return std::nullopt;
  return scan(*this, text, to).next(from);
}

std::optional<text_match> literal_finder::last_in(std::string_view text, std::size_t from, std::size_t to) const {
  std::optional<text_match> last;
  if (needle_.empty()) return last;
  scan walk(*this, text, to);
  while (auto found = walk.next(from)) {
    last = found;
    from = found->offset + 1;
  }
  return last;
}

void literal_finder::each_in(std::string_view text, std::size_t from, std::size_t to,
                             const std::function<void(const text_match&)>& take) const {
  if (needle_.empty()) return;
  scan walk(*this, text, to);
  while (auto found = walk.next(from)) {
    take(*found);
    from = found->offset + std::max<std::size_t>(found->length, 1);
  }
}

std::optional<std::size_t> count_matches(const text_in_pieces& text, const literal_finder& finder, const find_progress& go_on,
                                         std::size_t chunk, const std::function<void(const text_match&)>& each) {
  std::size_t count = 0;
  std::size_t at = 0;
  for (std::size_t chunk_end = 0; chunk_end < text.size;) {
    chunk_end = std::min(text.size, std::max(at, chunk_end) + chunk);
    // The chunk with room after it for a match that starts in it.
    std::size_t base = at;
    auto piece = text.read(base, chunk_end + finder.longest_match());
    finder.each_in(piece, 0, chunk_end - base, [&](const text_match& found) {
      ++count;
      at = base + found.offset + std::max<std::size_t>(found.length, 1);
      if (each) each({base + found.offset, found.length});
    });
    at = std::max(at, chunk_end);
    if (!go_on(chunk_end, count)) return std::nullopt;
  }
  return count;
}

std::optional<text_match> next_match(const text_in_pieces& text, const literal_finder& finder, std::size_t from,
                                     bool backwards, const find_progress& go_on, std::size_t chunk) {
  from = std::min(from, text.size);
  std::size_t scanned = 0;
  // Matches starting in [begin, end) of the text, found in the piece read for them.
  auto in_piece = [&](std::size_t begin, std::size_t end) {
    auto piece = text.read(begin, end + finder.longest_match());
    auto found = backwards ? finder.last_in(piece, 0, end - begin) : finder.first_in(piece, 0, end - begin);
    if (found) found->offset += begin;
    return found;
  };
  // The text in two runs, each searched a chunk at a time: from `from` on and then the rest,
  // or, backwards, from `from` down and then down from the end.
  auto search = [&](std::size_t begin, std::size_t end) -> std::optional<std::optional<text_match>> {
    if (!backwards) {
      for (std::size_t at = begin; at < end; at += chunk) {
        std::size_t stop = std::min(end, at + chunk);
        if (auto found = in_piece(at, stop)) return found;
        scanned += stop - at;
        if (!go_on(scanned, 0)) return std::nullopt;
      }
    } else {
      for (std::size_t at = end; at > begin;) {
        std::size_t start = at - std::min(chunk, at - begin);
        if (auto found = in_piece(start, at)) return found;
        scanned += at - start;
        if (!go_on(scanned, 0)) return std::nullopt;
        at = start;
      }
    }
    return std::optional<text_match>{};
  };
  auto first = backwards ? search(0, from) : search(from, text.size);
  if (!first || *first) return first ? *first : std::nullopt;
  auto second = backwards ? search(from, text.size) : search(0, from);
  return second ? *second : std::nullopt;
}

}  // namespace vellumtide::text
