#pragma once
// Reading integers the way ECMAScript does, for the decoders that turn numbers back into code
// units.

#include <string_view>

namespace vellumtide::tools {

// parseInt(piece, radix) for radix 2, 10 or 16: an optional sign, for base 16 an optional
// 0x or 0X, then the longest run of digits. NaN when there are no digits.
double parse_int_prefix(std::u16string_view piece, int radix);

// ECMAScript's ToUint16: the whole part modulo 65536; NaN and infinities give 0.
char16_t to_uint16(double d);

}  // namespace vellumtide::tools
