/*
 * Turns validation results and the schema catalogue into JSON documents. Both functions work from
 * the inside out: strings first, then the objects holding them, then the enclosing value, which is
 * passed to finish as the root.
 */
#include "engine/tools/schema/schema_json.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/tools/schema/library.h"

namespace vellumtide::tools::schema {
namespace {
using named = std::pair<std::string_view, json::value>;
}

json::document validation_document(const validation_result& checked) {
  json::document_builder out;
  std::vector<json::value> errors;
  errors.reserve(checked.errors.size());
  for (const validation_error& e : checked.errors) {
    const std::array<named, 2> fields{named{"path", out.string(e.path)}, named{"message", out.string(e.message)}};
    errors.push_back(out.object(fields));
  }
  // The valid flag is copied from the result, not worked out from the list, and errors is present
  // even when it is empty.
  const std::array<named, 2> report{named{"valid", json::value::boolean(checked.valid)},
                                    named{"errors", out.array(errors)}};
  const json::value root = out.object(report);
  return std::move(out).finish(root);
}

json::document library_document() {
  json::document_builder out;
  std::vector<json::value> entries;
  for (const schema_template& entry : schema_library()) {
    // The schema is written as a string holding indented JSON, not as a nested object, so a reader
    // has to parse it separately.
    const std::array<named, 4> fields{
        named{"name", out.string(entry.name)}, named{"description", out.string(entry.description)},
        named{"category", out.string(entry.category)}, named{"schema", out.string(template_schema_text(entry))}};
    entries.push_back(out.object(fields));
  }
  const json::value root = out.array(entries);
  return std::move(out).finish(root);
}

}  // namespace vellumtide::tools::schema
