/*
 * Writes a JSON object holding a root value's type name and size.
 */
#include "engine/views/summary/document_summary.h"

#include <string_view>

#include "engine/json/builder.h"

namespace vellumtide::views {

json::document document_summary(const json::value& root) {
  // Indexed by the numeric value of root.type(), so the order must follow the enumerators of that
  // type.
  static constexpr std::string_view kKindNames[] = {"null", "boolean", "number", "string", "array", "object"};
  json::document_builder b;
  auto summary = b.object({{"type", b.string(kKindNames[static_cast<std::size_t>(root.type())])},
                           {"size", json::value::number(static_cast<double>(root.size()))}});
  return std::move(b).finish(summary);
}

}  // namespace vellumtide::views
