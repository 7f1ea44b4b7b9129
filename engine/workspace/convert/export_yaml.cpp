// YAML export in the shared block layout. Strings are written as their JSON string form
// without the quotes, or as a literal block ("|") when they hold line feeds. The block's lines
// are indented one level deeper than the line the "|" stands on, wherever that line is, so
// nested multi-line strings read back as they were.

#include "engine/json/write.h"
#include "engine/workspace/convert/block_layout.h"
#include "engine/workspace/convert/export_writers.h"

namespace vellumtide::workspace::convert {
namespace {

void put_yaml_scalar(const json::value& v, std::size_t line_level, std::size_t continuation, bounded_text& out) {
  if (!v.is_string()) return put_scalar_text(v, out);
  const std::string_view s = v.as_string();
  if (s.find('\n') == std::string_view::npos) {
    const std::string quoted = json::quote(s);
    return out.put(std::string_view(quoted).substr(1, quoted.size() - 2));
  }
  out.put('|');
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = s.find('\n', start);
    out.put('\n');
    out.spaces(continuation + 2 * (line_level + 1));
    out.put(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

constexpr block_style kYamlStyle{put_yaml_scalar, true};

}  // namespace

void write_yaml_export(const export_input& in, bounded_text& out) {
  if (!in.value) return out.put(in.text);
  const json::value& v = *in.value;
  if (!v.is_array() || v.size() == 0) return write_block(v, 0, 0, kYamlStyle, out);
  bool first = true;
  for (const json::value& item : v.items()) {
    if (!first) out.put('\n');
    first = false;
    out.put("- ");
    if (!item.is_container()) {
      put_yaml_scalar(item, 0, 0, out);
    } else {
      out.put('\n');
      if (item.size() == 0) out.spaces(2);  // indented, so the element reads back as empty
      write_block(item, 1, 0, kYamlStyle, out);
    }
  }
}

}  // namespace vellumtide::workspace::convert
