#pragma once
// Whether two values have the same compact serialisation, decided without writing them:
// same kinds, equal numbers (1 and 1.0 alike, -0 as 0, infinities as null), equal strings, and containers
// equal element by element with object members in the same order. The hash agrees with it,
// so large arrays can be searched for repeats in linear time.

#include <cstdint>

#include "engine/json/value.h"

namespace vellumtide::tools::schema {

bool same_compact_text(const json::value& a, const json::value& b);

std::uint64_t compact_text_hash(const json::value& v);

}  // namespace vellumtide::tools::schema
