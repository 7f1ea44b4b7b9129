#pragma once
// A schema read once into the rules the validator applies, so that validating a large
// document never looks keywords up again. Only the validator's keywords are read; values
// of the wrong JSON kind are left out, as the validator skips them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json/value.h"
#include "engine/text/ecma_regex.h"

namespace vellumtide::tools::schema {

// Bits of a `type` rule.
enum type_bit : std::uint8_t {
  kTypeNull = 1,
  kTypeBoolean = 2,
  kTypeString = 4,
  kTypeNumber = 8,
  kTypeInteger = 16,
  kTypeArray = 32,
  kTypeObject = 64,
};

// A rule node; kNoRules stands for a schema that imposes nothing (an array, a boolean...).
inline constexpr std::uint32_t kNoRules = 0xFFFFFFFF;

struct property_rule {
  std::string_view name;
  std::uint32_t node;  // kNoRules when the member's schema imposes nothing
};

struct schema_node {
  std::optional<std::uint8_t> type_mask;
  std::string type_names;  // the listed names joined by " or "

  std::span<const json::value> enum_values;
  bool has_enum = false;
  std::string enum_text;  // the elements' compact texts joined by ", "

  std::optional<json::value> const_value;
  std::string const_text;

  std::optional<double> min_length, max_length;
  std::optional<std::string_view> pattern;
  std::optional<text::ecma_regex> regex;  // empty when the pattern does not compile

  std::optional<double> minimum, maximum, exclusive_minimum, exclusive_maximum, multiple_of;
  std::optional<double> min_items, max_items;
  bool unique_items = false;
  std::optional<std::uint32_t> items;  // set when `items` is an object

  std::vector<std::string> required;
  bool has_properties = false;
  std::vector<property_rule> properties;
  std::unordered_map<std::string_view, std::uint32_t> property_positions;  // large lists only
  bool no_additional = false;
  std::optional<double> min_properties, max_properties;

  // The rule for a data member; `hint` is the position to try first.
  const property_rule* find_property(std::string_view name, std::size_t hint) const;

  // Where this node's required names and properties start among the schema's name slots,
  // which a validation uses to remember where it last found each name.
  std::uint32_t required_slots = 0;
  std::uint32_t property_slots = 0;
};

class compiled_schema {
 public:
  // The schema's document must outlive the compiled form, which points into it.
  explicit compiled_schema(const json::value& schema);

  const schema_node* root() const { return root_ == kNoRules ? nullptr : &nodes_[root_]; }
  const schema_node* node(std::uint32_t index) const { return index == kNoRules ? nullptr : &nodes_[index]; }
  std::size_t name_slot_count() const { return name_slots_; }

 private:
  std::vector<schema_node> nodes_;
  std::uint32_t root_ = kNoRules;
  std::size_t name_slots_ = 0;
};

}  // namespace vellumtide::tools::schema
