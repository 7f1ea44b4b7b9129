#pragma once
// Conversions between the engine's WTF-8 strings and UTF-16 code units, for the features
// that work unit by unit (the encoder/decoder, ECMAScript-style case mapping). Lone
// surrogates survive both ways; a high surrogate followed by a low one becomes one code point.

#include <string>
#include <string_view>

namespace vellumtide::text {

std::u16string to_utf16(std::string_view wtf8);
std::string from_utf16(std::u16string_view units);

// Plain UTF-8 for the world outside: each lone surrogate becomes U+FFFD.
std::string wtf8_to_utf8(std::string_view wtf8);

}  // namespace vellumtide::text
