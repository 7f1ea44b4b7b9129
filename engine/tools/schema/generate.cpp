/*
 * Builds a schema for a sample value from the leaves up, without recursion. A scalar puts its
 * schema on results_ at once; a container waits on stack_ until its children's schemas lie there,
 * and close() then replaces them with the container's own. names_ grows alongside with the names
 * of the object members visited. When stack_ is empty, the one result left is the root's.
 */
#include "engine/tools/schema/generate.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/tools/schema/same_text.h"

namespace vellumtide::tools::schema {
namespace {

using named = std::pair<std::string_view, json::value>;

// Good for one run, as finish() consumes the builder.
class generator {
 public:
  result<json::document> run(const json::value& data) {
    // The result can go unread: stack_ is empty here, so a limit above zero cannot refuse the
    // root.
    visit(data);
    while (!stack_.empty()) {
      // visit() may push onto stack_ and invalidate this reference, so `next` is advanced before
      // the call and the loop fetches the top afresh afterwards.
      container& c = stack_.back();
      if (c.value->is_array()) {
        if (c.next < c.value->size()) {
          const json::value& item = c.value->items()[c.next++];
          if (!visit(item)) return too_deep();
          continue;
        }
      } else {
        // Null members are passed over: {"a": null, "b": 1} gives a property and a required entry
        // for b alone. Null array elements do get a schema.
        const auto members = c.value->members();
        while (c.next < members.size() && members[c.next].value().is_null()) ++c.next;
        if (c.next < members.size()) {
          const json::member& m = members[c.next++];
          // Pushed before the visit, so that a nested container records its first_name above this
          // name and does not drop it on closing.
          names_.push_back(m.name());
          if (!visit(m.value())) return too_deep();
          continue;
        }
      }
      close();
    }
    return std::move(builder_).finish(results_.back());
  }

 private:
  // first_result and first_name are the heights of results_ and names_ at opening; what lies above
  // them at closing belongs to this container.
  struct container {
    const json::value* value;
    std::size_t next = 0;
    std::size_t first_result;
    std::size_t first_name;
  };

  static error too_deep() {
    return error{error_kind::limit, "Data is nested too deeply to generate a schema (more than " +
                                        std::to_string(kMaxGenerationDepth) + " levels)"};
  }

  json::value type_only(std::string_view type) {
    const std::array<named, 1> members{named{"type", builder_.string(type)}};
    return builder_.object(members);
  }

  // A scalar's schema is made at once; a container's once all its children are done.
  bool visit(const json::value& v) {
    switch (v.type()) {
      case json::kind::null: results_.push_back(type_only("null")); return true;
      case json::kind::boolean: results_.push_back(type_only("boolean")); return true;
      case json::kind::string: results_.push_back(type_only("string")); return true;
      case json::kind::number: {
        const double d = v.as_number();
        // As Number.isInteger: infinities (from literals like 1e400) are not whole.
        const bool whole = std::isfinite(d) && std::trunc(d) == d;
        results_.push_back(type_only(whole ? "integer" : "number"));
        return true;
      }
      default:
        if (stack_.size() >= kMaxGenerationDepth) return false;
        stack_.push_back({&v, 0, results_.size(), names_.size()});
        return true;
    }
  }

  void close() {
    const container c = stack_.back();
    stack_.pop_back();
    // This view points into results_, which must therefore not change size until the schema is
    // built.
    const std::span<const json::value> children(results_.data() + c.first_result, results_.size() - c.first_result);
    json::value schema;
    if (c.value->is_array()) {
      json::value items;
      if (children.empty()) {
        items = builder_.object(std::span<const named>{});
      } else if (all_same(children)) {
        // [1, 2] gives the integer schema itself as `items`, [1, "a"] a oneOf of integer and
        // string, and an empty array an empty object.
        items = children.front();
      } else {
        const std::array<named, 1> one_of{named{"oneOf", builder_.array(children)}};
        items = builder_.object(one_of);
      }
      const std::array<named, 2> members{named{"type", builder_.string("array")}, named{"items", items}};
      schema = builder_.object(members);
    } else {
      std::vector<named> properties;
      std::vector<json::value> required;
      properties.reserve(children.size());
      required.reserve(children.size());
      for (std::size_t i = 0; i < children.size(); ++i) {
        // Each visited member pushed one name and left one result, so the two lists line up by
        // position.
        const std::string_view name = names_[c.first_name + i];
        properties.emplace_back(name, children[i]);
        required.push_back(builder_.string(name));
      }
      std::vector<named> members{{"type", builder_.string("object")}, {"properties", builder_.object(properties)}};
      if (!required.empty()) members.emplace_back("required", builder_.array(required));
      schema = builder_.object(members);
    }
    // Dropping the children first leaves a net gain of one result, which the parent's pairing
    // relies on.
    results_.resize(c.first_result);
    names_.resize(c.first_name);
    results_.push_back(schema);
  }

  // Needs at least one schema, as both subspan(1) and front() do; close() handles the empty array
  // before calling.
  static bool all_same(std::span<const json::value> schemas) {
    for (const json::value& s : schemas.subspan(1)) {
      if (!same_compact_text(s, schemas.front())) return false;
    }
    return true;
  }

  json::document_builder builder_;
  std::vector<container> stack_;
  std::vector<json::value> results_;
  std::vector<std::string_view> names_;
};

}  // namespace

result<json::document> generate_schema(const json::value& data) { return generator().run(data); }

}  // namespace vellumtide::tools::schema
