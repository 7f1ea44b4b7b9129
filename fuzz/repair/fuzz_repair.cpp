// Fuzz target for both layers of Fix JSON. Besides any crash, sanitizer report or hang, it
// stops on a broken promise: a repair reported as a success whose text the strict parse
// refuses, or valid JSON that the forgiving reader reads as a different value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/json/equal.h"
#include "engine/json/parse.h"
#include "engine/workspace/repair/fix_json.h"
#include "engine/workspace/repair/repair_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vellumtide;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto repaired = workspace::repair_syntax(text);
  if (const auto strict = json::parse(text)) {
    if (!repaired) std::abort();
    const auto reread = json::parse(*repaired);
    if (!reread || !json::equal(reread->root(), strict->root())) std::abort();
  }

  const workspace::repair_result fixed = workspace::fix_json(text);
  if (fixed.success && !json::parse(fixed.fixed)) std::abort();
  return 0;
}
