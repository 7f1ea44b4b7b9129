#pragma once
// Instants as ISO 8601 UTC text with milliseconds, as ECMAScript's Date.prototype.toISOString
// writes them: 2024-05-01T12:00:00.000Z, and years outside 0..9999 with a sign and six digits.

#include <optional>
#include <string>

namespace vellumtide::tools {

// Largest distance from the epoch, in milliseconds, that a date can stand for.
inline constexpr double kMaxInstantMs = 8.64e15;

// The instant `ms` milliseconds after 1970-01-01T00:00:00Z (fractions cut toward zero), or
// nothing when it lies beyond kMaxInstantMs.
std::optional<std::string> iso_timestamp(double ms);

}  // namespace vellumtide::tools
