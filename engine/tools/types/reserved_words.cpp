#include "engine/tools/types/reserved_words.h"

#include <algorithm>
#include <array>
#include <span>

namespace vellumtide::tools {
namespace {

using word_list = std::span<const std::string_view>;

constexpr auto kPythonKeywords = std::to_array<std::string_view>({
    "False", "None",   "True",    "and",      "as",     "assert", "async", "await",  "break",
    "class", "continue", "def",   "del",      "elif",   "else",   "except", "finally", "for",
    "from",  "global", "if",      "import",   "in",     "is",     "lambda", "nonlocal", "not",
    "or",    "pass",   "raise",   "return",   "try",    "while",  "with",  "yield"});

constexpr auto kJavaKeywords = std::to_array<std::string_view>({
    "_",         "abstract", "assert",     "boolean",   "break",     "byte",    "case",   "catch",
    "char",      "class",    "const",      "continue",  "default",   "do",      "double", "else",
    "enum",      "extends",  "false",      "final",     "finally",   "float",   "for",    "goto",
    "if",        "implements", "import",   "instanceof", "int",      "interface", "long", "native",
    "new",       "null",     "package",    "private",   "protected", "public",  "return", "short",
    "static",    "strictfp", "super",      "switch",    "synchronized", "this", "throw",  "throws",
    "transient", "true",     "try",        "void",      "volatile",  "while"});

constexpr auto kCsharpKeywords = std::to_array<std::string_view>({
    "abstract", "as",        "base",      "bool",     "break",     "byte",     "case",     "catch",
    "char",     "checked",   "class",     "const",    "continue",  "decimal",  "default",  "delegate",
    "do",       "double",    "else",      "enum",     "event",     "explicit", "extern",   "false",
    "finally",  "fixed",     "float",     "for",      "foreach",   "goto",     "if",       "implicit",
    "in",       "int",       "interface", "internal", "is",        "lock",     "long",     "namespace",
    "new",      "null",      "object",    "operator", "out",       "override", "params",   "private",
    "protected", "public",   "readonly",  "ref",      "return",    "sbyte",    "sealed",   "short",
    "sizeof",   "stackalloc", "static",   "string",   "struct",    "switch",   "this",     "throw",
    "true",     "try",       "typeof",    "uint",     "ulong",     "unchecked", "unsafe",  "ushort",
    "using",    "virtual",   "void",      "volatile", "while"});

// Rust's strict and reserved keywords, and `_`.
constexpr auto kRustKeywords = std::to_array<std::string_view>({
    "_",      "Self",   "abstract", "as",      "async",  "await",  "become", "box",   "break",
    "const",  "continue", "crate",  "do",      "dyn",    "else",   "enum",   "extern", "false",
    "final",  "fn",     "for",      "if",      "impl",   "in",     "let",    "loop",  "macro",
    "match",  "mod",    "move",     "mut",     "override", "priv", "pub",    "ref",   "return",
    "self",   "static", "struct",   "super",   "trait",  "true",   "try",    "type",  "typeof",
    "unsafe", "unsized", "use",     "virtual", "where",  "while",  "yield"});

// Kotlin's hard keywords, and `_`.
constexpr auto kKotlinKeywords = std::to_array<std::string_view>({
    "_",     "as",    "break",     "class",  "continue", "do",  "else", "false", "for",  "fun",
    "if",    "in",    "interface", "is",     "null",     "object", "package", "return", "super",
    "this",  "throw", "true",      "try",    "typealias", "typeof", "val", "var", "when", "while"});

constexpr auto kSwiftKeywords = std::to_array<std::string_view>({
    "Any",      "Protocol",  "Self",      "Type",     "as",         "associatedtype", "break",
    "case",     "catch",     "class",     "continue", "default",    "defer",          "deinit",
    "do",       "else",      "enum",      "extension", "fallthrough", "false",        "fileprivate",
    "for",      "func",      "guard",     "if",       "import",     "in",             "init",
    "inout",    "internal",  "is",        "let",      "nil",        "open",           "operator",
    "private",  "protocol",  "public",    "repeat",   "rethrows",   "return",         "self",
    "static",   "struct",    "subscript", "super",    "switch",         "throw",          "throws",
    "true",     "try",       "typealias", "var",      "where",      "while",          "precedencegroup",
    "_",        "await"});

// Names PHP reserves for classes; PHP compares them without regard to case.
constexpr auto kPhpClassKeywords = std::to_array<std::string_view>({
    "__halt_compiler", "abstract", "and",       "array",      "as",         "bool",       "break",
    "callable",        "case",     "catch",     "class",      "clone",      "const",      "continue",
    "declare",         "default",  "die",       "do",         "echo",       "else",       "elseif",
    "empty",           "enddeclare", "endfor",  "endforeach", "endif",      "endswitch",  "endwhile",
    "eval",            "exit",     "extends",   "false",      "final",      "finally",    "float",
    "fn",              "for",      "foreach",   "function",   "global",     "goto",       "if",
    "implements",      "include",  "include_once", "instanceof", "insteadof", "int",      "interface",
    "isset",           "iterable", "list",      "match",      "mixed",      "namespace",  "never",
    "new",             "null",     "object",    "or",         "parent",     "print",      "private",
    "protected",       "public",   "readonly",  "require",    "require_once", "return",   "self",
    "static",          "string",   "switch",    "throw",      "trait",      "true",       "try",
    "unset",           "use",      "var",       "void",       "while",      "xor",        "yield",
    "enum"});

// Type names the language reserves or the output's mapping uses (see type_language.cpp).
constexpr auto kPythonTypeNames = std::to_array<std::string_view>({"Any", "False", "List", "None", "Optional", "True"});
constexpr auto kJavaTypeNames = std::to_array<std::string_view>({"Boolean", "Double", "Integer", "List", "Object", "String"});
constexpr auto kRustTypeNames =
    std::to_array<std::string_view>({"Box", "Deserialize", "Option", "Self", "Serialize", "String", "Vec"});
// A class System would hide the namespace of the using line.
constexpr auto kCsharpTypeNames = std::to_array<std::string_view>({"System"});
constexpr auto kKotlinTypeNames = std::to_array<std::string_view>({"Any", "Boolean", "Double", "Int", "List", "String"});
constexpr auto kSwiftTypeNames = std::to_array<std::string_view>({"Any",  "Bool", "Codable", "Double", "Int",
                                                          "Protocol", "Self", "String", "Type"});

bool contains(word_list words, std::string_view name) { return std::ranges::find(words, name) != words.end(); }

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

bool is_reserved_member_name(type_language language, std::string_view name) {
  switch (language) {
    case type_language::python: return contains(kPythonKeywords, name);
    case type_language::java: return contains(kJavaKeywords, name);
    case type_language::csharp: return contains(kCsharpKeywords, name);
    case type_language::rust: return contains(kRustKeywords, name);
    case type_language::kotlin: return contains(kKotlinKeywords, name);
    case type_language::swift: return contains(kSwiftKeywords, name);
    // TypeScript quotes what is not an identifier name, PHP's $ and Go's capital keep members
    // clear of keywords.
    case type_language::typescript:
    case type_language::php:
    case type_language::go: return false;
  }
  return false;
}

bool is_reserved_type_name(type_language language, std::string_view name) {
  switch (language) {
    case type_language::php:
      return std::ranges::any_of(kPhpClassKeywords, [&](std::string_view w) { return equals_ignoring_ascii_case(w, name); });
    case type_language::python: return contains(kPythonTypeNames, name);
    case type_language::java: return contains(kJavaTypeNames, name);
    case type_language::rust: return contains(kRustTypeNames, name);
    case type_language::kotlin: return contains(kKotlinTypeNames, name);
    case type_language::swift: return contains(kSwiftTypeNames, name);
    case type_language::csharp: return contains(kCsharpTypeNames, name);
    // Type names start with a capital, which no keyword of these does.
    case type_language::typescript:
    case type_language::go: return false;
  }
  return false;
}

}  // namespace vellumtide::tools
