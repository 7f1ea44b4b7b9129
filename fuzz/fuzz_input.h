#pragma once
// Shared by the fuzz targets: the input as text, and split in two at its first NUL byte for
// targets that take two documents.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/text/utf.h"

inline std::string_view fuzz_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::pair<std::string_view, std::string_view> fuzz_halves(std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return {text, text};
  return {text.substr(0, nul), text.substr(nul + 1)};
}

inline bool is_utf8(std::string_view text) { return vellumtide::text::find_invalid_utf8(text) == std::string_view::npos; }
