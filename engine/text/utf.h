#pragma once
// Text helpers shared by every subsystem. The engine stores text as WTF-8: UTF-8 that may
// also hold lone surrogates (U+D800..U+DFFF encoded as three bytes), so that JSON strings
// with unpaired \uD800 escapes survive a round trip. Every length, cut and index the
// program shows counts UTF-16 code units; use utf16_length and its friends for that.

#include <cstddef>
#include <string>
#include <string_view>

namespace vellumtide::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Byte offset of the first invalid sequence, or npos when the text is valid UTF-8.
std::size_t find_invalid_utf8(std::string_view bytes);

// Length of the strictly well-formed UTF-8 sequence starting at `pos`, or 0.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t pos);

// Decodes one code point of WTF-8 at `pos` and advances `pos`. Malformed bytes decode as
// U+FFFD one byte at a time.
char32_t decode_wtf8(std::string_view text, std::size_t& pos);

// Appends a code point (surrogates included) in WTF-8.
void append_wtf8(std::string& out, char32_t code_point);

// Number of UTF-16 code units that the WTF-8 text stands for.
std::size_t utf16_length(std::string_view wtf8);

// Byte offset in `wtf8` of the UTF-16 index `units` (clamped to the text's end). An index
// that falls inside a surrogate pair resolves to the start of that pair.
std::size_t byte_offset_of_utf16(std::string_view wtf8, std::size_t units);

// Conversions between WTF-8 and UTF-16 code units; lone surrogates pass through both ways.
std::u16string to_utf16(std::string_view wtf8);
std::string from_utf16(std::u16string_view units);

// Plain UTF-8 for the world outside: each lone surrogate becomes U+FFFD.
std::string wtf8_to_utf8(std::string_view wtf8);

// ECMAScript's WhiteSpace and LineTerminator set, which \s and String.prototype.trim use.
bool is_js_whitespace(char32_t c);

// The text without ECMAScript whitespace at either end, as String.prototype.trim gives it.
std::string_view trim_js_whitespace(std::string_view wtf8);

// Collapses runs of ECMAScript whitespace into one space and trims both ends.
std::string collapse_js_whitespace(std::string_view wtf8);

}  // namespace vellumtide::text
