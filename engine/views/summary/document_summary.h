#pragma once
// The parsed document in brief: its root type and its member or element count.

#include "engine/json/value.h"

namespace vellumtide::views {

// {type: "object" | "array" | "string" | "number" | "boolean" | "null", size}; size is 0 for
// a scalar.
json::document document_summary(const json::value& root);

}  // namespace vellumtide::views
