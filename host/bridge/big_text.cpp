#include "host/bridge/big_text.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace vellumtide::host {

std::size_t big_text_bytes() {
  static const std::size_t bytes = [] {
    const char* set = std::getenv("VELLUMTIDE_BIG_TEXT_BYTES");
    std::size_t figure = kBigTextBytes;
    if (set != nullptr) {
      std::string_view text(set);
      std::size_t parsed = 0;
      auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
      if (failure == std::errc{} && end == text.data() + text.size() && parsed > 0) figure = parsed;
    }
    return figure;
  }();
  return bytes;
}

}  // namespace vellumtide::host
