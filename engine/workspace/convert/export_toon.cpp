// TOON export in the shared block layout. Strings are quoted; a top-level array's elements
// are separated by blank lines.

#include "engine/workspace/convert/block_layout.h"
#include "engine/workspace/convert/export_writers.h"

namespace vellumtide::workspace::convert {
namespace {

// Backslashes, quotes and line breaks are escaped so that no string can end its quotes early
// or break the line structure.
void put_toon_scalar(const json::value& v, std::size_t, std::size_t, bounded_text& out) {
  if (!v.is_string()) return put_scalar_text(v, out);
  std::string quoted = "\"";
  for (const char c : v.as_string()) {
    switch (c) {
      case '\\': quoted += "\\\\"; break;
      case '"': quoted += "\\\""; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default: quoted.push_back(c);
    }
  }
  quoted += '"';
  out.put(quoted);
}

constexpr block_style kToonStyle{put_toon_scalar, false};

}  // namespace

void write_toon_export(const export_input& in, bounded_text& out) {
  if (!in.value) return out.put(in.text);
  const json::value& v = *in.value;
  if (!v.is_array() || v.size() == 0) return write_block(v, 0, 0, kToonStyle, out);
  bool first = true;
  for (const json::value& item : v.items()) {
    if (!first) out.put("\n\n");
    first = false;
    write_block(item, 0, 0, kToonStyle, out);
  }
}

}  // namespace vellumtide::workspace::convert
