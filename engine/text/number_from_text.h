#pragma once
// Reading numbers from text the way ECMAScript's Number(text) does, correctly rounded. JSONPath
// filter expressions, JWT time claims and the decoders' integers all read numbers here.

#include <string_view>

namespace vellumtide::text {

// ECMAScript's StringToNumber: the WTF-8 text trimmed of ECMAScript whitespace; blank gives 0;
// otherwise a decimal (optional sign, digits with an optional fraction, or a fraction alone,
// optional exponent), a signed Infinity, or an unsigned 0x, 0o or 0b integer. Anything else
// gives NaN. Values beyond the double range give infinity, values below it zero.
double string_to_number(std::string_view wtf8);

// The correctly rounded double of an unsigned digit string in base 2, 8 or 16
// (bits_per_digit 1, 3 or 4); every character must be a digit of that base. Infinity when
// the value is beyond the double range.
double power_of_two_radix_value(std::string_view digits, int bits_per_digit);

}  // namespace vellumtide::text
