/*
 * Counts a text's matches on one thread while others ask for the match next to a position, both
 * working from one list guarded by mutex_. count_all appends the matches of each chunk, moves
 * kept_before_ forward and wakes the waiters; next_from_count looks again after each wake until it
 * can answer or knows it cannot. The size and delay settings are read from the environment once
 * per process.
 */
#include "host/bridge/big_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace vellumtide::host {
namespace {

// A positive whole number from the environment variable `name`, else `fallback`.
std::size_t figure_from_environment(const char* name, std::size_t fallback) {
  const char* set = std::getenv(name);
  if (set == nullptr) return fallback;
  std::string_view text(set);
  std::size_t parsed = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole value must be digits that fit: "12MB", "0" and an overflowing number all give the
  // fallback.
  return failure == std::errc{} && end == text.data() + text.size() && parsed > 0 ? parsed : fallback;
}

}  // namespace

std::size_t big_text_bytes() {
  static const std::size_t bytes = figure_from_environment("VELLUMTIDE_BIG_TEXT_BYTES", kBigTextBytes);
  return bytes;
}

std::chrono::milliseconds big_parse_hold() {
  static const std::chrono::milliseconds hold(figure_from_environment("VELLUMTIDE_BIG_PARSE_HOLD_MS", 0));
  return hold;
}

void big_text_search::count_all() {
  std::vector<text::text_match> found;
  auto counted = text::count_matches(
      text->bytes.in_pieces(), finder,
      [&](std::size_t through, std::size_t matches) {
        {
          std::lock_guard lock(mutex_);
          if (!full_) {
            std::size_t room = keep_at_most - kept_.size();
            // With room for 2 and 4 found, two are kept and kept_before_ becomes the third one's
            // offset, so the list stays an unbroken run from the text's start.
            full_ = found.size() > room;
            kept_.insert(kept_.end(), found.begin(), found.begin() + static_cast<std::ptrdiff_t>(std::min(room, found.size())));
            kept_before_ = full_ ? found[room].offset : through;
          }
        }
        found.clear();
        moved_.notify_all();
        scanned = through;
        count = matches;
        return !cancelled;
      },
      text::kFindChunkBytes, [&](const text::text_match& match) { found.push_back(match); });
  {
    std::lock_guard lock(mutex_);
    // Set however the count stops, so a waiter wakes to a final state instead of waiting for
    // progress that will not come.
    ended_ = true;
    done = counted.has_value();
  }
  moved_.notify_all();
}

// An empty outer optional means the count cannot say; an empty inner one means the text has no
// match at all.
std::optional<std::optional<text::text_match>> big_text_search::next_from_count(std::size_t from, bool backwards) {
  using answer = std::optional<std::optional<text::text_match>>;
  const answer none_at_all = std::optional<text::text_match>{};
  std::unique_lock lock(mutex_);
  for (;;) {
    bool all_kept = done && !full_;
    auto after = std::lower_bound(kept_.begin(), kept_.end(), from,
                                  [](const text::text_match& m, std::size_t at) { return m.offset < at; });
    if (!backwards) {
      // Matches are kept in text order, so the first one at or after `from` is the nearest even
      // while the count goes on. Wrapping to the front needs the complete list.
      if (after != kept_.end()) return *after;
      if (all_kept) return kept_.empty() ? none_at_all : answer(kept_.front());
    } else if (kept_before_ >= from || all_kept) {
      // Going backwards, a nearer match could still turn up until the count has passed `from`,
      // hence the kept_before_ test above. A match starting exactly at `from` is left out.
      if (after != kept_.begin()) return *(after - 1);
      if (all_kept) return kept_.empty() ? none_at_all : answer(kept_.back());
    }
    if (full_ || (ended_ && !done)) return std::nullopt;
    moved_.wait(lock);
  }
}

}  // namespace vellumtide::host
