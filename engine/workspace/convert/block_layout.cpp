/*
 * Writes nested values as indented lines, leaving the scalars to the format's own callback. One
 * stack entry per open container remembers the next child, the level and the continuation. An
 * entry is pushed only once the output stands where its first line begins, so the dash or the line
 * break is written before the push.
 */
#include "engine/workspace/convert/block_layout.h"

#include <vector>

namespace vellumtide::workspace::convert {
namespace {

struct open_block {
  const json::value* v;
  std::size_t level;
  std::size_t continuation;
  std::size_t next = 0;
};

void new_line(std::size_t continuation, bounded_text& out) {
  out.put('\n');
  out.spaces(continuation);
}

}  // namespace

std::string_view empty_text(const json::value& v) { return v.is_array() ? "[]" : "{}"; }

void write_block(const json::value& root, std::size_t level, std::size_t continuation, const block_style& style,
                 bounded_text& out) {
  if (!root.is_container()) return style.scalar(root, level, continuation, out);
  if (root.size() == 0) return out.put(empty_text(root));
  std::vector<open_block> open{{&root, level, continuation}};
  while (!open.empty()) {
    open_block& top = open.back();
    if (top.next == top.v->size()) {
      open.pop_back();
      continue;
    }
    const std::size_t i = top.next++;
    const std::size_t at = top.level;
    const std::size_t cont = top.continuation;
    // The first child continues the line already begun, so only later ones break it.
    if (i) new_line(cont, out);
    out.spaces(2 * at);
    if (top.v->is_array()) {
      const json::value& item = top.v->items()[i];
      out.put("- ");
      if (!item.is_container()) {
        style.scalar(item, at, cont, out);
      } else if (item.size() == 0) {
        out.put(empty_text(item));
      } else {
        // For an object in a level 0 array the first member follows "- " and two more spaces, at
        // column 4; later members get 2 continuation spaces plus 2 of indentation and line up with
        // it.
        open.push_back({&item, at + 1, cont + 2 * (at + 1)});
      }
      continue;
    }
    const json::member& m = top.v->members()[i];
    const json::value& child = m.value();
    out.put(m.name());
    if (child.is_null()) {
      out.put(": null");
    } else if (!child.is_container()) {
      out.put(": ");
      style.scalar(child, at, cont, out);
    } else {
      out.put(':');
      new_line(cont, out);
      if (child.size() == 0) {
        if (style.indent_empty_on_own_line) out.spaces(2 * (at + 1));
        out.put(empty_text(child));
      } else {
        open.push_back({&child, at + 1, cont});
      }
    }
  }
}

}  // namespace vellumtide::workspace::convert
