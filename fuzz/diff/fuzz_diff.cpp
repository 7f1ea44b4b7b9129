// The structural diff of two documents split at the first NUL: never crashes, and a
// document compared with itself has no differences.
#include <cstdlib>

#include "engine/json/parse.h"
#include "engine/tools/diff/json_diff.h"
#include "fuzz/fuzz_input.h"

namespace diff = vellumtide::tools::diff;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [left_text, right_text] = fuzz_halves(fuzz_text(data, size));
  const auto left = vellumtide::json::parse(left_text);
  const auto right = vellumtide::json::parse(right_text);
  if (!left || !right) return 0;
  (void)diff::compare(left->root(), right->root());
  const auto same = diff::compare(left->root(), left->root());
  if (same && !same->empty()) std::abort();
  return 0;
}
