#pragma once
// Number text as ECMAScript's Number::toString writes it: the shortest digits that read back
// as the same double, plain notation from 1e-6 up to but not including 1e21, exponent
// notation outside; negative zero as 0; non-finite numbers as null (JSON has no infinity).

#include <string>

namespace vellumtide::json {

// Longest text append_number can produce.
inline constexpr std::size_t kMaxNumberText = 32;

// Writes at `out` (room for kMaxNumberText bytes) and returns the end.
char* write_number(char* out, double d) noexcept;

std::string number_text(double d);

}  // namespace vellumtide::json
