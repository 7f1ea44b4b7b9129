#pragma once
// Schema generation: a schema describing one sample document, written with "type" first,
// then "properties" and "required" or "items". Arrays whose elements differ in schema get
// a "oneOf" listing every element's schema.

#include <cstddef>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::tools::schema {

// Each level of data adds up to three levels of schema (an array's items, its oneOf and
// the list), so data deeper than this would give a schema no reader accepts.
inline constexpr std::size_t kMaxGenerationDepth = (json::kMaxDepth - 1) / 3;

result<json::document> generate_schema(const json::value& data);

}  // namespace vellumtide::tools::schema
