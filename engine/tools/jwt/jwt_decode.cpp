/*
 * Takes a pasted token through trimming, removal of a bearer prefix, splitting at the dots and
 * decoding of the first two segments, and stops at the first failure with that stage's message.
 * The length limit is not applied inside decode_jwt; the caller asks token_fits beforehand.
 */
#include "engine/tools/jwt/jwt_decode.h"

#include <vector>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/text/utf.h"
#include "engine/text/utf8_lossy.h"
#include "engine/tools/codecs/base64.h"

namespace vellumtide::tools {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

error failure(std::string_view message) { return error{error_kind::invalid_input, std::string(message), std::nullopt}; }

// A leading "Bearer" (any letter case) and the whitespace after it; kept when no whitespace follows.
std::string_view without_bearer(std::string_view token) {
  constexpr std::string_view kBearer = "bearer";
  // A token of just "Bearer" is returned whole and later fails the segment count.
  if (token.size() <= kBearer.size()) return token;
  for (std::size_t i = 0; i < kBearer.size(); ++i) {
    const char c = token[i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kBearer[i]) return token;
  }
  std::size_t pos = kBearer.size();
  std::size_t end = pos;
  while (end < token.size()) {
    // decode_wtf8 moves next past one code point, and end follows only if that was whitespace, so
    // the first other character stays in the token.
    std::size_t next = end;
    if (!text::is_js_whitespace(text::decode_wtf8(token, next))) break;
    end = next;
  }
  return end == pos ? token : token.substr(end);
}

// Bad Base64 and bad JSON both come back as nothing; the caller picks the message by segment.
std::optional<json::document> decode_segment(std::string_view segment) {
  const auto bytes = base64_decode(base64url_to_base64(segment));
  if (!bytes) return std::nullopt;
  std::string json_text = text::decode_utf8_lossy(*bytes);
  // The byte order mark is removed because it is not part of the JSON grammar; only one is
  // dropped.
  if (json_text.starts_with(kByteOrderMark)) json_text.erase(0, kByteOrderMark.size());
  auto parsed = json::parse(json_text);
  if (!parsed) return std::nullopt;
  return std::move(parsed).value();
}

}  // namespace

bool token_fits(std::string_view wtf8) { return text::utf16_length(wtf8) <= kMaxTokenLength; }

std::string token_limit_text() { return std::to_string(kMaxTokenLength / 1024) + " KB"; }

std::string token_too_large_message() { return "Token is too large. Max paste size is " + token_limit_text() + "."; }

result<std::optional<decoded_jwt>> decode_jwt(std::string_view token_text) {
  const std::string_view token = without_bearer(text::trim_js_whitespace(token_text));
  if (token.empty()) return std::optional<decoded_jwt>();
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = token.find('.', start);
    // The text after the last dot is pushed before the loop ends, so "a.b." gives three parts, the
    // last empty, and is refused below.
    parts.push_back(token.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() != 3) return failure(kBadSegmentsMessage);
  for (const std::string_view part : parts) {
    if (part.empty()) return failure(kBadSegmentsMessage);
  }
  auto header = decode_segment(parts[0]);
  if (!header) return failure(kBadHeaderMessage);
  auto payload = decode_segment(parts[1]);
  if (!payload) return failure(kBadPayloadMessage);
  // Checked only after both segments decode, so an undecodable payload is reported ahead of a
  // header that is, say, an array.
  if (!header->root().is_object()) return failure(kHeaderNotObjectMessage);
  if (!payload->root().is_object()) return failure(kPayloadNotObjectMessage);
  decoded_jwt out;
  // The texts are written before the documents are moved out, because root() is read from them
  // here.
  out.header_json = json::write(header->root(), json::layout::indented);
  out.payload_json = json::write(payload->root(), json::layout::indented);
  out.header = std::move(*header);
  out.payload = std::move(*payload);
  out.signature = std::string(parts[2]);
  return std::optional<decoded_jwt>(std::move(out));
}

}  // namespace vellumtide::tools
