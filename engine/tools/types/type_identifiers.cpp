#include "engine/tools/types/type_identifiers.h"

#include <unicode/uchar.h>

#include <string_view>
#include <unordered_set>

#include "engine/json/write.h"
#include "engine/text/utf.h"
#include "engine/tools/types/reserved_words.h"
#include "engine/tools/types/type_names.h"

namespace vellumtide::tools {
namespace {

bool is_ascii_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

// Letters every target accepts: Unicode letters that may also start a Unicode identifier.
bool is_letter(char32_t c) {
  if (c < 0x80) return is_ascii_letter(c) || c == '_';
  return u_isalpha(static_cast<UChar32>(c)) && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_XID_START);
}

bool is_letter_or_digit(char32_t c) {
  if (c < 0x80) return is_letter(c) || is_ascii_digit(c);
  return is_letter(c) || u_isdigit(static_cast<UChar32>(c));
}

// ECMAScript's IdentifierName, which a TypeScript property may be without quotes.
bool is_typescript_identifier(std::string_view key) {
  if (key.empty()) return false;
  std::size_t pos = 0;
  for (bool first = true; pos < key.size(); first = false) {
    const char32_t c = text::decode_wtf8(key, pos);
    const bool start = c < 0x80 ? is_ascii_letter(c) || c == '_' || c == '$'
                                : u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ID_START);
    const bool part = c < 0x80 ? is_ascii_digit(c)
                               : u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ID_CONTINUE) || c == 0x200C ||
                                     c == 0x200D;
    if (!start && (first || !part)) return false;
  }
  return true;
}

// The key as an identifier (see the header); Java also keeps `$`.
std::string identifier_from_key(std::string_view key, bool dollar_allowed) {
  std::string out;
  std::string run;
  const auto end_run = [&] {
    out += out.empty() ? run : cap_name(run);
    run.clear();
  };
  for (std::size_t pos = 0; pos < key.size();) {
    const std::size_t start = pos;
    const char32_t c = text::decode_wtf8(key, pos);
    if (is_letter_or_digit(c) || (dollar_allowed && c == '$')) {
      run.append(key.substr(start, pos - start));
    } else if (!run.empty()) {
      end_run();
    }
  }
  if (!run.empty()) end_run();
  if (out.empty()) return "field";
  std::size_t pos = 0;
  const char32_t first = text::decode_wtf8(out, pos);
  return is_letter(first) || (dollar_allowed && first == '$') ? out : "_" + out;
}

// Go's json reads exported fields only: the name must start with an upper-case letter.
std::string exported(std::string name) {
  std::size_t pos = 0;
  const char32_t first = text::decode_wtf8(name, pos);
  return u_isupper(static_cast<UChar32>(first)) ? name : "X" + name;
}

// The member's name in the language's case form, before reserved words and repeats.
std::string member_base(type_language language, std::string_view key) {
  const bool java = language == type_language::java;
  const std::string id = identifier_from_key(key, java);
  switch (language) {
    case type_language::go: return exported(cap_name(id));
    case type_language::java: return lower_name(id);
    case type_language::csharp: return cap_name(id);
    case type_language::rust: return snake_name(id);
    default: return id;
  }
}

// Python and Java have no escape for a reserved word, and Rust's r# cannot take these.
bool takes_underscore(type_language language, std::string_view name) {
  if (language == type_language::python || language == type_language::java) return true;
  return language == type_language::rust && (name == "self" || name == "Self" || name == "super" ||
                                              name == "crate" || name == "_");
}

std::string escaped(type_language language, const std::string& name) {
  if (!is_reserved_member_name(language, name)) return name;
  switch (language) {
    case type_language::csharp: return "@" + name;
    case type_language::rust: return "r#" + name;
    case type_language::kotlin:
    case type_language::swift: return "`" + name + "`";
    default: return name;
  }
}

// Two names clash when the language cannot tell them apart: Kotlin on the JVM gives id and Id
// the same getter, getId.
std::string clash_key(type_language language, const std::string& name) {
  return language == type_language::kotlin ? cap_name(name) : name;
}

}  // namespace

std::string type_name_from_key(type_language language, std::string_view key) {
  std::string name = cap_name(identifier_from_key(key, false));
  return is_reserved_type_name(language, name) ? name + "_" : name;
}

std::vector<member_name> member_names(type_language language, const record_declaration& record) {
  std::vector<member_name> names;
  names.reserve(record.members.size());
  if (language == type_language::typescript) {
    for (const type_member& m : record.members) {
      names.push_back({is_typescript_identifier(m.key) ? m.key : json::quote(m.key), m.key});
    }
    return names;
  }
  // C# refuses a member named like its class; the lower-case form still matches the key.
  std::unordered_set<std::string> taken;
  taken.reserve(record.members.size() + 1);
  if (language == type_language::csharp) taken.insert(record.name);
  for (const type_member& m : record.members) {
    std::string base = member_base(language, m.key);
    if (language == type_language::csharp && base == record.name) base = lower_name(base);
    if (is_reserved_member_name(language, base) && takes_underscore(language, base)) base += '_';
    std::string plain = base;
    for (int n = 2; taken.contains(clash_key(language, plain)); ++n) plain = base + std::to_string(n);
    taken.insert(clash_key(language, plain));
    names.push_back({escaped(language, plain), plain});
  }
  return names;
}

}  // namespace vellumtide::tools
