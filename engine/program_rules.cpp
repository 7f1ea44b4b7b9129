/*
 * Gathers limits, defaults, a message and the export formats from the engine's constants into one
 * JSON document. The builder works from the inside out: strings and inner objects are made first,
 * then passed to the object that holds them, and the root is made last and handed to finish.
 */
#include "engine/program_rules.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/tools/schema/mock.h"
#include "engine/views/graph/graph_model.h"
#include "engine/views/table/table_model.h"
#include "engine/workspace/convert/export.h"
#include "engine/workspace/convert/import.h"

namespace vellumtide {
namespace {

using members = std::vector<std::pair<std::string_view, json::value>>;

json::value count(double n) { return json::value::number(n); }

// Makes {min, max, initial} with the caller's builder, so that the object belongs to the same
// document as its parent.
json::value range(json::document_builder& out, std::size_t min, std::size_t max, std::size_t initial) {
  const members fields{{"min", count(double(min))}, {"max", count(double(max))}, {"initial", count(double(initial))}};
  return out.object(fields);
}

}  // namespace

json::document program_rules() {
  namespace convert = workspace::convert;
  json::document_builder out;
  const members import{
      {"accept", out.string(convert::kImportAccept)},
      {"schemaAccept", out.string(convert::kSchemaImportAccept)},
      {"ceilingBytes", count(double(convert::kImportCeilingBytes))},
      {"largeFileBytes", count(double(convert::kLargeImportBytes))},
      {"tooLargeMessage", out.string(convert::import_too_large_template())},
  };
  // One object per format, in the order export_formats gives them; the array is built only once
  // this list is complete.
  std::vector<json::value> formats;
  for (const convert::export_format_info& format : convert::export_formats()) {
    const members fields{{"name", out.string(format.menu_entry)}, {"extension", out.string(format.extension)}};
    formats.push_back(out.object(fields));
  }
  const members fields{
      {"import", out.object(import)},
      {"graphDepth", range(out, graph::kMinDepthLimit, graph::kMaxDepthLimit, graph::kDefaultDepthLimit)},
      {"mockRows", range(out, tools::schema::kMinMockRows, tools::schema::kMaxMockRowsField, tools::schema::kDefaultMockRows)},
      {"tableClampLength", count(double(views::table::kClampLength))},
      {"exportFormats", out.array(formats)},
  };
  const json::value root = out.object(fields);
  // finish takes the builder as an rvalue, so out must not be used after this.
  return std::move(out).finish(root);
}

}  // namespace vellumtide
