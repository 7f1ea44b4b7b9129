#pragma once
// Reading a JWT time claim as a number the way ECMAScript's Number() reads it, keeping only
// finite results.

#include <optional>

#include "engine/json/value.h"

namespace vellumtide::tools {

// A finite number as it is; a non-blank string that reads, after trimming, as a finite
// decimal (optional sign, fraction, exponent) or as an unsigned 0x, 0o or 0b integer.
// Anything else is not usable.
std::optional<double> usable_claim_number(const json::value& claim);

}  // namespace vellumtide::tools
