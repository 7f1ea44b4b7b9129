#include "engine/tools/types/type_writer.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <vector>

#include "engine/json/write.h"
#include "engine/text/utf.h"
#include "engine/tools/types/type_identifiers.h"

namespace vellumtide::tools {
namespace {

// Joins pieces into one string (and keeps GCC's -Wrestrict false positive on
// literal + temporary string away).
std::string cat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (const std::string_view piece : pieces) out += piece;
  return out;
}

// Python wraps a null member's type once more.
std::string python_member_type(const type_member& m) { return m.is_null ? "Optional[" + m.type + "]" : m.type; }

// A Go struct tag naming the key; a key holding a backquote needs the quoted string form.
std::string go_tag(std::string_view key) {
  const std::string tag = "json:" + json::quote(key);
  return tag.find('`') == std::string::npos ? cat({"`", tag, "`"}) : json::quote(tag);
}

// A Rust string literal: quotes, backslashes and control characters escaped.
std::string rust_string(std::string_view wtf8) {
  std::string out = "\"";
  for (const char c : text::wtf8_to_utf8(wtf8)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      constexpr std::string_view kHex = "0123456789abcdef";
      out += cat({"\\u{", kHex.substr(c >> 4, 1), kHex.substr(c & 0xF, 1), "}"});
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string member_line(type_language language, const type_member& m, const member_name& name) {
  const std::string& n = name.written;
  switch (language) {
    case type_language::typescript: return cat({"  ", n, m.is_null ? "?" : "", ": ", m.type, ";"});
    // mixed already holds null, and PHP refuses ?mixed.
    case type_language::php: return cat({"    public ", m.type, " $", n, ";"});
    case type_language::python: return cat({"    ", n, ": ", python_member_type(m)});
    case type_language::go: return cat({"\t", n, " ", m.type, " ", go_tag(m.key)});
    case type_language::java: return cat({"    private ", m.type, " ", n, ";"});
    case type_language::csharp: return cat({"    public ", m.type, " ", n, " { get; set; }"});
    case type_language::rust: {
      // serde reads the field's own name: a name that differs from the key says which key.
      const std::string field = cat({"    pub ", n, ": ", m.type, ","});
      return name.plain == m.key ? field : cat({"    #[serde(rename = ", rust_string(m.key), ")]\n", field});
    }
    case type_language::kotlin: return cat({"    val ", n, ": ", m.type});
    case type_language::swift: return cat({"    let ", n, ": ", m.type});
  }
  return {};
}

// Whether `name` stands as a whole word in a type (List in List[Any], not in Listing).
bool uses_name(std::string_view type, std::string_view name) {
  const auto is_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); };
  for (std::size_t at = type.find(name); at != std::string_view::npos; at = type.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || !is_word(type[at - 1])) && (end == type.size() || !is_word(type[end]))) return true;
  }
  return false;
}

// A record declaration, ending with a line break except in TypeScript.
std::string record_text(type_language language, const record_declaration& record) {
  std::string body;
  const std::vector<member_name> names = member_names(language, record);
  for (std::size_t i = 0; i < record.members.size(); ++i) {
    if (language == type_language::kotlin && !body.empty()) body += ",\n";
    body += member_line(language, record.members[i], names[i]);
    if (language != type_language::kotlin) body += '\n';
  }
  if (language == type_language::kotlin && !body.empty()) body += '\n';
  const std::string& d = record.name;
  switch (language) {
    case type_language::typescript: return "export interface " + d + " {\n" + body + "}";
    case type_language::php: return "class " + d + "\n{\n" + body + "}\n";
    case type_language::python: return "@dataclass\nclass " + d + ":\n" + (body.empty() ? "    pass\n" : body);
    case type_language::go: return "type " + d + " struct {\n" + body + "}\n";
    case type_language::java: return "public class " + d + " {\n" + body + "}\n";
    case type_language::csharp: return "public class " + d + "\n{\n" + body + "}\n";
    case type_language::rust: return "#[derive(Serialize, Deserialize)]\npub struct " + d + " {\n" + body + "}\n";
    // A data class needs a parameter: a record without members is a plain class.
    case type_language::kotlin: return body.empty() ? "class " + d + "\n" : "data class " + d + "(\n" + body + ")\n";
    case type_language::swift: return "struct " + d + ": Codable {\n" + body + "}\n";
  }
  return {};
}

std::string alias_text(type_language language, std::string_view n, std::string_view t) {
  const std::string name(n);
  const std::string type(t);
  switch (language) {
    case type_language::typescript: return "export type " + name + " = " + type + ";";
    case type_language::php: return "class " + name + "\n{\n    public " + type + " $value;\n}\n";
    case type_language::python: return name + " = " + type + "\n";
    case type_language::go: return "type " + name + " " + type + "\n";
    case type_language::java: return "public class " + name + " {\n    private " + type + " value;\n}\n";
    case type_language::csharp: return "public class " + name + "\n{\n    public " + type + " Value { get; set; }\n}\n";
    case type_language::rust: return "pub type " + name + " = " + type + ";\n";
    case type_language::kotlin:
    case type_language::swift: return "typealias " + name + " = " + type + "\n";
  }
  return {};
}

// Python's typing import names each of Any, List and Optional that the output uses, or Any
// when it uses none.
std::string python_typing_names(const type_model& model) {
  std::vector<std::string_view> types{model.alias_type};
  std::vector<std::string> member_types;
  for (const std::size_t index : model.order) {
    for (const type_member& m : model.records[index].members) member_types.push_back(python_member_type(m));
  }
  types.insert(types.end(), member_types.begin(), member_types.end());
  std::string names;
  for (const std::string_view name : {"Any", "List", "Optional"}) {
    const bool used = std::ranges::any_of(types, [&](std::string_view type) { return uses_name(type, name); });
    if (used) names += names.empty() ? name : cat({", ", name});
  }
  return names.empty() ? "Any" : names;
}

std::string header_text(type_language language, const type_model& model) {
  switch (language) {
    case type_language::php: return "<?php\n\n";
    case type_language::python: {
      const std::string typing = "from typing import " + python_typing_names(model) + "\n\n";
      return model.order.empty() ? typing : "from dataclasses import dataclass\n" + typing;
    }
    case type_language::go: return "package main\n\n";
    // The alias form needs the line only when its type is a List.
    case type_language::csharp:
      return model.root_record || uses_name(model.alias_type, "List") ? "using System.Collections.Generic;\n\n" : "";
    case type_language::rust: return "use serde::{Serialize, Deserialize};\n\n";
    default: return "";
  }
}

// Swift writes each nested declaration inside the body that uses it, right after the member
// line that introduced it, indented one more level.
void append_swift_record(const type_model& model, std::size_t index, const std::string& indent, std::string& out) {
  const record_declaration& record = model.records[index];
  out += indent + "struct " + record.name + ": Codable {\n";
  const std::vector<member_name> names = member_names(type_language::swift, record);
  for (std::size_t i = 0; i < record.members.size(); ++i) {
    const type_member& m = record.members[i];
    out += indent + member_line(type_language::swift, m, names[i]) + '\n';
    if (m.nested) append_swift_record(model, *m.nested, indent + "    ", out);
  }
  out += indent + "}\n";
}

std::string write_swift(const type_model& model, std::string_view type_name) {
  std::string out;
  if (model.root_record) {
    append_swift_record(model, *model.root_record, "", out);
    return out;
  }
  if (model.alias_nested) {
    append_swift_record(model, *model.alias_nested, "", out);
    out += '\n';
  }
  return out + alias_text(type_language::swift, type_name, model.alias_type);
}

}  // namespace

std::string write_declarations(const type_model& model, type_language language, std::string_view type_name) {
  if (language == type_language::swift) return write_swift(model, type_name);
  std::vector<std::string> declarations;
  declarations.reserve(model.order.size() + 1);
  for (const std::size_t index : model.order) declarations.push_back(record_text(language, model.records[index]));
  if (!model.root_record) declarations.push_back(alias_text(language, type_name, model.alias_type));

  const bool typescript = language == type_language::typescript;
  std::string out = header_text(language, model);
  for (std::size_t i = 0; i < declarations.size(); ++i) {
    if (i > 0) out += typescript ? "\n\n" : "\n";
    out += declarations[i];
  }
  return out;
}

}  // namespace vellumtide::tools
