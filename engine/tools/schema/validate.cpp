#include "engine/tools/schema/validate.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "engine/budget.h"
#include "engine/json/number_text.h"
#include "engine/text/utf.h"
#include "engine/tools/input_document.h"
#include "engine/tools/schema/same_text.h"

namespace vellumtide::tools::schema {
namespace {

// Arrays up to this size are searched for repeats pair by pair.
constexpr std::size_t kPairwiseUniqueLimit = 16;

// As Number.isInteger: infinities (from literals like 1e400) are not whole.
bool is_whole(double d) { return std::isfinite(d) && std::trunc(d) == d; }

bool matches_type(const json::value& v, std::uint8_t mask) {
  switch (v.type()) {
    case json::kind::null: return mask & kTypeNull;
    case json::kind::boolean: return mask & kTypeBoolean;
    case json::kind::string: return mask & kTypeString;
    case json::kind::number:
      if (mask & kTypeNumber) return true;
      return (mask & kTypeInteger) && is_whole(v.as_number());
    case json::kind::array: return mask & kTypeArray;
    case json::kind::object: return mask & kTypeObject;
  }
  return false;
}

bool has_repeat(std::span<const json::value> items) {
  if (items.size() <= kPairwiseUniqueLimit) {
    for (std::size_t i = 1; i < items.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (same_compact_text(items[i], items[j])) return true;
      }
    }
    return false;
  }
  std::unordered_multimap<std::uint64_t, const json::value*> seen;
  seen.reserve(items.size());
  for (const json::value& item : items) {
    const std::uint64_t h = compact_text_hash(item);
    const auto [first, last] = seen.equal_range(h);
    for (auto it = first; it != last; ++it) {
      if (same_compact_text(*it->second, item)) return true;
    }
    seen.emplace(h, &item);
  }
  return false;
}

// Numbers in messages read as in a script's template text: an infinite bound (a literal
// like 1e400) is "Infinity", where JSON text would say null.
std::string number(double d) {
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return json::number_text(d);
}

// One value being validated. Frames of the values on the current path stay on the stack
// while their children are visited, so a path is only written out when an error needs it.
struct frame {
  const json::value* value;
  const schema_node* node;
  std::string_view key;        // member name, when the value is an object member
  std::size_t index = 0;       // element position, when the value is an array element
  enum class step : std::uint8_t { root, member, element } via = step::root;
  std::size_t next = 0;        // next child to visit
  bool wrong_type = false;     // a type failure ends every check of the value
};

class walk {
 public:
  walk(const compiled_schema& rules, validation_result& out)
      : rules_(rules), out_(out), seen_name_(rules.name_slot_count()), seen_at_(rules.name_slot_count()) {}

  result<validation_result> run(const json::value& data) {
    const schema_node* root = rules_.root();
    if (!root) return std::move(out_);
    stack_.push_back({&data, root});
    if (!enter(stack_.back())) finish_and_pop();
    while (!stack_.empty()) {
      if (budget_.exceeded()) return output_too_large("The list of validation errors");
      frame& f = stack_.back();
      frame child;
      if (!next_child(f, child)) {
        finish_and_pop();
        continue;
      }
      if (stack_.size() >= kMaxValidationDepth) {
        return error{error_kind::limit, "Data is nested too deeply to validate (more than " +
                                            std::to_string(kMaxValidationDepth) + " levels)"};
      }
      stack_.push_back(child);
      if (!enter(stack_.back())) finish_and_pop();
    }
    out_.valid = out_.errors.empty();
    return std::move(out_);
  }

 private:
  std::string path() const {
    std::string out = "root";
    for (std::size_t i = 1; i < stack_.size(); ++i) {
      const frame& f = stack_[i];
      if (f.via == frame::step::member) {
        // A member of the document itself is named by its key alone.
        if (i == 1) {
          out.assign(f.key);
        } else {
          out.push_back('.');
          out.append(f.key);
        }
      } else {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, f.index).ptr;
        out.push_back('[');
        out.append(digits, end);
        out.push_back(']');
      }
    }
    return out;
  }

  // The text in UTF-16, in a buffer reused from string to string.
  std::u16string_view utf16_of(std::string_view text) {
    utf16_.clear();
    for (const char c : text) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        utf16_ = text::to_utf16(text);
        break;
      }
      utf16_.push_back(static_cast<char16_t>(c));
    }
    return utf16_;
  }

  // Each error copies its path and may quote the schema (an enum's values), so many errors
  // from a small document can ask for far more than its size.
  void fail(std::string message) {
    if (budget_.exceeded()) return;
    std::string where = path();
    if (!budget_.spend(where.size() + message.size())) return;
    out_.errors.push_back({std::move(where), std::move(message)});
  }

  // The checks that come before a value's children. Returns whether it has children to visit.
  bool enter(frame& f) {
    const json::value& v = *f.value;
    const schema_node& s = *f.node;
    if (s.type_mask && !matches_type(v, *s.type_mask)) {
      fail("Expected type " + s.type_names + ", got " + std::string(json::kind_name(v.type())));
      f.wrong_type = true;
      return false;
    }
    if (s.has_enum) {
      bool found = false;
      for (const json::value& option : s.enum_values) {
        if (same_compact_text(v, option)) {
          found = true;
          break;
        }
      }
      if (!found) fail("Value must be one of: " + s.enum_text);
    }
    if (s.const_value && !same_compact_text(v, *s.const_value)) fail("Value must be exactly " + s.const_text);
    switch (v.type()) {
      case json::kind::string: check_string(v.as_string(), s); return false;
      case json::kind::number: check_number(v.as_number(), s); return false;
      case json::kind::array: return check_array(v, s);
      case json::kind::object: return check_object(v, s);
      default: return false;
    }
  }

  void check_string(std::string_view text, const schema_node& s) {
    if (s.min_length || s.max_length) {
      const auto length = static_cast<double>(text::utf16_length(text));
      if (s.min_length && length < *s.min_length) fail("String length must be >= " + number(*s.min_length));
      if (s.max_length && length > *s.max_length) fail("String length must be <= " + number(*s.max_length));
    }
    if (s.pattern) {
      if (!s.regex) {
        fail("Invalid regex pattern in schema");
      } else {
        // A match that runs into the regex engine's limits counts as no match.
        const auto found = s.regex->exec(utf16_of(text));
        if (!found || !found->has_value()) fail("String must match pattern " + std::string(*s.pattern));
      }
    }
  }

  void check_number(double d, const schema_node& s) {
    if (s.minimum && d < *s.minimum) fail("Value must be >= " + number(*s.minimum));
    if (s.maximum && d > *s.maximum) fail("Value must be <= " + number(*s.maximum));
    if (s.exclusive_minimum && d <= *s.exclusive_minimum) fail("Value must be > " + number(*s.exclusive_minimum));
    if (s.exclusive_maximum && d >= *s.exclusive_maximum) fail("Value must be < " + number(*s.exclusive_maximum));
    if (s.multiple_of && std::fmod(d, *s.multiple_of) != 0) fail("Value must be a multiple of " + number(*s.multiple_of));
  }

  bool check_array(const json::value& v, const schema_node& s) {
    const auto count = static_cast<double>(v.size());
    if (s.min_items && count < *s.min_items) fail("Array must have >= " + number(*s.min_items) + " items");
    if (s.max_items && count > *s.max_items) fail("Array must have <= " + number(*s.max_items) + " items");
    if (s.unique_items && has_repeat(v.items())) fail("Array items must be unique");
    return s.items && v.size() > 0;
  }

  bool check_object(const json::value& v, const schema_node& s) {
    const auto members = v.members();
    for (std::size_t r = 0; r < s.required.size(); ++r) {
      // Records of one shape share interned names: try where this name was found last.
      const std::size_t slot = s.required_slots + r;
      const std::size_t at = seen_at_[slot];
      if (at < members.size() && members[at].name().data() == seen_name_[slot]) continue;
      bool found = false;
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name() != s.required[r]) continue;
        seen_name_[slot] = members[i].name().data();
        seen_at_[slot] = i;
        found = true;
        break;
      }
      if (!found) fail("Missing required property \"" + s.required[r] + "\"");
    }
    return s.has_properties && v.size() > 0;
  }

  // The property rule for a member at `position`, trying the rule at the same position first.
  const property_rule* find_property(const schema_node& s, std::string_view name, std::size_t position) {
    if (position < s.properties.size()) {
      const std::size_t slot = s.property_slots + position;
      if (seen_name_[slot] == name.data()) return &s.properties[position];
      if (s.properties[position].name == name) {
        seen_name_[slot] = name.data();
        return &s.properties[position];
      }
    }
    return s.find_property(name, position);
  }

  // The checks that come after an object's members.
  void finish(const frame& f) {
    const json::value& v = *f.value;
    if (!v.is_object() || f.wrong_type) return;
    const schema_node& s = *f.node;
    if (s.no_additional) {
      std::size_t position = 0;
      for (const json::member& m : v.members()) {
        if (!find_property(s, m.name(), position++)) fail("Additional property \"" + std::string(m.name()) + "\" is not allowed");
      }
    }
    const auto count = static_cast<double>(v.size());
    if (s.min_properties && count < *s.min_properties) {
      fail("Object must have >= " + number(*s.min_properties) + " properties");
    }
    if (s.max_properties && count > *s.max_properties) {
      fail("Object must have <= " + number(*s.max_properties) + " properties");
    }
  }

  void finish_and_pop() {
    finish(stack_.back());
    stack_.pop_back();
  }

  bool next_child(frame& f, frame& child) {
    const json::value& v = *f.value;
    if (v.is_array()) {
      if (!f.node->items || f.next >= v.size()) return false;
      child = {&v.items()[f.next], rules_.node(*f.node->items), {}, f.next, frame::step::element};
      ++f.next;
      return child.node != nullptr;
    }
    if (!v.is_object() || !f.node->has_properties) return false;
    const auto members = v.members();
    while (f.next < members.size()) {
      const json::member& m = members[f.next];
      const property_rule* rule = find_property(*f.node, m.name(), f.next);
      ++f.next;
      if (!rule || rule->node == kNoRules) continue;
      child = {&m.value(), rules_.node(rule->node), m.name(), 0, frame::step::member};
      return true;
    }
    return false;
  }

  const compiled_schema& rules_;
  validation_result& out_;
  std::vector<frame> stack_;
  std::u16string utf16_;
  std::vector<const char*> seen_name_;  // per name slot: the data's interned name last matched
  std::vector<std::size_t> seen_at_;    // per required name: the member position it was found at
  output_budget budget_;
};

}  // namespace

result<validation_result> validator::validate(const json::value& data) const {
  validation_result out;
  return walk(rules_, out).run(data);
}

result<validation_result> validate(const json::value& data, const json::value& schema) {
  return validator(schema).validate(data);
}

std::optional<result<validation_result>> validate_texts(std::string_view data_text, std::string_view schema_text) {
  if (is_blank(data_text) || is_blank(schema_text)) return std::nullopt;
  return validate_inputs(read_input_text(data_text), read_input_text(schema_text));
}

bool is_usable_schema(const input_text& schema) { return schema.document && !schema.document->root().is_null(); }

std::optional<result<validation_result>> validate_inputs(const input_text& data, const input_text& schema) {
  if (data.blank || schema.blank) return std::nullopt;
  const auto one_error = [](std::string_view path, std::string_view message) {
    return result<validation_result>(validation_result{false, {{std::string(path), std::string(message)}}});
  };
  if (!data.document) return one_error("root", kInvalidDataMessage);
  if (!is_usable_schema(schema)) return one_error("schema", kInvalidSchemaMessage);
  return validate(data.document->root(), schema.document->root());
}

}  // namespace vellumtide::tools::schema
