#include "engine/tools/types/type_language.h"

#include <array>

namespace vellumtide::tools {
namespace {

constexpr std::array kLanguages{
    type_language_info{type_language::typescript, "typescript", "TypeScript"},
    type_language_info{type_language::php, "php", "PHP"},
    type_language_info{type_language::python, "python", "Python"},
    type_language_info{type_language::go, "go", "Go"},
    type_language_info{type_language::java, "java", "Java"},
    type_language_info{type_language::csharp, "csharp", "C#"},
    type_language_info{type_language::rust, "rust", "Rust"},
    type_language_info{type_language::kotlin, "kotlin", "Kotlin"},
    type_language_info{type_language::swift, "swift", "Swift"},
};

// Indexed by type_language.
constexpr std::array<type_mapping, 9> kMappings{{
    {"null", "string", "number", "number", "boolean", "any[]"},
    {"mixed", "string", "int", "float", "bool", "array"},
    {"Optional[Any]", "str", "int", "float", "bool", "List[Any]"},
    {"interface{}", "string", "int", "float64", "bool", "[]interface{}"},
    {"Object", "String", "Integer", "Double", "Boolean", "List<Object>"},
    // object, not object?: it holds null already, and C# compilers before nullable reference
    // types (Mono's) refuse object?.
    {"object", "string", "int", "double", "bool", "List<object>"},
    {"Option<serde_json::Value>", "String", "i64", "f64", "bool", "Vec<serde_json::Value>"},
    {"Any?", "String", "Int", "Double", "Boolean", "List<Any>"},
    {"Any?", "String", "Int", "Double", "Bool", "[Any]"},
}};

}  // namespace

std::span<const type_language_info> type_languages() { return kLanguages; }

std::optional<type_language> type_language_from_id(std::string_view id) {
  return choice_from_id(type_languages(), id);
}

const type_mapping& mapping_of(type_language language) { return kMappings[static_cast<std::size_t>(language)]; }

std::string array_of(type_language language, std::string_view element, std::size_t levels) {
  if (levels == 0) return std::string(element);
  std::string_view open;
  std::string_view close;
  switch (language) {
    case type_language::typescript: close = "[]"; break;
    case type_language::php: return "array";
    case type_language::python: open = "List["; close = "]"; break;
    case type_language::go: open = "[]"; break;
    case type_language::java:
    case type_language::csharp:
    case type_language::kotlin: open = "List<"; close = ">"; break;
    case type_language::rust: open = "Vec<"; close = ">"; break;
    case type_language::swift: open = "["; close = "]"; break;
  }
  std::string out;
  out.reserve(levels * (open.size() + close.size()) + element.size());
  for (std::size_t i = 0; i < levels; ++i) out += open;
  out += element;
  for (std::size_t i = 0; i < levels; ++i) out += close;
  return out;
}

}  // namespace vellumtide::tools
