// JSON export: the document indented, or the text as it is when it is not valid JSON.

#include "engine/json/write.h"
#include "engine/workspace/convert/export_writers.h"

namespace vellumtide::workspace::convert {

void write_json_export(const export_input& in, bounded_text& out) {
  if (!in.value) return out.put(in.text);
  if (json::written_size_exceeds(*in.value, json::layout::indented, out.limit())) throw output_overflow{};
  write_json_pieces(*in.value, json::layout::indented, [&out](std::string_view piece) { out.put(piece); });
}

}  // namespace vellumtide::workspace::convert
