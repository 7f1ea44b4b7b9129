#include "host/bridge/big_text.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace vellumtide::host {
namespace {

// A positive whole number from the environment variable `name`, else `fallback`.
std::size_t figure_from_environment(const char* name, std::size_t fallback) {
  const char* set = std::getenv(name);
  if (set == nullptr) return fallback;
  std::string_view text(set);
  std::size_t parsed = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  return failure == std::errc{} && end == text.data() + text.size() && parsed > 0 ? parsed : fallback;
}

}  // namespace

std::size_t big_text_bytes() {
  static const std::size_t bytes = figure_from_environment("VELLUMTIDE_BIG_TEXT_BYTES", kBigTextBytes);
  return bytes;
}

std::chrono::milliseconds big_parse_hold() {
  static const std::chrono::milliseconds hold(figure_from_environment("VELLUMTIDE_BIG_PARSE_HOLD_MS", 0));
  return hold;
}

}  // namespace vellumtide::host
