// The strict parse on arbitrary bytes: never crashes, and what it accepts writes out and
// reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/json/parse.h"
#include "engine/json/write.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto doc = vellumtide::json::parse(text);
  if (!doc) return 0;
  const std::string compact = vellumtide::json::write(doc->root(), vellumtide::json::layout::compact);
  const auto again = vellumtide::json::parse(compact);
  if (!again) std::abort();
  if (vellumtide::json::write(again->root(), vellumtide::json::layout::compact) != compact) std::abort();
  const auto indented = vellumtide::json::parse(vellumtide::json::write(doc->root(), vellumtide::json::layout::indented));
  if (!indented) std::abort();
  return 0;
}
