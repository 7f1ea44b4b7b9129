// The type generator, the encoder/decoder and the JWT decoder as their pages call them. A
// failure answers {error} with the message the page shows as it stands.

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/tools/codecs/codecs.h"
#include "engine/tools/jwt/jwt_decode.h"
#include "engine/tools/jwt/jwt_document.h"
#include "engine/tools/jwt/time_claims.h"
#include "engine/tools/text_tool_choices.h"
#include "engine/tools/types/generate_types.h"
#include "host/bridge/methods/document_access.h"

namespace vellumtide::host {
namespace {

// With `what` "scheme" and id "abc" this reads "Unknown scheme `abc`."; an empty id leaves the
// backticks with nothing between them.
error unknown(std::string_view what, std::string_view id) {
  return error{error_kind::invalid_input, "Unknown " + std::string(what) + " `" + std::string(id) + "`.", std::nullopt};
}

// Both directions share this path. The scheme is looked up before the text is touched, so an
// unknown scheme is the failure reported even when the text would not convert either.
result<json::document> convert(std::string_view scheme_id, std::string_view text, bool encoding) {
  const auto scheme = tools::codec_scheme_from_id(scheme_id);
  if (!scheme) return unknown("scheme", scheme_id);
  const auto converted = encoding ? tools::encode_text(*scheme, text) : tools::decode_text(*scheme, text);
  if (!converted) return converted.error();
  return string_document(*converted);
}

// The size check comes first, so a token over the limit is refused before any decoding.
// `now_seconds` must be in seconds, since it is handed on as it is to the reading of the time
// claims.
result<json::document> decode_jwt(std::string_view token, std::int64_t now_seconds) {
  if (!tools::token_fits(token)) return error{error_kind::limit, tools::token_too_large_message(), std::nullopt};
  const auto decoded = tools::decode_jwt(token);
  if (!decoded) return decoded.error();
  if (!decoded->has_value()) return json::document();  // null: a blank token shows nothing
  const tools::decoded_jwt& jwt = **decoded;
  return tools::jwt_document(jwt, tools::read_time_claims(jwt.payload.root(), now_seconds), tools::jwt_document_form::texts);
}

// The engine takes no clock: the time claims are judged against the host's.
std::int64_t now_in_seconds() {
  // Floor drops the fraction: 12.9 seconds after the epoch gives 12.
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()).time_since_epoch().count();
}

}  // namespace

void add_tool_text_methods(method_table& table, bridge_services& services) {
  table.add("tools.choices", [](bridge_call&, bridge_done done) {
    done(bridge_reply::success(tools::text_tool_choices()));
  });
  table.add("tools.generate_types", [&services](bridge_call& call, bridge_done done) {
    answer_from_document(services, call, std::move(done), [](const json::document& sample, const json::value& params) {
      const json::value* language = params.find("language");
      const json::value* name = params.find("name");
      // A missing or non-string language becomes "" and goes through the same lookup as any other
      // id, so there is one failure path. A missing name is likewise passed on as "".
      const std::string_view id = language != nullptr && language->is_string() ? language->as_string() : "";
      const auto chosen = tools::type_language_from_id(id);
      // The lambda declares no return type, so each return spells out the same result type; a bare
      // error here would break the deduction.
      if (!chosen) return result<json::document>(unknown("language", id));
      const auto declarations = tools::generate_types(sample.root(), *chosen,
                                                      name != nullptr && name->is_string() ? name->as_string() : "");
      if (!declarations) return result<json::document>(declarations.error());
      return result<json::document>(string_document(*declarations));
    });
  });
  for (const bool encoding : {true, false}) {
    // One handler serves both names. `encoding` is captured by value because the handler outlives
    // the loop's turn.
    table.add(encoding ? "tools.encode" : "tools.decode", [&services, encoding](bridge_call& call, bridge_done done) {
      // The work takes its own scheme and text, the body being moved out of the call, so it needs
      // nothing from `call` once it is handed over.
      answer_off_main(services, std::move(done), [scheme = call.string_param("scheme").value_or(""), text = std::move(call.body), encoding] {
        return convert(scheme, text, encoding);
      });
    });
  }
  table.add("tools.decode_jwt", [&services](bridge_call& call, bridge_done done) {
    // The clock is read while the call is being handled, not when the work runs, so time spent
    // waiting does not change how the claims are judged.
    answer_off_main(services, std::move(done), [token = std::move(call.body), now = now_in_seconds()] {
      return decode_jwt(token, now);
    });
  });
}

}  // namespace vellumtide::host
