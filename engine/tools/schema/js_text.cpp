/*
 * Converts JSON values to text by ECMAScript's rules. Scalars and objects are appended directly,
 * while arrays are walked with an explicit stack into one flat list.
 */
#include "engine/tools/schema/js_text.h"

#include <cmath>
#include <vector>

#include "engine/json/number_text.h"

namespace vellumtide::tools::schema {
namespace {

// An array adds nothing here, because js_string() unfolds arrays itself and passes on only their
// other elements.
void append_scalar(std::string& out, const json::value& v) {
  switch (v.type()) {
    case json::kind::null: out += "null"; break;
    case json::kind::boolean: out += v.as_bool() ? "true" : "false"; break;
    case json::kind::number:
      if (std::isinf(v.as_number())) out += v.as_number() > 0 ? "Infinity" : "-Infinity";
      else out += json::number_text(v.as_number());
      break;
    case json::kind::string: out += v.as_string(); break;
    case json::kind::object: out += "[object Object]"; break;
    case json::kind::array: break;
  }
}

}  // namespace

std::string js_string(const json::value& v) {
  if (!v.is_array()) {
    std::string out;
    append_scalar(out, v);
    return out;
  }
  // Nested arrays flatten into one comma-separated list; walked without recursion.
  std::string out;
  struct level {
    const json::value* items;
    std::size_t size;
    std::size_t next;
  };
  std::vector<level> stack{{v.items().data(), v.size(), 0}};
  while (!stack.empty()) {
    level& top = stack.back();
    if (top.next == top.size) {
      stack.pop_back();
      continue;
    }
    // Written before the element is looked at, so a null or an empty array still holds its place:
    // [1, null, [2, 3]] gives "1,,2,3".
    if (top.next > 0) out.push_back(',');
    // `next` moves on before the push below, which may reallocate the stack and invalidate `top`.
    const json::value& item = top.items[top.next++];
    if (item.is_array()) {
      stack.push_back({item.items().data(), item.size(), 0});
    } else if (!item.is_null()) {
      append_scalar(out, item);
    }
  }
  return out;
}

std::string js_join_element(const json::value& v) { return v.is_null() ? std::string() : js_string(v); }

}  // namespace vellumtide::tools::schema
