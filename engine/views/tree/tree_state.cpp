/*
 * Keeps one document's tree view and turns it into rows on demand. The mutators change the
 * expansion, the batches, the caps or the query and mark the rows stale; the next rows() call
 * flattens once, however many changes came before. The search index is lazy too: resetting it to
 * an empty one makes index() build it again. Rows and index both refer into the document, so
 * whatever replaces doc_ must also drop the index and mark the rows stale.
 */
#include "engine/views/tree/tree_state.h"

#include <utility>

#include "engine/views/location/location.h"
#include "engine/views/tree/matches.h"
#include "engine/views/tree/measures.h"
#include "engine/views/tree/value_text.h"

namespace vellumtide::views::tree {
namespace {

std::optional<json::document> present(std::optional<json::document> doc) {
  if (doc && doc->root().is_null()) return std::nullopt;
  return doc;
}

// The level of a quoted location, or nothing when the text is not one.
std::optional<std::size_t> level_of(std::string_view location) {
  const auto segments = location::split_quoted(location);
  if (!segments) return std::nullopt;
  return segments->size();
}

}  // namespace

tree_state::tree_state(std::optional<json::document> doc) : doc_(present(std::move(doc))) { measure(); }

// The order matters. The expansion is written out while doc_ still holds the old document, and the
// index, keyed by addresses in that document, is dropped before search_expansion asks for one. The
// batches are kept.
void tree_state::set_document(std::optional<json::document> doc) {
  // With no document, "every container" was none.
  expanded_.write_out(doc_ ? doc_->root() : json::value());
  doc_ = present(std::move(doc));
  index_ = {};
  measure();
  search_expansion();
  rows_stale_ = true;
}

void tree_state::set_performance_mode(bool on) {
  const limits next = limits_for(on);
  if (next.depth_cap == caps_.depth_cap && next.child_cap == caps_.child_cap) return;
  caps_ = next;
  // Batches are counted in child caps.
  batches_.clear();
  rows_stale_ = true;
}

void tree_state::set_search(std::string_view typed) {
  search_query next(typed);
  // The normalized texts are compared, so a change of case or outer spaces keeps the index, the
  // batches and the rows. Clearing the search does not close what it opened, since
  // search_expansion only inserts.
  if (next.text() == query_.text()) return;
  query_ = std::move(next);
  index_ = {};
  // Batches are counted in shown children, which the search chooses.
  batches_.clear();
  search_expansion();
  rows_stale_ = true;
}

void tree_state::toggle(std::string_view location) {
  const auto row = row_of(location);
  if (!row) return;
  const flat_row& r = rows_[*row];
  if (!r.has(flat_row::kComplex) || r.has(flat_row::kTruncated)) return;
  if (r.has(flat_row::kExpanded)) {
    expanded_.erase(location, r.level);
  } else {
    expanded_.insert(location, r.level);
  }
  rows_stale_ = true;
}

// Only the form of the location is checked, unlike in toggle: it need not be visible or exist in
// the document.
void tree_state::expand(std::string_view location) {
  if (const auto level = level_of(location)) {
    expanded_.insert(location, *level);
    rows_stale_ = true;
  }
}

void tree_state::collapse(std::string_view location) {
  if (const auto level = level_of(location)) {
    expanded_.erase(location, *level);
    rows_stale_ = true;
  }
}

void tree_state::expand_all() {
  expanded_.expand_all(caps_.depth_cap);
  rows_stale_ = true;
}

void tree_state::collapse_all() {
  expanded_.collapse_all();
  batches_.clear();
  rows_stale_ = true;
}

void tree_state::show_batch(std::string_view location, std::size_t batch) {
  if (!level_of(location)) return;
  batches_.show(location, batch);
  rows_stale_ = true;
}

std::optional<match_answer> tree_state::step_match(std::string_view from, bool forward) {
  if (!doc_ || query_.empty()) return std::nullopt;
  // index() has to run before index_ is used directly below. The tree:: prefix is needed because
  // the member of the same name hides the free function.
  const auto step = tree::step_match(doc_->root(), index(), from, forward);
  if (!step) return std::nullopt;
  match_answer out{step->location, reveal(doc_->root(), index_, caps_, step->location, expanded_, batches_),
                   step->ordinal, match_count()};
  rows_stale_ = true;
  return out;
}

std::size_t tree_state::match_count() {
  if (!doc_ || query_.empty()) return 0;
  return index().match_count(doc_->root());
}

const search_index& tree_state::index() {
  if (doc_ && !query_.empty() && !index_.active()) index_ = search_index(doc_->root(), query_);
  return index_;
}

const std::vector<flat_row>& tree_state::rows() {
  if (rows_stale_) {
    rows_.clear();
    if (doc_) {
      rows_ = flatten(doc_->root(), caps_, expanded_, batches_, index());
    }
    rows_stale_ = false;
  }
  return rows_;
}

std::optional<std::size_t> tree_state::row_of(std::string_view location) {
  if (!doc_) return std::nullopt;
  const json::value* target = location::resolve(doc_->root(), location);
  if (target == nullptr) return std::nullopt;
  const auto& all = rows();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Rows are matched by the address of the value, not by path text. A more row is passed over
    // even if it carries the same value.
    if (all[i].value == target && !all[i].has(flat_row::kMore)) return i;
  }
  return std::nullopt;
}

void tree_state::measure() {
  node_count_ = doc_ ? tree::node_count(doc_->root()) : 0;
  depth_ = doc_ ? tree::depth(doc_->root()) : 0;
}

void tree_state::search_expansion() {
  if (!doc_ || query_.empty()) return;
  index();
  // Walks the branches that lead to a match; every container with a directly matching child
  // is opened together with its ancestors (those still closed on the current path).
  struct frame {
    const json::value* container;
    std::size_t next;
    std::size_t path_end;
  };
  std::vector<frame> stack{{&doc_->root(), 0, location::kRoot.size()}};
  std::string path(location::kRoot);
  std::size_t opened = 0;  // frames of the current path already added
  const auto open_path = [&] {
    for (; opened < stack.size(); ++opened) expanded_.insert(std::string_view(path).substr(0, stack[opened].path_end), opened);
  };
  // The root is opened for any non-empty query, even one without a match.
  expanded_.insert(location::kRoot, 0);
  if (!doc_->root().is_container()) return;
  if (index_.direct_child_match(doc_->root())) open_path();
  while (!stack.empty()) {
    frame& top = stack.back();
    const json::value& c = *top.container;
    if (top.next == c.size()) {
      stack.pop_back();
      // If $ leads to a and a to b, and only b has a direct match, the stack is three deep and
      // open_path inserts all three prefixes, so opened is 3. Popping b lowers it to 2, and a
      // sibling of b with a direct match then inserts only itself.
      opened = std::min(opened, stack.size());
      continue;
    }
    const std::size_t i = top.next++;
    const json::value& child = c.is_array() ? c.items()[i] : c.members()[i].value();
    if (!child.is_container() || child.size() == 0) continue;
    const std::string key = c.is_array() ? index_text(i) : std::string(c.members()[i].name());
    if (!index_.subtree_match(key, child)) continue;
    // Cuts off what an earlier sibling left behind. This and the reads of top come before the
    // push, which may move the frames.
    path.resize(top.path_end);
    if (c.is_array()) {
      location::append_index(path, i);
    } else {
      location::append_quoted_key(path, key);
    }
    stack.push_back({&child, 0, path.size()});
    if (index_.direct_child_match(child)) open_path();
  }
}

}  // namespace vellumtide::views::tree
