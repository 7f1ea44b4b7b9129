#pragma once
// YAML to JSON: the whole stream is read as YAML 1.2 with the core schema and unique mapping
// keys; the first document's value is the result (null when the stream has no document).
// Every document must be free of errors. Aliases are replaced by their anchored values, with
// each anchor's uses bounded so that alias bombs are refused.

#include <cstddef>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::workspace::convert {

// Most weighted uses of one anchor: its uses times the largest weight of the aliases nested
// inside it (1 for an anchored node holding scalars).
inline constexpr std::size_t kMaxAliasWeight = 100;

inline constexpr std::string_view kAliasBoundMessage = "Excessive alias count indicates a resource exhaustion attack";

result<json::document> yaml_to_json(std::string_view content);

}  // namespace vellumtide::workspace::convert
