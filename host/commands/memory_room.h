#pragma once
// How much memory a file read may count on: the system's own estimate of what it can hand
// out without swapping (`MemAvailable`), and the rule that turns it into a largest file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellumtide::host {

// An opened file costs its text once, the parse beside it (about 1.6 times the text for
// mixed records) and the line index; a file needs this many times its size available.
inline constexpr std::uint64_t kMemoryPerFileByte = 3;

// `MemAvailable` of a /proc/meminfo text, in bytes; none when it names no such figure.
std::optional<std::uint64_t> available_memory_of(std::string_view meminfo);
// This system's figure now; none where /proc cannot tell.
std::optional<std::uint64_t> available_memory();

// The message refusing a file of `size` bytes when `available` bytes are free, or none when
// it fits.
std::optional<std::string> refusal_for_memory(std::uint64_t size, std::uint64_t available);

}  // namespace vellumtide::host
