#pragma once
// What type generation infers from a sample, before any language's layout is applied.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/tools/types/generate_types.h"

namespace vellumtide::tools {

struct type_member {
  std::string key;   // as in the document
  std::string type;  // in the language's spelling
  bool is_null = false;
  bool is_array = false;
  // The record declaration this member introduced (in Swift also an empty repeat), written
  // inside the declaring body in Swift.
  std::optional<std::size_t> nested;
};

struct record_declaration {
  std::string name;
  std::vector<type_member> members;
};

struct type_model {
  std::vector<record_declaration> records;
  // Record declarations in output order: each after the ones it uses. The root record, when
  // there is one, is last. Swift's empty repeats are not listed.
  std::vector<std::size_t> order;
  // The root: a record declaration, or the alias form naming `alias_type`.
  std::optional<std::size_t> root_record;
  std::string alias_type;
  std::optional<std::size_t> alias_nested;  // a record reached through the root's nested arrays
};

result<type_model> infer_types(const json::value& sample, type_language language, std::string_view root_name);

}  // namespace vellumtide::tools
