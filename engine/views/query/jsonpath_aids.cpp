/*
 * Supplies the fixed JSONPath tables and turns a builder choice into query text. Field names come
 * from a document's root; one of them, an operator looked up by its name and a typed value then go
 * to build_query, which only joins strings and runs nothing. The tables are function-local
 * statics, so the spans and references handed out stay good after the call.
 */
#include "engine/views/query/jsonpath_aids.h"

#include <array>

#include "engine/json/parse.h"

namespace vellumtide::query {

std::span<const quick_filter> jsonpath_quick_filters() {
  // Must be static, because the returned span does not own its entries. The array size is written
  // out: adding a seventh entry without raising it does not compile.
  static const std::array<quick_filter, 6> kFilters{{
      {"Root", "$", "Select root document"},
      {"All Nodes", "$..*", "Select all descendants"},
      {"All ids", "$..id", "Find every id field"},
      {"First item", "$[0]", "Select first array item"},
      {"Filter active", "$[?(@.active==true)]", "Filter where active is true"},
      {"All names", "$..name", "Find every name field"},
  }};
  return kFilters;
}

std::vector<std::string> builder_fields(std::string_view document_text) {
  // The parsed document dies when this function returns, which is why the other overload copies
  // the names into strings.
  const auto doc = json::parse(document_text);
  if (!doc) return {};
  return builder_fields(doc->root());
}

std::vector<std::string> builder_fields(const json::value& root) {
  std::vector<std::string> fields;
  // A pointer rather than a reference, so that it can move from the root to its first element. For
  // [{"id":1},{"name":2}] the result is just "id": later elements are not looked at.
  const json::value* subject = &root;
  if (subject->is_array()) {
    if (subject->size() == 0) return fields;
    subject = &subject->items()[0];
  }
  for (const json::member& m : subject->members()) {
    if (fields.size() == kMaxBuilderFields) break;
    fields.emplace_back(m.name());
  }
  return fields;
}

std::span<const builder_operator_entry> builder_operators() {
  static constexpr std::array<builder_operator_entry, 4> kOperators{{
      {builder_operator::exists, "exists"},
      {builder_operator::equals, "equals"},
      {builder_operator::greater_than, "greater_than"},
      {builder_operator::contains, "contains"},
  }};
  return kOperators;
}

std::optional<builder_operator> builder_operator_named(std::string_view name) {
  for (const auto& entry : builder_operators()) {
    // The match is exact and case-sensitive, so "Equals" finds nothing.
    if (entry.name == name) return entry.oper;
  }
  return std::nullopt;
}

std::optional<std::string> build_query(std::string_view field, builder_operator oper, std::string_view value) {
  if (field.empty()) return std::nullopt;
  const std::string f(field);
  const std::string v(value);
  // Field "age" with greater_than and "25" gives $[?(@.age>25)]. An empty value becomes 0 there,
  // and for contains it becomes the pattern ".", so both queries keep a right-hand side; exists
  // ignores the value.
  switch (oper) {
    case builder_operator::exists: return "$.." + f;
    case builder_operator::equals: return "$[?(@." + f + "==\"" + v + "\")]";
    case builder_operator::greater_than: return "$[?(@." + f + ">" + (v.empty() ? "0" : v) + ")]";
    case builder_operator::contains: return "$[?(@." + f + "=~/" + (v.empty() ? "." : v) + "/i)]";
  }
  // Reached only when oper holds a number outside the enumerators.
  return std::nullopt;
}

const syntax_reference& jsonpath_syntax_reference() {
  static const syntax_reference kReference{
      "JSONPath Syntax Reference",
      {syntax_section{"",
                      {
                          {"$", "Root object"},
                          {"$.user.name", "Nested property access"},
                          {"$..id", "Recursive search for a key"},
                          {"$[0]", "First array item"},
                          {"$[?(@.age > 25)]", "Filter array by expression"},
                          {"$[?(@.name==\"John\")]", "Exact match filter"},
                          {"$[*].name", "Project property from each item"},
                      },
                      {}}},
      "JSONPath Guide →",
      "https://goessner.net/articles/JsonPath/",
  };
  return kReference;
}

}  // namespace vellumtide::query
