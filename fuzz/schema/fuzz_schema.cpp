// Schema validation and generation: the input is data and a schema split at the first NUL.
// Validation never crashes; a schema generated from the data is itself valid JSON.
#include <cstdlib>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/tools/input_document.h"
#include "engine/tools/schema/generate.h"
#include "engine/tools/schema/validate.h"
#include "fuzz/fuzz_input.h"

namespace schema = vellumtide::tools::schema;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [data_text, schema_text] = fuzz_halves(fuzz_text(data, size));
  (void)schema::validate_texts(data_text, schema_text);
  const auto doc = vellumtide::tools::read_input_document(data_text);
  if (!doc) return 0;
  const auto generated = schema::generate_schema(doc->root());
  if (!generated) return 0;
  const auto text = vellumtide::json::write_within_budget(generated->root(), vellumtide::json::layout::compact, "The schema");
  if (text && !vellumtide::json::parse(*text)) std::abort();
  return 0;
}
