#pragma once
// Find in a big text: a literal needle, its case ignored by default (each character compared
// by Unicode's simple case folding, so "É" finds "é" and "K" finds the Kelvin sign). The text
// is searched a chunk at a time, and the caller is asked between chunks whether to go on, so
// a search over a gigabyte shows progress and can be cancelled. A match may run past the end
// of the chunk it starts in.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_in_pieces.h"

namespace vellumtide::text {

inline constexpr std::size_t kFindChunkBytes = std::size_t{4} << 20;

struct text_match {
  std::size_t offset = 0;  // bytes of the text
  std::size_t length = 0;
};

// Bytes searched so far and matches counted; answering false stops the search.
using find_progress = std::function<bool(std::size_t scanned, std::size_t matches)>;

class literal_finder {
 public:
  literal_finder(std::string_view needle, bool match_case);

  bool empty() const { return needle_.empty(); }
  // The most bytes a match can take: each of the needle's characters is at most four.
  std::size_t longest_match() const { return match_case_ ? needle_.size() : 4 * folded_.size(); }
  // The first match starting in [from, to).
  std::optional<text_match> first_in(std::string_view text, std::size_t from, std::size_t to) const;
  // The last match starting in [from, to).
  std::optional<text_match> last_in(std::string_view text, std::size_t from, std::size_t to) const;
  // Each match starting in [from, to), none overlapping, handed to `take`.
  void each_in(std::string_view text, std::size_t from, std::size_t to,
               const std::function<void(const text_match&)>& take) const;

 private:
  class scan;
  // The match's end when one starts at `at`.
  std::optional<std::size_t> match_at(std::string_view text, std::size_t at) const;

  std::string needle_;
  bool match_case_;
  std::vector<char32_t> folded_;        // the needle folded, when the case is ignored
  std::array<bool, 256> first_bytes_{};  // the bytes a match may start with
  std::vector<unsigned char> few_first_bytes_;  // the same when there are at most four
};

// How many matches the text holds, none overlapping; none when `go_on` stopped it. Each
// match is handed to `each` (when given) before `go_on` is told of the chunk it starts in.
std::optional<std::size_t> count_matches(const text_in_pieces& text, const literal_finder& finder, const find_progress& go_on,
                                         std::size_t chunk = kFindChunkBytes,
                                         const std::function<void(const text_match&)>& each = {});

// The first match at or after `from`, else the first from the text's start; backwards, the
// last match starting before `from`, else the last of the text. None when there is none or
// `go_on` stopped the search.
std::optional<text_match> next_match(const text_in_pieces& text, const literal_finder& finder, std::size_t from,
                                     bool backwards, const find_progress& go_on, std::size_t chunk = kFindChunkBytes);

}  // namespace vellumtide::text
