#include "host/bridge/methods/tool_text_methods.h"

#include <string>
#include <utility>

#include "engine/json/builder.h"
#include "engine/tools/codecs/codecs.h"
#include "engine/tools/jwt/jwt_decode.h"
#include "engine/tools/jwt/jwt_document.h"
#include "engine/tools/jwt/time_claims.h"
#include "engine/tools/text_tool_choices.h"
#include "engine/tools/types/generate_types.h"

namespace vellumtide::host::tool_text {
namespace {

json::document string_document(std::string_view text) {
  json::document_builder out;
  const json::value root = out.string(text);
  return std::move(out).finish(root);
}

error unknown(std::string_view what, std::string_view id) {
  return error{error_kind::invalid_input, "Unknown " + std::string(what) + " `" + std::string(id) + "`.", std::nullopt};
}

result<json::document> convert(std::string_view scheme_id, std::string_view text, bool encoding) {
  const auto scheme = tools::codec_scheme_from_id(scheme_id);
  if (!scheme) return unknown("scheme", scheme_id);
  const auto converted = encoding ? tools::encode_text(*scheme, text) : tools::decode_text(*scheme, text);
  if (!converted) return converted.error();
  return string_document(*converted);
}

}  // namespace

json::document choices() { return tools::text_tool_choices(); }

result<json::document> generate_types(const json::document& sample, std::string_view language, std::string_view name) {
  const auto chosen = tools::type_language_from_id(language);
  if (!chosen) return unknown("language", language);
  const auto declarations = tools::generate_types(sample.root(), *chosen, name);
  if (!declarations) return declarations.error();
  return string_document(*declarations);
}

result<json::document> encode(std::string_view scheme, std::string_view text) { return convert(scheme, text, true); }
result<json::document> decode(std::string_view scheme, std::string_view text) { return convert(scheme, text, false); }

result<json::document> decode_jwt(std::string_view token, std::int64_t now_seconds) {
  if (!tools::token_fits(token)) return error{error_kind::limit, tools::token_too_large_message(), std::nullopt};
  const auto decoded = tools::decode_jwt(token);
  if (!decoded) return decoded.error();
  if (!decoded->has_value()) return json::document();  // null: nothing to show
  const tools::decoded_jwt& jwt = **decoded;
  return tools::jwt_document(jwt, tools::read_time_claims(jwt.payload.root(), now_seconds), tools::jwt_document_form::texts);
}

}  // namespace vellumtide::host::tool_text
