// Type generation for all nine languages from an arbitrary document: never crashes.
#include "engine/json/parse.h"
#include "engine/tools/types/generate_types.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto doc = vellumtide::json::parse(fuzz_text(data, size));
  if (!doc) return 0;
  for (const auto& language : vellumtide::tools::type_languages()) {
    (void)vellumtide::tools::generate_types(doc->root(), language.language, "Root");
  }
  return 0;
}
