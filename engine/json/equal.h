#pragma once
// Structural equality of two values: same kind, equal numbers (so 0 == -0), equal strings,
// arrays equal element by element, objects with the same member names and equal values in
// any order. Iterative, so any depth compares.

#include "engine/json/value.h"

namespace vellumtide::json {

bool equal(const value& a, const value& b);

}  // namespace vellumtide::json
