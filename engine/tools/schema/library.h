#pragma once
// The schema library: ready-made schemas for common services, in catalogue order.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellumtide::tools::schema {

struct schema_template {
  std::string_view name;
  std::string_view description;
  std::string_view category;
  std::string_view schema;  // compact JSON; see template_schema_text for the shown form
};

std::span<const schema_template> schema_library();

// The categories in the order of their first entry, as the library groups them.
std::vector<std::string_view> library_categories();

// The entry with this name, or nullptr.
const schema_template* find_template(std::string_view name);

// The template's schema in the indented form loaded into the schema text.
std::string template_schema_text(const schema_template& entry);

}  // namespace vellumtide::tools::schema
