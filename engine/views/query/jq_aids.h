#pragma once
// The jq side of the query panel: quick filters generated from the document text, and the
// syntax reference.

#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "engine/views/query/quick_filter.h"

namespace vellumtide::query {

// Elements sampled when looking for a key worth grouping by.
inline constexpr std::size_t kGroupSample = 50;
// Members of an object document that get an entry of their own.
inline constexpr std::size_t kObjectMemberFilters = 5;

// Rebuilt whenever the document text changes; a fixed list for blank or invalid text.
std::vector<quick_filter> jq_quick_filters(std::string_view document_text);
// The list for a document that parsed; nullptr stands for blank or invalid text.
std::vector<quick_filter> jq_quick_filters(const json::value* root);

const syntax_reference& jq_syntax_reference();

}  // namespace vellumtide::query
