#include "engine/tools/diff/diff_json.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/json/write.h"

namespace vellumtide::tools::diff {

json::document differences_document(std::span<const entry> entries, const json::document& left,
                                     const json::document& right) {
  using named = std::pair<std::string_view, json::value>;
  json::document_builder out;
  out.retain(left);
  out.retain(right);
  std::vector<json::value> list;
  list.reserve(entries.size());
  for (const entry& e : entries) {
    json::value shown;
    switch (e.type) {
      case change_kind::added: shown = e.right; break;
      case change_kind::removed: shown = e.left; break;
      case change_kind::modified: {
        const std::array<named, 2> pair{named{"left", e.left}, named{"right", e.right}};
        shown = out.object(pair);
        break;
      }
    }
    const std::array<named, 3> fields{named{"path", out.string(e.path)}, named{"type", out.string(change_name(e.type))},
                                      named{"value", shown}};
    list.push_back(out.object(fields));
  }
  const json::value root = out.array(list);
  return std::move(out).finish(root);
}

json::document difference_cards_document(std::span<const entry> entries) {
  using named = std::pair<std::string_view, json::value>;
  json::document_builder out;
  const auto compact = [&out](const json::value& v) { return out.string(json::write(v, json::layout::compact)); };
  std::vector<json::value> list;
  list.reserve(entries.size());
  for (const entry& e : entries) {
    json::value shown;
    switch (e.type) {
      case change_kind::added: shown = compact(e.right); break;
      case change_kind::removed: shown = compact(e.left); break;
      case change_kind::modified: {
        const std::array<named, 2> pair{named{"left", compact(e.left)}, named{"right", compact(e.right)}};
        shown = out.object(pair);
        break;
      }
    }
    const std::array<named, 3> fields{named{"path", out.string(e.path)}, named{"type", out.string(change_name(e.type))},
                                      named{"value", shown}};
    list.push_back(out.object(fields));
  }
  const json::value root = out.array(list);
  return std::move(out).finish(root);
}

}  // namespace vellumtide::tools::diff
