#pragma once
// What the query panel asks of the engine, as JSON documents the bridge and the CLI write
// alike: a JSONPath run's output text, the aids for the current document, and both syntax
// references.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/views/jsonpath/evaluator.h"
#include "engine/views/query/quick_filter.h"

namespace vellumtide::query {

// The matches written with two-space indentation ("[]" for none); nothing when the evaluator
// gives no list (the document is null, false, 0 or ""). Failures carry the evaluator's message.
result<std::optional<std::string>> jsonpath_output(jsonpath::evaluator& evaluator, std::string_view query,
                                                   const json::document& doc);

// [{label, value, tip}, ...]
json::document quick_filters_document(std::span<const quick_filter> filters);

// {jq: [QuickFilter], jsonpath: [QuickFilter], fields: [name]} for a document that parsed, or
// for blank or invalid text when `root` is nullptr.
json::document query_aids_document(const json::value* root);

// {jq, jsonpath}, each {title, sections: [{title, rows: [{code, description}],
// warning: [{text, style}]}], manualLabel, manualUrl}; style is "plain", "code" or "bold".
json::document syntax_references_document();

// The reference of the language "jq" or "jsonpath" (the names the references document uses),
// or nullptr for any other name.
const syntax_reference* syntax_reference_named(std::string_view name);

}  // namespace vellumtide::query
