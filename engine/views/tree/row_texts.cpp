/*
 * Makes the texts a tree row hands out, from a location's text or from the value itself. Both JSON
 * copies go through one indented write with a size budget, so they can come back as an error,
 * while a string is copied raw and does not meet that budget.
 */
#include "engine/views/tree/row_texts.h"

#include <utility>

#include "engine/json/builder.h"
#include "engine/json/write.h"
#include "engine/views/location/location.h"

namespace vellumtide::views::tree {
namespace {

result<std::string> indented(const json::value& v) {
  return json::write_within_budget(v, json::layout::indented, "The copied value");
}

}  // namespace

std::vector<crumb> breadcrumb(std::string_view location) {
  std::vector<crumb> out{{std::string(location::kRoot), std::string(location::kRoot)}};
  const auto segments = location::split_quoted(location);
  if (!segments) return out;
  for (const auto& s : *segments) {
    std::string label = s.key;
    if (s.is_index) {
      label.clear();
      location::append_index(label, s.index);
    }
    // The target is cut from the input at the segment's end, so it is the previous crumb's target
    // plus one segment.
    out.push_back({std::move(label), std::string(location.substr(0, s.end))});
  }
  return out;
}

result<std::string> copy_value_text(const json::value& v) {
  if (v.is_string()) return std::string(v.as_string());
  return indented(v);
}

result<std::string> copy_snippet_text(std::string_view key_name, const json::value& v) {
  json::document_builder builder;
  const std::pair<std::string_view, json::value> member[] = {{key_name, v}};
  const json::value snippet = builder.object(member);
  return indented(snippet);
}

}  // namespace vellumtide::views::tree
