/*
 * Computes the answers of the diff and schema pages from the two texts a session holds. A page's
 * row in the table leads to its answer function, which the edit handler runs once an edit is
 * accepted and the session is in step. Both functions pass their list through one helper that
 * replaces the session's current list, so the caller must hold the session's mutex.
 */
#include "host/bridge/methods/tool_session_models.h"

#include <algorithm>

#include "engine/json/builder.h"
#include "engine/tools/diff/diff_json.h"
#include "engine/tools/schema/schema_json.h"
#include "engine/tools/schema/validate.h"

namespace vellumtide::host {
namespace {

// An answer carries the first items of its list: more than a panel shows at once.
constexpr std::size_t kFirstListItems = 100;

json::value number(std::uint64_t n) { return json::value::number(static_cast<double>(n)); }

// Keeps `list` (an array `owner` holds) in the session and answers {count, list: its id,
// items: its first items}; the page fetches the others as it shows them.
json::value paged_list(json::document_builder& b, text_session& s, const json::document& owner, json::value list) {
  b.retain(owner);
  const auto items = list.items();
  // Of 250 items the answer carries the first 100 with a count of 250; of 30 it carries all 30, as
  // the minimum keeps first() within the span.
  const json::value head = b.array(items.first(std::min(items.size(), kFirstListItems)));
  s.list_owner = owner;
  s.list = list;
  // A new id makes tools.list_items answer null to requests for the former list, so items of two
  // answers are not mixed.
  s.list_id += 1;
  return b.object({{"count", number(items.size())}, {"list", number(s.list_id)}, {"items", head}});
}

json::value side_state(json::document_builder& b, const tools::input_text& text, bool valid) {
  return b.object({{"blank", json::value::boolean(text.blank)}, {"valid", json::value::boolean(valid)}});
}

result<json::document> diff_answer(text_session& s) {
  const tools::input_text& left = s.get("left");
  const tools::input_text& right = s.get("right");
  json::document_builder b;
  json::value differences;
  // Without both documents `differences` stays null, and the session keeps its former list and id.
  if (left.document && right.document) {
    const auto entries = tools::diff::compare(left.document->root(), right.document->root());
    if (!entries) return entries.error();
    const json::document cards = tools::diff::difference_cards_document(*entries);
    differences = paged_list(b, s, cards, cards.root());
  }
  const json::value root = b.object({{"left", side_state(b, left, left.document.ok())},
                                     {"right", side_state(b, right, right.document.ok())},
                                     {"differences", differences}});
  return std::move(b).finish(root);
}

result<json::document> schema_answer(text_session& s) {
  const tools::input_text& data = s.get("data");
  const tools::input_text& schema = s.get("schema");
  json::document_builder b;
  json::value validation;
  // Two levels of result: no outcome at all leaves `validation` null, while a failed check becomes
  // the answer's error.
  if (const auto checked = tools::schema::validate_inputs(data, schema)) {
    if (!*checked) return checked->error();
    const json::document report = tools::schema::validation_document(checked->value());
    b.retain(report);
    validation = b.object({{"valid", *report.root().find("valid")},
                           {"errors", paged_list(b, s, report, *report.root().find("errors"))}});
  }
  // The data only has to parse, but the schema must be usable as one, the same test tools.locate
  // makes before looking up a path.
  const json::value root = b.object({{"data", side_state(b, data, data.document.ok())},
                                     {"schema", side_state(b, schema, tools::schema::is_usable_schema(schema))},
                                     {"validation", validation}});
  return std::move(b).finish(root);
}

// Static storage matters: edit handlers keep a reference to their row for as long as they live.
constexpr tool_page kPages[] = {
    {"diff", "left", "right", diff_answer},
    {"schema", "data", "schema", schema_answer},
};

}  // namespace

// Null for an unknown name, though the method setup dereferences the "diff" and "schema" results
// directly, so those rows must keep their names.
const tool_page* tool_page_named(std::string_view name) {
  const auto* found = std::find_if(std::begin(kPages), std::end(kPages), [name](const tool_page& p) { return p.name == name; });
  return found == std::end(kPages) ? nullptr : found;
}

}  // namespace vellumtide::host
