// JSON export: the document indented, or the text as it is when it is not valid JSON.

#include "engine/json/write.h"
#include "engine/workspace/convert/export_writers.h"

namespace vellumtide::workspace::convert {

void write_json_export(const export_input& in, bounded_text& out) {
  if (!in.value) return out.put(in.text);
  if (json::written_size_exceeds(*in.value, json::layout::indented, out.limit())) throw output_overflow{};
  out.put(json::write(*in.value, json::layout::indented));
}

}  // namespace vellumtide::workspace::convert
