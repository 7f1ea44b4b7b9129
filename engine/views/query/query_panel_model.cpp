/*
 * Turns the query panel's data into JSON documents and a JSONPath run into text. The helpers in
 * the unnamed namespace build parts with a builder passed in by the caller, so that quick filters
 * and references can be nested in a larger object; the public functions own that builder and
 * finish it as their last step. The member names and style names written here are what readers of
 * the documents look up, so renaming one changes the format.
 */
#include "engine/views/query/query_panel_model.h"

#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/json/write.h"
#include "engine/views/query/jq_aids.h"
#include "engine/views/query/jsonpath_aids.h"

namespace vellumtide::query {
namespace {

// Keeps the order of the filters; an empty span gives an empty array.
json::value filters_value(json::document_builder& b, std::span<const quick_filter> filters) {
  std::vector<json::value> items;
  items.reserve(filters.size());
  for (const quick_filter& f : filters) {
    items.push_back(b.object({{"label", b.string(f.label)}, {"value", b.string(f.value)}, {"tip", b.string(f.tip)}}));
  }
  return b.array(items);
}

std::string_view style_name(text_run::style look) {
  switch (look) {
    case text_run::style::code: return "code";
    case text_run::style::bold: return "bold";
    // Plain shares the final return, which also covers a value outside the enumerators. Without a
    // default label, compilers can warn when a new style has no case.
    case text_run::style::plain: break;
  }
  return "plain";
}

json::value reference_value(json::document_builder& b, const syntax_reference& reference) {
  std::vector<json::value> sections;
  for (const syntax_section& section : reference.sections) {
    std::vector<json::value> rows;
    for (const syntax_row& row : section.rows) {
      rows.push_back(b.object({{"code", b.string(row.code)}, {"description", b.string(row.description)}}));
    }
    // Stays empty for a section without a note, and is still written as [], so the member is
    // present in every section.
    std::vector<json::value> warning;
    for (const text_run& run : section.warning) {
      warning.push_back(b.object({{"text", b.string(run.text)}, {"style", b.string(style_name(run.look))}}));
    }
    sections.push_back(b.object({{"title", b.string(section.title)}, {"rows", b.array(rows)}, {"warning", b.array(warning)}}));
  }
  return b.object({{"title", b.string(reference.title)},
                   {"sections", b.array(sections)},
                   {"manualLabel", b.string(reference.manual_label)},
                   {"manualUrl", b.string(reference.manual_url)}});
}

}  // namespace

result<std::optional<std::string>> jsonpath_output(jsonpath::evaluator& evaluator, std::string_view query,
                                                   const json::document& doc) {
  // There are two layers to unwrap: the result says whether the evaluation failed, and the
  // optional inside it whether there is a list. An empty list is still a list and goes on to
  // result_text.
  auto matches = evaluator.evaluate(query, doc);
  if (!matches) return matches.error();
  // A success without text, kept apart from the error returns around it.
  if (!*matches) return std::optional<std::string>();
  auto text = jsonpath::result_text((*matches)->root());
  if (!text) return text.error();
  return std::optional<std::string>(std::move(*text));
}

json::document quick_filters_document(std::span<const quick_filter> filters) {
  json::document_builder b;
  const json::value list = filters_value(b, filters);
  // Finishing uses up the builder, so the values must be complete before this line.
  return std::move(b).finish(list);
}

json::document query_aids_document(const json::value* root) {
  json::document_builder b;
  const std::vector<quick_filter> jq = jq_quick_filters(root);
  std::vector<json::value> fields;
  // Only the field list needs a parsed document. With a null root it is written as an empty array,
  // while both filter lists are still filled in.
  if (root) {
    for (const std::string& name : builder_fields(*root)) fields.push_back(b.string(name));
  }
  const json::value aids = b.object({{"jq", filters_value(b, jq)},
                                     {"jsonpath", filters_value(b, jsonpath_quick_filters())},
                                     {"fields", b.array(fields)}});
  return std::move(b).finish(aids);
}

json::document syntax_references_document() {
  json::document_builder b;
  const json::value references = b.object({{"jq", reference_value(b, jq_syntax_reference())},
                                           {"jsonpath", reference_value(b, jsonpath_syntax_reference())}});
  return std::move(b).finish(references);
}

const syntax_reference* syntax_reference_named(std::string_view name) {
  // Returns the address of a static table, so the caller must not delete it. The names must stay
  // equal to the keys in syntax_references_document.
  if (name == "jq") return &jq_syntax_reference();
  if (name == "jsonpath") return &jsonpath_syntax_reference();
  return nullptr;
}

}  // namespace vellumtide::query
