#include "engine/tools/types/type_writer.h"

#include <initializer_list>
#include <vector>

#include "engine/tools/types/type_names.h"

namespace vellumtide::tools {
namespace {

// Joins pieces into one string (and keeps GCC's -Wrestrict false positive on
// literal + temporary string away).
std::string cat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (const std::string_view piece : pieces) out += piece;
  return out;
}

std::string member_line(type_language language, const type_member& m) {
  const std::string_view optional_mark = m.is_null ? "?" : "";
  switch (language) {
    case type_language::typescript: return cat({"  ", m.key, optional_mark, ": ", m.type, ";"});
    case type_language::php: return cat({"    public ", optional_mark, m.type, " $", m.key, ";"});
    case type_language::python:
      return m.is_null ? cat({"    ", m.key, ": Optional[", m.type, "]"}) : cat({"    ", m.key, ": ", m.type});
    case type_language::go: return cat({"\t", cap_name(m.key), " ", m.type, " `json:\"", m.key, "\"`"});
    case type_language::java: return cat({"    private ", m.type, " ", lower_name(m.key), ";"});
    case type_language::csharp: return cat({"    public ", m.type, " ", cap_name(m.key), " { get; set; }"});
    case type_language::rust: return cat({"    pub ", snake_name(m.key), ": ", m.type, ","});
    case type_language::kotlin: return cat({"    val ", m.key, ": ", m.type});
    case type_language::swift: return cat({"    let ", m.key, ": ", m.type});
  }
  return {};
}

// A record declaration, ending with a line break except in TypeScript.
std::string record_text(type_language language, const record_declaration& record) {
  std::string body;
  for (const type_member& m : record.members) {
    if (language == type_language::kotlin && !body.empty()) body += ",\n";
    body += member_line(language, m);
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
    case type_language::kotlin: return "data class " + d + "(\n" + body + ")\n";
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

// Python's typing import: List when some member is an array or null, Optional when some
// member is null, Any when neither.
std::string python_typing_names(const type_model& model) {
  bool list = false;
  bool optional = false;
  for (const std::size_t index : model.order) {
    for (const type_member& m : model.records[index].members) {
      list |= m.is_array || m.is_null;
      optional |= m.is_null;
    }
  }
  if (!list) return "Any";
  return optional ? "List, Optional" : "List";
}

std::string header_text(type_language language, const type_model& model) {
  switch (language) {
    case type_language::php: return "<?php\n\n";
    case type_language::python:
      if (model.order.empty()) return "from typing import Any\n\n";
      return "from dataclasses import dataclass\nfrom typing import " + python_typing_names(model) + "\n\n";
    case type_language::go: return "package main\n\n";
    case type_language::csharp: return model.root_record ? "using System.Collections.Generic;\n\n" : "";
    case type_language::rust: return "use serde::{Serialize, Deserialize};\n\n";
    default: return "";
  }
}

// Swift writes each nested declaration inside the body that uses it, right after the member
// line that introduced it, indented one more level.
void append_swift_record(const type_model& model, std::size_t index, const std::string& indent, std::string& out) {
  const record_declaration& record = model.records[index];
  out += indent + "struct " + record.name + ": Codable {\n";
  for (const type_member& m : record.members) {
    out += indent + member_line(type_language::swift, m) + '\n';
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
