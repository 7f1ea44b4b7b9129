// The CSV import on arbitrary bytes, its output held to 1 MB: never crashes, and what it
// converts from UTF-8 is JSON that the strict parse reads back.
#include <cstdlib>

#include "engine/json/parse.h"
#include "engine/workspace/convert/import_csv.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz_text(data, size);
  const auto text = vellumtide::workspace::convert::csv_to_json_text(input, 1 << 20);
  // Callers hand the importer UTF-8; other bytes may pass through as they are.
  if (text && is_utf8(input) && !vellumtide::json::parse(*text)) std::abort();
  return 0;
}
