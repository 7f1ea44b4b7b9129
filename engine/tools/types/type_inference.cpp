#include "engine/tools/types/type_model.h"

#include <cmath>
#include <unordered_set>

#include "engine/budget.h"
#include "engine/tools/types/type_identifiers.h"

namespace vellumtide::tools {
namespace {

bool is_list_of_records(const json::value& v) { return v.is_array() && v.size() > 0 && v.items()[0].is_object(); }

// A record reached through the root's nested arrays has no member name; it is named as if
// its key were "item".
constexpr std::string_view kRootElementKey = "item";

class inference {
 public:
  inference(type_language language, std::string_view root_name) : language_(language), root_name_(root_name) {}

  result<type_model> run(const json::value& sample) {
    declared_.insert(root_name_);
    if (sample.is_object()) {
      model_.root_record = declare(sample, root_name_, 1);
    } else if (is_list_of_records(sample)) {
      model_.root_record = declare(sample.items()[0], root_name_, 1);
    } else {
      model_.alias_type = type_of(sample, nested_name(root_name_, kRootElementKey), 0, model_.alias_nested);
    }
    if (too_deep_) return error{error_kind::limit, std::string(kTypesTooDeepMessage), std::nullopt};
    if (budget_.exceeded()) return output_too_large("The type declarations");
    return std::move(model_);
  }

 private:
  std::string nested_name(std::string_view parent, std::string_view key) const {
    std::string name = type_name_from_key(language_, key);
    return language_ == type_language::typescript ? std::string(parent) + name : name;
  }

  // A member that names a record still being declared further up the path: Python cannot
  // name a class before its body ends, and a Go or Rust struct cannot hold itself by value.
  std::string enclosing_reference(const std::string& name, std::size_t levels) const {
    switch (language_) {
      case type_language::python: return "\"" + name + "\"";
      case type_language::go: return levels == 0 ? "*" + name : name;
      case type_language::rust: return levels == 0 ? "Box<" + name + ">" : name;
      default: return name;
    }
  }

  std::size_t declare(const json::value& record, const std::string& name, std::size_t depth) {
    const std::size_t index = model_.records.size();
    model_.records.push_back({name, {}});
    enclosing_.insert(name);
    std::vector<type_member> members;
    members.reserve(record.size());
    // A record's name is held four times here (declaration, member type, two lookup sets) and
    // written twice; the budget counts every copy, so memory stays near the output limit.
    budget_.spend(6 * name.size());
    for (const json::member& m : record.members()) {
      if (too_deep_ || budget_.exceeded()) break;
      type_member out;
      out.key = std::string(m.name());
      out.is_null = m.value().is_null();
      out.is_array = m.value().is_array();
      out.type = type_of(m.value(), nested_name(name, m.name()), depth, out.nested);
      // A TypeScript name joins every ancestor's name, so long keys on a deep path ask for
      // far more text than the sample holds.
      budget_.spend(out.key.size() + out.type.size());
      members.push_back(std::move(out));
    }
    model_.records[index].members = std::move(members);
    model_.order.push_back(index);
    enclosing_.erase(name);
    return index;
  }

  // The member type of `v`; a record found in it (directly or as the first element of
  // nested arrays) is declared under `name` unless that name is taken.
  std::string type_of(const json::value& v, const std::string& name, std::size_t depth,
                      std::optional<std::size_t>& nested) {
    const type_mapping& map = mapping_of(language_);
    const json::value* inner = &v;
    std::size_t levels = 0;
    while (inner->is_array() && inner->size() > 0) {
      inner = &inner->items()[0];
      ++levels;
    }
    std::string type;
    switch (inner->type()) {
      case json::kind::null: type = map.null_type; break;
      case json::kind::boolean: type = map.boolean; break;
      case json::kind::string: type = map.string_type; break;
      case json::kind::number: {
        const double d = inner->as_number();
        type = std::isfinite(d) && std::trunc(d) == d ? map.whole_number : map.other_number;
        break;
      }
      case json::kind::array: type = map.empty_array; break;
      case json::kind::object: {
        const bool enclosing = enclosing_.contains(name);
        type = record_type(*inner, name, depth, nested);
        if (enclosing) type = enclosing_reference(type, levels);
        break;
      }
    }
    return array_of(language_, type, levels);
  }

  std::string record_type(const json::value& record, const std::string& name, std::size_t depth,
                          std::optional<std::size_t>& nested) {
    if (declared_.contains(name)) {
      if (language_ == type_language::swift) {
        nested = model_.records.size();
        model_.records.push_back({name, {}});
      }
      return name;
    }
    if (depth + 1 > kMaxTypeNesting) {
      too_deep_ = true;
      return name;
    }
    declared_.insert(name);
    nested = declare(record, name, depth + 1);
    return name;
  }

  type_language language_;
  std::string root_name_;
  type_model model_;
  std::unordered_set<std::string> declared_;
  std::unordered_set<std::string> enclosing_;  // records whose declaration is under way
  bool too_deep_ = false;
  output_budget budget_;
};

}  // namespace

result<type_model> infer_types(const json::value& sample, type_language language, std::string_view root_name) {
  return inference(language, root_name).run(sample);
}

}  // namespace vellumtide::tools
