#pragma once
// The encoder/decoder: nine schemes, both directions, over UTF-16 code units. A failure is a
// result error whose message is the text the page shows in place of the output
// ("Error encoding: ..." or "Error decoding: ...").

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "engine/tools/named_choice.h"

namespace vellumtide::tools {

enum class codec_scheme { base64, url, ascii, unicode, binary, hex, base64url, rot13, morse };

using codec_scheme_info = named_choice<codec_scheme>;

// The schemes in menu order.
std::span<const codec_scheme_info> codec_schemes();
std::optional<codec_scheme> codec_scheme_from_id(std::string_view id);

inline constexpr std::string_view kEncodingFailurePrefix = "Error encoding: ";
inline constexpr std::string_view kDecodingFailurePrefix = "Error decoding: ";

// Decoded text to encoded text.
result<std::string> encode_text(codec_scheme scheme, std::string_view wtf8);
// Encoded text to decoded text.
result<std::string> decode_text(codec_scheme scheme, std::string_view wtf8);

}  // namespace vellumtide::tools
