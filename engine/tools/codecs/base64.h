#pragma once
// Base64 (RFC 4648) as the encoder/decoder and the JWT decoder use it: standard alphabet with
// "=" padding on the way out, and the lenient reading browsers apply on the way in.

#include <optional>
#include <string>
#include <string_view>

namespace vellumtide::tools {

std::string base64_encode(std::string_view bytes);

// Lenient decoding: ASCII whitespace is ignored; when the length is a multiple of 4, one or
// two trailing "=" are dropped; leftover bits that do not fill a byte are discarded. A length
// leaving a remainder of 1 after division by 4, or any other character outside the alphabet
// ("=" elsewhere included), gives nothing.
std::optional<std::string> base64_decode(std::string_view text);

// The URL-safe alphabet ("-" and "_") turned into the standard one, padded with "=" to a
// multiple of 4, ready for base64_decode.
std::string base64url_to_base64(std::string_view text);

}  // namespace vellumtide::tools
