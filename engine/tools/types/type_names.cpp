/*
 * Derives names from member keys by changing letter case; two functions share a helper that remaps
 * only the first UTF-16 unit, while the third scans bytes.
 */
#include "engine/tools/types/type_names.h"

#include "engine/text/case_mapping.h"
#include "engine/text/utf.h"

namespace vellumtide::tools {
namespace {

std::string map_first_unit(std::string_view key, std::u16string (*map)(std::u16string_view)) {
  const std::u16string units = text::to_utf16(key);
  if (units.empty()) return {};
  // The mapping may return several units: a leading ß upper-cased becomes SS.
  return text::from_utf16(map(std::u16string_view(units).substr(0, 1)) + units.substr(1));
}

}  // namespace

std::string cap_name(std::string_view key) { return map_first_unit(key, text::upper_case); }
std::string lower_name(std::string_view key) { return map_first_unit(key, text::lower_case); }

std::string snake_name(std::string_view key) {
  std::string marked;
  marked.reserve(key.size() + 8);
  for (const char c : key) {
    // Capitals are marked before lower-casing, which would erase them.
    if (c >= 'A' && c <= 'Z') marked.push_back('_');
    marked.push_back(c);
  }
  return text::lower_case(std::string_view(marked));
}

}  // namespace vellumtide::tools
