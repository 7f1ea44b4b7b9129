#pragma once
// Instants as ISO 8601 UTC text, as ECMAScript's Date.prototype.toISOString writes them:
// 2024-05-01T12:00:00.000Z, and years outside 0..9999 with a sign and six digits.

#include <optional>
#include <string>

namespace vellumtide::text {

// Farthest instant from the epoch a date can hold, in milliseconds.
inline constexpr double kMaxTimeMs = 8.64e15;

// The instant `ms` milliseconds after 1970-01-01T00:00:00Z, its fraction cut toward zero as
// ECMAScript's TimeClip does. Nothing (an "Invalid Date") when `ms` is not finite or lies
// beyond kMaxTimeMs either way.
std::optional<std::string> iso_timestamp(double ms);

}  // namespace vellumtide::text
