#pragma once
// The difference list as JSON: [{path, type, value}], value being the added or removed
// value, or {left, right} for a modification. The CLI prints it; the diff page draws it.

#include <span>

#include "engine/json/value.h"
#include "engine/tools/diff/json_diff.h"

namespace vellumtide::tools::diff {

// The entries' values are placed as they are; the documents they came from are kept alive.
json::document differences_document(std::span<const entry> entries, const json::document& left,
                                    const json::document& right);

// The list as the diff page draws it: [{path, type, value}] with each value already written
// in the compact form (for "modified", {left, right} of such texts). One string per value
// crosses to the page however large the value is.
json::document difference_cards_document(std::span<const entry> entries);

}  // namespace vellumtide::tools::diff
