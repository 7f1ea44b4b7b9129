#pragma once
// The type generator, the encoder/decoder and the JWT decoder as the pages call them. Each
// answers a document, or an error whose message the page shows as it stands.

#include <cstdint>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::host::tool_text {

// tools.choices: the languages, schemes and token limit.
json::document choices();
// tools.generate_types: the declarations for a parsed sample, as one string.
result<json::document> generate_types(const json::document& sample, std::string_view language, std::string_view name);
// tools.encode and tools.decode: the converted text, as one string.
result<json::document> encode(std::string_view scheme, std::string_view text);
result<json::document> decode(std::string_view scheme, std::string_view text);
// tools.decode_jwt: the page's form of the decoded token, or null for a blank text. The
// time claims are judged against `now_seconds`, which the host reads from its clock.
result<json::document> decode_jwt(std::string_view token, std::int64_t now_seconds);

}  // namespace vellumtide::host::tool_text
