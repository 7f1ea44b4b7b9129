/*
 * Flattens a schema document into a vector of rule nodes that refer to one another by index, and
 * finds a property's rule within a node. The constructor works from a stack of pending subschemas:
 * each one reserves its index when its parent is read and is filled in later, so deep nesting
 * costs heap, not call stack. Property names, enum values and patterns point into the schema's
 * document, while the joined texts are owned by the node.
 */
#include "engine/tools/schema/compiled_schema.h"

#include <utility>

#include "engine/json/write.h"
#include "engine/tools/schema/js_text.h"

namespace vellumtide::tools::schema {
namespace {

// Property lists longer than this get a hash index.
constexpr std::size_t kScanLimit = 12;

// An unknown name gives 0, so a `type` made up of such names yields a mask that is set but has no
// bits, which differs from a node with no mask.
std::uint8_t type_bit_of(const json::value& name) {
  const std::string_view n = name.as_string();  // empty for anything but a string
  if (n == "null") return kTypeNull;
  if (n == "boolean") return kTypeBoolean;
  if (n == "string") return kTypeString;
  if (n == "number") return kTypeNumber;
  if (n == "integer") return kTypeInteger;
  if (n == "array") return kTypeArray;
  if (n == "object") return kTypeObject;
  return 0;
}

// A missing keyword and one that is not a number both come back empty, which keeps a real limit of
// 0 apart from no limit.
std::optional<double> number_keyword(const json::value& schema, std::string_view name) {
  const json::value* v = schema.find(name);
  if (!v || !v->is_number()) return std::nullopt;
  return v->as_number();
}

}  // namespace

// A hint past the end or on another name costs only the search that follows. The result points
// into `properties`, so it lasts as long as that list is unchanged.
const property_rule* schema_node::find_property(std::string_view name, std::size_t hint) const {
  if (hint < properties.size() && properties[hint].name == name) return &properties[hint];
  // No index was built for up to kScanLimit names: 12 properties are scanned here, 13 go through
  // the map.
  if (property_positions.empty()) {
    for (const property_rule& rule : properties) {
      if (rule.name == name) return &rule;
    }
    return nullptr;
  }
  const auto it = property_positions.find(name);
  return it == property_positions.end() ? nullptr : &properties[it->second];
}

compiled_schema::compiled_schema(const json::value& schema) {
  std::vector<std::pair<const json::value*, std::uint32_t>> pending;
  // The index is fixed before the node has content, so a parent can store it at once. Anything but
  // an object takes no node.
  const auto add = [&](const json::value& s) {
    if (!s.is_object()) return kNoRules;
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    pending.emplace_back(&s, index);
    return index;
  };
  root_ = add(schema);
  while (!pending.empty()) {
    const auto [s, index] = pending.back();
    pending.pop_back();
    // Built aside and moved in at the end, because add() may grow nodes_ and would leave a
    // reference to nodes_[index] dangling.
    schema_node node;

    if (const json::value* type = s->find("type")) {
      if (type->is_string() && !type->as_string().empty()) {
        node.type_mask = type_bit_of(*type);
        node.type_names = type->as_string();
      } else if (type->is_array()) {
        // ["string", "null"] gives 4 | 1 = 5 and the text "string or null"; an empty array gives a
        // mask of 0.
        std::uint8_t mask = 0;
        for (const json::value& name : type->items()) {
          mask |= type_bit_of(name);
          if (&name != type->items().data()) node.type_names += " or ";
          node.type_names += js_join_element(name);
        }
        node.type_mask = mask;
      }
    }
    if (const json::value* values = s->find("enum"); values && values->is_array()) {
      // Needed besides the span, since an empty enum has no values either and must still differ
      // from none.
      node.has_enum = true;
      node.enum_values = values->items();
      for (const json::value& v : node.enum_values) {
        if (&v != node.enum_values.data()) node.enum_text += ", ";
        node.enum_text += json::write(v, json::layout::compact);
      }
    }
    if (const json::value* constant = s->find("const")) {
      node.const_value = *constant;
      node.const_text = json::write(*constant, json::layout::compact);
    }
    node.min_length = number_keyword(*s, "minLength");
    node.max_length = number_keyword(*s, "maxLength");
    if (const json::value* pattern = s->find("pattern"); pattern && pattern->is_string()) {
      // Kept even when the compile below fails, so a set pattern with no regex marks that case.
      node.pattern = pattern->as_string();
      if (auto compiled = text::ecma_regex::compile(pattern->as_string())) node.regex = std::move(*compiled);
    }
    node.minimum = number_keyword(*s, "minimum");
    node.maximum = number_keyword(*s, "maximum");
    node.exclusive_minimum = number_keyword(*s, "exclusiveMinimum");
    node.exclusive_maximum = number_keyword(*s, "exclusiveMaximum");
    node.multiple_of = number_keyword(*s, "multipleOf");
    node.min_items = number_keyword(*s, "minItems");
    node.max_items = number_keyword(*s, "maxItems");
    if (const json::value* unique = s->find("uniqueItems")) node.unique_items = unique->is_bool() && unique->as_bool();
    if (const json::value* items = s->find("items"); items && items->is_object()) node.items = add(*items);

    if (const json::value* required = s->find("required"); required && required->is_array()) {
      for (const json::value& name : required->items()) node.required.push_back(js_string(name));
    }
    if (const json::value* properties = s->find("properties"); properties && properties->is_object()) {
      node.has_properties = true;
      for (const json::member& m : properties->members()) node.properties.push_back({m.name(), add(m.value())});
      if (node.properties.size() > kScanLimit) {
        for (std::uint32_t i = 0; i < node.properties.size(); ++i) {
          node.property_positions.emplace(node.properties[i].name, i);
        }
      }
      const json::value* additional = s->find("additionalProperties");
      node.no_additional = additional && additional->is_bool() && !additional->as_bool();
    }
    // Slots are handed out as running totals, so no two nodes share any: a first node with 2
    // required names and 3 properties takes 0 to 1 and 2 to 4, and the next starts at 5.
    node.required_slots = static_cast<std::uint32_t>(name_slots_);
    name_slots_ += node.required.size();
    node.property_slots = static_cast<std::uint32_t>(name_slots_);
    name_slots_ += node.properties.size();
    node.min_properties = number_keyword(*s, "minProperties");
    node.max_properties = number_keyword(*s, "maxProperties");
    nodes_[index] = std::move(node);
  }
}

}  // namespace vellumtide::tools::schema
