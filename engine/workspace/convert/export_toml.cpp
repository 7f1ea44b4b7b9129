// TOML export. An object is one "name = value" line per member; nested objects and arrays are
// written inline. Everything is appended in order, so an explicit stack of open containers
// replaces recursion and any depth works.

#include <string>
#include <vector>

#include "engine/workspace/convert/export_writers.h"

namespace vellumtide::workspace::convert {
namespace {

bool is_bare(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// A string value: basic quotes, or a multi-line basic string with backslashes and quotes
// escaped when it holds a quote, a line feed or a backslash.
void put_toml_string(std::string_view s, bounded_text& out) {
  if (s.find_first_of("\"\n\\") == std::string_view::npos) {
    out.put('"');
    out.put(s);
    return out.put('"');
  }
  std::string body = "\"\"\"";
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\\') {
      body += "\\\\";
    } else if (c == '"') {
      body += "\\\"";
    } else if (c == '\n' && i == 0) {
      body += "\\n";  // a line feed right after the opening quotes would be dropped by a reader
    } else {
      body.push_back(c);
    }
  }
  body += "\"\"\"";
  out.put(body);
}

// A key: bare, else in double quotes with inner double quotes escaped.
void put_key(std::string_view name, bounded_text& out) {
  if (is_bare(name)) return out.put(name);
  out.put('"');
  for (const char c : name) {
    if (c == '"') out.put('\\');
    out.put(c);
  }
  out.put('"');
}

// A name inside an inline array's element tables: bare, else quoted as a string value.
void put_string_quoted_name(std::string_view name, bounded_text& out) {
  if (is_bare(name)) return out.put(name);
  put_toml_string(name, out);
}

enum class layout {
  array_items,  // "[" items joined by ", " "]"
  entries,      // name = value pairs joined by ", "
  lines,        // an object's member lines
};

struct open_toml {
  const json::value* v;
  layout form;
  std::string_view close;
  bool spaced_tables = false;  // array items: tables as "{ a = 1 }" with keys, else "{a = 1}"
  bool string_names = false;   // entries: names quoted as string values
  bool wrap_scalars = false;   // array items: scalars in braces too, beside tables
  std::size_t next = 0;
};

class toml_writer {
 public:
  explicit toml_writer(bounded_text& out) : out_(out) {}

  void inline_value(const json::value& v) {
    if (v.is_string()) return put_toml_string(v.as_string(), out_);
    if (!v.is_container()) return put_scalar_text(v, out_);
    if (v.is_object()) return open_.push_back({&v, layout::lines, ""});
    if (v.size() == 0) return out_.put("[]");
    bool has_container = false;
    for (const json::value& item : v.items()) has_container |= item.is_container();
    out_.put('[');
    open_.push_back({&v, layout::array_items, "]", false, false, has_container});
  }

  void document_array(const json::value& v) {
    out_.put('[');
    open_.push_back({&v, layout::array_items, "]", true});
  }

  void run() {
    while (!open_.empty()) step();
  }

 private:
  void step() {
    open_toml& top = open_.back();
    if (top.next == top.v->size()) {
      out_.put(top.close);
      open_.pop_back();
      return;
    }
    const std::size_t i = top.next++;
    if (i) out_.put(top.form == layout::lines ? "\n" : ", ");
    switch (top.form) {
      case layout::array_items: {
        const json::value& item = top.v->items()[i];
        if (!item.is_container()) {
          if (!top.wrap_scalars) return inline_value(item);
          out_.put('{');
          inline_value(item);
          return out_.put('}');
        }
        const bool spaced = top.spaced_tables;
        out_.put(spaced ? "{ " : "{");
        open_.push_back({&item, layout::entries, spaced ? " }" : "}", false, !spaced});
        return;
      }
      case layout::entries: {
        const json::value* value;
        if (top.v->is_array()) {
          out_.put(std::to_string(i));
          value = &top.v->items()[i];
        } else {
          const json::member& m = top.v->members()[i];
          top.string_names ? put_string_quoted_name(m.name(), out_) : put_key(m.name(), out_);
          value = &m.value();
        }
        out_.put(" = ");
        return inline_value(*value);
      }
      case layout::lines: {
        const json::member& m = top.v->members()[i];
        put_key(m.name(), out_);
        out_.put(" = ");
        const json::value& child = m.value();
        if (!child.is_object()) return inline_value(child);
        if (child.size() == 0) return out_.put("{}");
        out_.put("{ ");
        open_.push_back({&child, layout::entries, " }"});
        return;
      }
    }
  }

  bounded_text& out_;
  std::vector<open_toml> open_;
};

}  // namespace

void write_toml_export(const export_input& in, bounded_text& out) {
  if (!in.value) return out.put(in.text);
  toml_writer writer(out);
  const json::value& v = *in.value;
  if (v.is_array() && v.size() > 0) {
    writer.document_array(v);
  } else {
    writer.inline_value(v);
  }
  writer.run();
}

}  // namespace vellumtide::workspace::convert
