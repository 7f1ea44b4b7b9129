// The structural diff of two documents split at the first NUL: never crashes, a document
// compared with itself has no differences, and every difference's path leads, on the side
// that holds its value, to a place in the text that reads as one whole value.
#include <cstdlib>

#include "engine/json/parse.h"
#include "engine/tools/diff/json_diff.h"
#include "engine/tools/locate/value_range.h"
#include "fuzz/fuzz_input.h"

namespace diff = vellumtide::tools::diff;
namespace locate = vellumtide::tools::locate;

namespace {

// A path may read more than one way (a key holding a dot); whichever value it finds must be
// a whole one.
void check_located(std::string_view text, const vellumtide::json::value& root, std::string_view path) {
  const auto steps = locate::resolve_path(root, path, locate::path_notation::difference);
  if (!steps) std::abort();  // the path was made from this document
  const auto range = locate::value_bytes(text, *steps);
  if (!range || !vellumtide::json::parse(text.substr(range->from, range->to - range->from))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [left_text, right_text] = fuzz_halves(fuzz_text(data, size));
  const auto left = vellumtide::json::parse(left_text);
  const auto right = vellumtide::json::parse(right_text);
  if (!left || !right) return 0;
  if (const auto entries = diff::compare(left->root(), right->root())) {
    for (const diff::entry& e : *entries) {
      if (e.type != diff::change_kind::added) check_located(left_text, left->root(), e.path);
      if (e.type != diff::change_kind::removed) check_located(right_text, right->root(), e.path);
    }
  }
  const auto same = diff::compare(left->root(), left->root());
  if (same && !same->empty()) std::abort();
  return 0;
}
