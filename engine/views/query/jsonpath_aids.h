#pragma once
// The JSONPath side of the query panel: its fixed quick filters, the query builder (field
// list and query constructor) and the syntax reference.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "engine/views/query/quick_filter.h"

namespace vellumtide::query {

// Fields the builder offers at most.
inline constexpr std::size_t kMaxBuilderFields = 30;

std::span<const quick_filter> jsonpath_quick_filters();

// The keys of the document's first element (for an array) or of the document itself, when
// that is an object; nothing when the text does not parse.
std::vector<std::string> builder_fields(std::string_view document_text);
std::vector<std::string> builder_fields(const json::value& root);

enum class builder_operator { exists, equals, greater_than, contains };

struct builder_operator_entry {
  builder_operator oper;
  std::string_view name;  // the label the operator selector shows
};
std::span<const builder_operator_entry> builder_operators();
std::optional<builder_operator> builder_operator_named(std::string_view name);

// The query Build produces, with field and value inserted as typed; nothing without a field.
std::optional<std::string> build_query(std::string_view field, builder_operator oper, std::string_view value);

const syntax_reference& jsonpath_syntax_reference();

}  // namespace vellumtide::query
