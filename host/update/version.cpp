/*
 * Turns release versions into lists of numbers and compares two lists place by place, so 0.1.10
 * ranks above 0.1.9 although it sorts below it as text.
 */
#include "host/update/version.h"

#include <algorithm>
#include <charconv>

namespace vellumtide::host::update {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::vector<std::uint64_t> version_numbers(std::string_view version) {
  while (!version.empty() && is_space(version.front())) version.remove_prefix(1);
  while (!version.empty() && is_space(version.back())) version.remove_suffix(1);
  while (version.starts_with('v')) version.remove_prefix(1);
  std::vector<std::uint64_t> numbers;
  for (;;) {
    auto dot = version.find('.');
    std::string_view piece = version.substr(0, dot);
    std::uint64_t n = 0;
    auto [end, failure] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    // For an unsigned number from_chars reads digits only, and fails when they overflow.
    if (failure == std::errc() && end != piece.data()) numbers.push_back(n);
    // The last piece has no dot after it, so the loop ends after reading that piece; an empty text
    // makes one pass and gives no numbers.
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  return numbers;
}

bool is_newer_version(std::string_view candidate, std::string_view current) {
  auto a = version_numbers(candidate);
  auto b = version_numbers(current);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // The shorter list is padded with zeros, so 1.2 and 1.2.0 are equal and neither is newer.
    std::uint64_t x = i < a.size() ? a[i] : 0;
    std::uint64_t y = i < b.size() ? b[i] : 0;
    if (x != y) return x > y;
  }
  return false;
}

}  // namespace vellumtide::host::update
