#pragma once
// The schema page's validator: a fixed set of keywords applied in a fixed order, each
// failure reported with the location of the value in the validator's own path notation
// ("root", "a.b", "list[2]", "root[0]"). Every other keyword is ignored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/tools/input_document.h"
#include "engine/tools/schema/compiled_schema.h"

namespace vellumtide::tools::schema {

// The walk is iterative; this bounds it for values built deeper than any reader allows.
inline constexpr std::size_t kMaxValidationDepth = json::kMaxDepth;

inline constexpr std::string_view kInvalidDataMessage = "Invalid JSON: Cannot parse the JSON content";
inline constexpr std::string_view kInvalidSchemaMessage = "Invalid Schema: Cannot parse the JSON schema";

struct validation_error {
  std::string path;
  std::string message;
};

struct validation_result {
  bool valid = true;
  std::vector<validation_error> errors;
};

// Validates many documents against one schema; the schema's document must outlive it.
class validator {
 public:
  explicit validator(const json::value& schema) : rules_(schema) {}
  result<validation_result> validate(const json::value& data) const;

 private:
  compiled_schema rules_;
};

result<validation_result> validate(const json::value& data, const json::value& schema);

// Validate mode on the page's two texts: nothing while either is blank; a text that does
// not parse (or a schema that is null) gives the one error of its kind.
std::optional<result<validation_result>> validate_texts(std::string_view data_text, std::string_view schema_text);
// The same on texts already read.
std::optional<result<validation_result>> validate_inputs(const input_text& data, const input_text& schema);

// A schema text counts as usable when it parses to anything but null.
bool is_usable_schema(const input_text& schema);

}  // namespace vellumtide::tools::schema
