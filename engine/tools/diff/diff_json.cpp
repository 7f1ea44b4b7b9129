/*
 * Builds the JSON array for a difference list with one shared loop, to which each public function
 * passes its own callable for showing a value. One callable hands values through unchanged, the
 * other writes them to text.
 */
#include "engine/tools/diff/diff_json.h"

#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/json/write.h"

namespace vellumtide::tools::diff {
namespace {

// The list of {path, type, value} entries; `show` places one side's value in `out`, so the
// two forms differ only in how a value is given.
template <class Show>
json::document entries_document(std::span<const entry> entries, json::document_builder& out, Show show) {
  std::vector<json::value> list;
  list.reserve(entries.size());
  for (const entry& e : entries) {
    json::value shown;
    switch (e.type) {
      case change_kind::added: shown = show(e.right); break;
      case change_kind::removed: shown = show(e.left); break;
      // A change from 1 to 2 becomes {left: 1, right: 2}, or the strings "1" and "2" when show
      // writes text.
      case change_kind::modified: shown = out.object({{"left", show(e.left)}, {"right", show(e.right)}}); break;
    }
    list.push_back(out.object({{"path", out.string(e.path)}, {"type", out.string(change_name(e.type))}, {"value", shown}}));
  }
  const json::value root = out.array(list);
  return std::move(out).finish(root);
}

}  // namespace

json::document differences_document(std::span<const entry> entries, const json::document& left,
                                     const json::document& right) {
  json::document_builder out;
  // The placed values still belong to these two documents, so the result has to hold on to both.
  out.retain(left);
  out.retain(right);
  return entries_document(entries, out, [](const json::value& v) { return v; });
}

json::document difference_cards_document(std::span<const entry> entries) {
  json::document_builder out;
  // The builder is captured by reference because the one that makes the strings must also finish
  // the document.
  return entries_document(entries, out, [&out](const json::value& v) {
    return out.string(json::write(v, json::layout::compact));
  });
}

}  // namespace vellumtide::tools::diff
