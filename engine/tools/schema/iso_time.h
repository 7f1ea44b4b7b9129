#pragma once
// Instants as ECMAScript's Date.prototype.toISOString writes them.

#include <cstdint>
#include <optional>
#include <string>

namespace vellumtide::tools::schema {

// Farthest instant from the epoch a date can hold, in milliseconds.
inline constexpr std::int64_t kMaxTimeMs = 8'640'000'000'000'000;

// "2026-03-01T09:15:42.123Z"; years outside 0..9999 as a sign and six digits. Nothing when
// the instant is beyond kMaxTimeMs either way.
std::optional<std::string> iso_timestamp(std::int64_t ms);

}  // namespace vellumtide::tools::schema
