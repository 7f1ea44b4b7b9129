#pragma once
// Turns a response body into text the way a browser would: a byte-order mark picks its own
// encoding and is dropped, else the declared charset, else UTF-8. Never fails: malformed
// bytes become U+FFFD.

#include <string>
#include <string_view>

namespace vellumtide::host::update {

// The "charset" parameter of a Content-Type value, unquoted; empty when there is none.
std::string charset_of(std::string_view content_type);

// UTF-8 text of `body`. An unknown charset reads as UTF-8.
std::string decode_body(std::string_view body, std::string_view charset);

}  // namespace vellumtide::host::update
