#pragma once
// The JSON text writer: the indented form (two spaces a level, ": " after names, empty
// containers as {} and []) and the compact form (no whitespace). Strings escape '"', '\',
// control characters and lone surrogates; everything else, "/" and U+2028 included, is
// written as it is. Iterative, so any depth the model holds can be written.

#include <functional>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::json {

enum class layout { compact, indented };

std::string write(const value& v, layout form);

// Receives a written text in order, a piece at a time.
using piece_sink = std::function<void(std::string_view piece)>;

// write(v, form) handed to `put` in pieces of about `piece_bytes` (more for a long string), so
// a huge text is never held whole.
void write_in_pieces(const value& v, layout form, std::size_t piece_bytes, const piece_sink& put);

// True when write(v, form) would be longer than `limit`. Counts exactly what the writer lays
// out (indentation, names, punctuation) and strings without their escapes, so it never
// refuses a text that fits; it stops counting as soon as the limit is passed. Indentation
// grows with depth, so a small deep document can ask for an enormous indented text.
bool written_size_exceeds(const value& v, layout form, std::size_t limit);

// write(v, form) held to the engine's output budget: output_too_large(what) when the text
// would pass kMaxOutputBytes. Use it for any text written from outside input.
result<std::string> write_within_budget(const value& v, layout form, std::string_view what);

// The text as a JSON string literal, quotes included.
std::string quote(std::string_view wtf8);
void append_quoted(std::string& out, std::string_view wtf8);

}  // namespace vellumtide::json
