// The YAML import on arbitrary bytes: never crashes, and what it converts is JSON that the
// strict parse reads back when the input is UTF-8.
#include <cstdlib>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/workspace/convert/import_yaml.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz_text(data, size);
  const auto doc = vellumtide::workspace::convert::yaml_to_json(input);
  // Callers hand the importers UTF-8; other bytes may pass through as they are.
  if (!doc || !is_utf8(input)) return 0;
  const auto text = vellumtide::json::write_within_budget(doc->root(), vellumtide::json::layout::indented, "The text");
  if (text && !vellumtide::json::parse(*text)) std::abort();
  return 0;
}
