#pragma once
// A text too big for the code editor: the page shows it read-only in a view drawn from
// windows of its lines, and the host keeps its bytes once (shared with the workspace's
// mirror) with a map of its lines. Finds in it run on the pool, with progress and cancel.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/text/line_map.h"
#include "engine/text/literal_find.h"
#include "host/bridge/bridge_call.h"
#include "host/bridge/shared_text.h"

namespace vellumtide::host {

// Texts this long or longer go to the big-text view instead of the code editor: at 196 MiB
// the view drew sooner, listed the tree sooner and held a third of the editor's memory; at
// 126 MiB the editor was close and keeps the text editable. The environment variable
// VELLUMTIDE_BIG_TEXT_BYTES sets another figure (tests use a smaller one).
inline constexpr std::size_t kBigTextBytes = std::size_t{160} << 20;
std::size_t big_text_bytes();

// How long a parse of a big text waits before it starts: none, unless the environment
// variable VELLUMTIDE_BIG_PARSE_HOLD_MS sets it, so a test can see a view wait for the parse
// on a machine that parses its text faster than the page asks for progress.
std::chrono::milliseconds big_parse_hold();

struct big_text {
  shared_text bytes;
  text::line_map lines;
};

// One find in a big text: its count fills in on the pool while next/previous are asked. The
// count keeps the first matches it finds, so next and previous are answered from its one pass
// over the text instead of a second pass beside it; they move over the matches it counts.
struct big_text_search {
  static constexpr std::size_t kKeptMatches = std::size_t{1} << 20;

  big_text_search(std::shared_ptr<const big_text> in, std::string_view needle, bool match_case)
      : text(std::move(in)), finder(needle, match_case) {}
  // Counts the matches (on the pool), keeping them for next_from_count.
  void count_all();
  // The match after `from` (backwards: before it), round the text's ends, once the count has
  // gone far enough to say, waiting for it meanwhile; nothing to say when it was stopped or
  // keeps no more matches (then the text is searched instead).
  std::optional<std::optional<text::text_match>> next_from_count(std::size_t from, bool backwards);

  std::shared_ptr<const big_text> text;
  text::literal_finder finder;
  std::atomic<std::size_t> scanned = 0;
  std::atomic<std::size_t> count = 0;
  std::atomic<bool> done = false;
  std::atomic<bool> cancelled = false;
  std::size_t keep_at_most = kKeptMatches;

 private:
  std::mutex mutex_;
  std::condition_variable moved_;
  std::vector<text::text_match> kept_;
  std::size_t kept_before_ = 0;  // every match starting before this is kept
  bool full_ = false;            // matches past kept_before_ were not kept
  bool ended_ = false;
};

// A page's big texts and searches by id; a page that goes takes them along.
template <class T>
class page_objects {
 public:
  std::uint64_t add(page_id page, std::shared_ptr<T> object) {
    std::lock_guard lock(mutex_);
    pages_[page][next_] = std::move(object);
    return next_++;
  }
  std::shared_ptr<T> find(page_id page, std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    auto p = pages_.find(page);
    if (p == pages_.end()) return nullptr;
    auto o = p->second.find(id);
    return o == p->second.end() ? nullptr : o->second;
  }
  std::shared_ptr<T> take(page_id page, std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto p = pages_.find(page);
    if (p == pages_.end()) return nullptr;
    auto o = p->second.find(id);
    if (o == p->second.end()) return nullptr;
    auto object = std::move(o->second);
    p->second.erase(o);
    return object;
  }
  std::map<std::uint64_t, std::shared_ptr<T>> take_page(page_id page) {
    std::lock_guard lock(mutex_);
    auto p = pages_.find(page);
    if (p == pages_.end()) return {};
    auto objects = std::move(p->second);
    pages_.erase(p);
    return objects;
  }

 private:
  mutable std::mutex mutex_;
  std::map<page_id, std::map<std::uint64_t, std::shared_ptr<T>>> pages_;
  std::uint64_t next_ = 1;
};

class big_text_registry {
 public:
  page_objects<const big_text>& texts() { return texts_; }
  page_objects<big_text_search>& searches() { return searches_; }
  void drop_page(page_id page) {
    texts_.take_page(page);
    for (auto& [id, search] : searches_.take_page(page)) search->cancelled = true;
  }

 private:
  page_objects<const big_text> texts_;
  page_objects<big_text_search> searches_;
};

}  // namespace vellumtide::host
