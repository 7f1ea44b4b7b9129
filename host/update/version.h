#pragma once
// The release-version rule: "v0.1.10" reads as 0, 1, 10; missing places count as 0.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vellumtide::host::update {

// Trimmed, leading lowercase "v"s removed, split at ".", each piece's leading ASCII digits
// read as an unsigned 64-bit number; a piece without one, or too large, is left out.
std::vector<std::uint64_t> version_numbers(std::string_view version);

// True when `candidate` has the larger number at the first place where the two differ.
bool is_newer_version(std::string_view candidate, std::string_view current);

}  // namespace vellumtide::host::update
