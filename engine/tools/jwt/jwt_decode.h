#pragma once
// The JWT decoder: splits a compact JWS token, decodes its header and payload from Base64url
// JSON and keeps the signature segment as text. It never verifies the signature.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::tools {

// Longest token text the decoder takes, in UTF-16 code units; shown to the user in KB.
inline constexpr std::size_t kMaxTokenLength = 32768;

// Whether a new token text is within kMaxTokenLength; the caller refuses it otherwise with
// token_too_large_message().
bool token_fits(std::string_view wtf8);
// The limit as the user reads it: "32 KB".
std::string token_limit_text();
std::string token_too_large_message();

inline constexpr std::string_view kBadSegmentsMessage = "Invalid JWT: expected header.payload.signature";
inline constexpr std::string_view kBadHeaderMessage = "Invalid JWT header (not Base64URL JSON)";
inline constexpr std::string_view kBadPayloadMessage = "Invalid JWT payload (not Base64URL JSON)";
inline constexpr std::string_view kHeaderNotObjectMessage = "Invalid JWT header: expected a JSON object";
inline constexpr std::string_view kPayloadNotObjectMessage = "Invalid JWT payload: expected a JSON object";

struct decoded_jwt {
  json::document header;   // always an object
  json::document payload;  // always an object
  std::string signature;   // the third segment as it stands
  std::string header_json;   // header in the indented form
  std::string payload_json;  // payload in the indented form
};

// Nothing (and no error) for a token text that is blank after trimming.
result<std::optional<decoded_jwt>> decode_jwt(std::string_view token_text);

}  // namespace vellumtide::tools
