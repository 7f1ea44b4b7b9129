/*
 * Walks the document with a stack holding one frame per open container and appends rows in
 * document order, a parent before its children. Rows name their parent by position in the vector
 * and their value by pointer, so the vector must be passed on whole and the document must stay in
 * place while rows are used. key_name_of(), path_of() and describe() write texts afterwards by
 * following those parent links.
 */
#include "engine/views/tree/flatten.h"

#include "engine/views/location/location.h"
#include "engine/views/tree/value_text.h"

namespace vellumtide::views::tree {
namespace {

// `next` counts all children passed, `ordinal` only shown ones, including those a more row stands
// for. In a container shown in full the two stay equal; under a search `next` can run ahead, or
// lag while `skip` is being worked off.
struct frame {
  const json::value* container;
  std::uint32_t row;
  std::size_t next;     // the next child to look at
  std::size_t ordinal;  // the shown ordinal of the next shown child
  std::size_t skip;     // shown children still to pass, announced by a more row
  std::size_t shown;    // shown children in all
  const child_batches::batch_set* batches;
  bool children_in_full;  // shown in full: listed whatever the search says
  std::size_t path_end;
};

const json::value& child_at(const json::value& c, std::size_t i) {
  return c.is_array() ? c.items()[i] : c.members()[i].value();
}

}  // namespace

std::vector<flat_row> flatten(const json::value& root, const limits& caps, const expansion_set& expanded,
                              const child_batches& batches, const search_index& search) {
  std::vector<flat_row> rows;
  // With nothing to show under the search, not even the root gets a row.
  if (search.active() && !search.subtree_match(kRootKey, root)) return rows;
  std::vector<frame> stack;
  std::string path(location::kRoot);
  std::string key;
  // When this is false `path` stays at the root's location for the whole walk. That does no harm,
  // as the expansion set and the batches then answer without looking at it.
  const bool track_paths = expanded.needs_locations() || !batches.empty();

  // Emits the row and, when it opens, the frame that lists its children. `path` holds the
  // row's location when locations are tracked.
  const auto emit = [&](const json::value& v, std::uint32_t parent, std::uint32_t index, std::size_t level,
                        std::string_view key_text, bool shown_in_full) {
    std::uint8_t flags = 0;
    if (search.active() && search.own_match(key_text, v)) flags |= flat_row::kMatches;
    const auto row = static_cast<std::uint32_t>(rows.size());
    if (v.is_container()) {
      flags |= flat_row::kComplex;
      if (level >= caps.depth_cap) {
        // A truncated container never gets kExpanded, so no frame is pushed and the walk goes no
        // deeper.
        flags |= flat_row::kTruncated;
      } else if (expanded.contains(path, level)) {
        flags |= flat_row::kExpanded;
      }
    }
    rows.push_back({&v, parent, index, 0, static_cast<std::uint16_t>(level), flags});
    if ((flags & flat_row::kExpanded) != 0) {
      // Once a container is shown in full, so are the open containers beneath it, because the flag
      // is handed down through `shown_in_full`.
      const bool in_full = !search.active() || shown_in_full || search.direct_child_match(v);
      // This count must agree with the subtree_match() test in the loop below, which ends a frame
      // on `ordinal` alone and has no other bound on `next`.
      const std::size_t shown = in_full ? v.size() : search.matching_children(v);
      stack.push_back({&v, row, 0, 0, 0, shown, &batches.of(path), in_full, path.size()});
    }
  };

  emit(root, flat_row::kNoParent, 0, 0, kRootKey, false);
  while (!stack.empty()) {
    frame& top = stack.back();
    // A more row that runs to the end sets `ordinal` to `shown`, so the frame ends here with any
    // `skip` left unspent.
    if (top.ordinal == top.shown) {
      stack.pop_back();
      continue;
    }
    const json::value& c = *top.container;
    if (top.skip == 0) {
      // With child_cap 1000, 5000 shown children and batches {0, 3} listed, ordinal 1000 falls in
      // batch 1. The next listed batch is 3, so the run ends at 3000 and the more row hides 2000.
      // Rows 3000 to 3999 follow, then a more row for batch 4 hiding the last 1000.
      const std::size_t batch = top.ordinal / caps.child_cap;
      if (!top.batches->contains(batch)) {
        // A run of unlisted children up to the next listed batch: one more row stands for it.
        const auto listed = top.batches->upper_bound(batch);
        const std::size_t run_end =
            listed == top.batches->end() ? top.shown : std::min(top.shown, *listed * caps.child_cap);
        const auto hidden = static_cast<std::uint32_t>(run_end - top.ordinal);
        rows.push_back({&c, top.row, static_cast<std::uint32_t>(batch), hidden,
                        static_cast<std::uint16_t>(stack.size()), flat_row::kMore});
        // In full, every child is a shown one and the run can be jumped. Under a search the hidden
        // children lie among others that do not count, so they must be tested one by one.
        if (top.children_in_full) {
          top.next += hidden;
        } else {
          top.skip = hidden;
        }
        top.ordinal = run_end;
        continue;
      }
    }
    const std::size_t i = top.next++;
    const json::value& child = child_at(c, i);
    // For an array the view points into `key`, which lives outside the loop and holds the text
    // until the next child.
    const std::string_view key_text = c.is_array() ? std::string_view(key = index_text(i)) : c.members()[i].name();
    if (!top.children_in_full && !search.subtree_match(key_text, child)) continue;
    if (top.skip > 0) {
      --top.skip;
      continue;
    }
    ++top.ordinal;
    // Level, flag and parent row are copied out first, because emit() may grow the stack and
    // invalidate `top`.
    const std::size_t level = stack.size();
    const bool in_full = top.children_in_full;
    const std::uint32_t parent = top.row;
    if (track_paths) {
      path.resize(top.path_end);
      // emit() reads `path` for containers only, so scalars cost no location text.
      if (child.is_container()) {
        if (c.is_array()) {
          location::append_index(path, i);
        } else {
          location::append_quoted_key(path, key_text);
        }
      }
    }
    emit(child, parent, static_cast<std::uint32_t>(i), level, key_text, in_full);
  }
  return rows;
}

std::string key_name_of(std::span<const flat_row> rows, std::size_t row) {
  const flat_row& r = rows[row];
  // A more row's index is a batch, not a child's place, so it must not reach the lookup below.
  if (r.has(flat_row::kMore)) return {};
  if (r.parent == flat_row::kNoParent) return std::string(kRootKey);
  const json::value& parent = *rows[r.parent].value;
  if (parent.is_array()) return index_text(r.index);
  return std::string(parent.members()[r.index].name());
}

std::string path_of(std::span<const flat_row> rows, std::size_t row) {
  // A more row takes its container's location, for the same reason.
  if (rows[row].has(flat_row::kMore)) row = rows[row].parent;
  std::vector<std::size_t> chain;
  // Climbs from the row to just below the root; the segments are then written in reverse,
  // outermost first.
  for (std::size_t at = row; rows[at].parent != flat_row::kNoParent; at = rows[at].parent) chain.push_back(at);
  std::string out(location::kRoot);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const flat_row& r = rows[*it];
    const json::value& parent = *rows[r.parent].value;
    if (parent.is_array()) {
      location::append_index(out, r.index);
    } else {
      location::append_quoted_key(out, parent.members()[r.index].name());
    }
  }
  return out;
}

tree_row describe(std::span<const flat_row> rows, std::size_t row) {
  const flat_row& r = rows[row];
  tree_row out;
  out.key_name = key_name_of(rows, row);
  out.path = path_of(rows, row);
  out.level = r.level;
  out.is_complex = r.has(flat_row::kComplex);
  out.is_expanded = r.has(flat_row::kExpanded);
  out.child_count = r.value->size();
  out.truncated = r.has(flat_row::kTruncated);
  out.matches_search = r.has(flat_row::kMatches);
  out.value = r.value;
  // The value here is the container, whose size must not pass for the more row's own child count.
  if (r.has(flat_row::kMore)) {
    out.is_complex = false;
    out.child_count = 0;
    out.more = r.hidden;
    out.batch = r.index;
  }
  return out;
}

}  // namespace vellumtide::views::tree
