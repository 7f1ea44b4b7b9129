/*
 * Looks up each time claim by name, reads it as seconds, pairs it with a date text, and then
 * judges nbf and exp against the caller's clock. An absent claim and an unusable one look the same
 * to the caller: both leave the entry empty.
 */
#include "engine/tools/jwt/time_claims.h"

#include <cmath>

#include "engine/json/number_text.h"
#include "engine/text/iso_time.h"
#include "engine/text/number_from_text.h"
#include "engine/text/utf.h"

namespace vellumtide::tools {
namespace {

// A finite number, or a non-blank string that Number() reads as one; anything else is ignored.
std::optional<double> usable_claim_number(const json::value& claim) {
  // NAN stands for unusable and fails the finiteness test below. Blank strings are kept out
  // because Number() reads them as 0, which would pass for 1970.
  double n = NAN;
  if (claim.is_number()) n = claim.as_number();
  else if (claim.is_string() && !text::trim_js_whitespace(claim.as_string()).empty()) n = text::string_to_number(claim.as_string());
  if (!std::isfinite(n)) return std::nullopt;
  return n;
}

std::optional<time_claim> read_claim(const json::value& payload, std::string_view name) {
  const json::value* claim = payload.find(name);
  if (!claim) return std::nullopt;
  const auto seconds = usable_claim_number(*claim);
  if (!seconds) return std::nullopt;
  time_claim out;
  out.unix = *seconds;
  // The factor turns seconds into the milliseconds that iso_timestamp takes.
  out.iso = text::iso_timestamp(*seconds * 1000).value_or(json::number_text(*seconds) + std::string(kOutOfRangeSuffix));
  return out;
}

}  // namespace

std::string_view claim_status_name(claim_status status) {
  switch (status) {
    case claim_status::ok: return "ok";
    case claim_status::expired: return "expired";
    case claim_status::not_yet_valid: return "not_yet_valid";
  }
  return "ok";
}

jwt_time_claims read_time_claims(const json::value& payload, std::int64_t now_seconds) {
  const auto now = static_cast<double>(now_seconds);
  jwt_time_claims claims;
  claims.iat = read_claim(payload, "iat");
  claims.nbf = read_claim(payload, "nbf");
  // Equality counts as valid: with nbf 100, now 99 is not_yet_valid and now 100 is ok.
  if (claims.nbf) claims.nbf->status = now < claims.nbf->unix ? claim_status::not_yet_valid : claim_status::ok;
  claims.exp = read_claim(payload, "exp");
  // Equality counts as expired: with exp 100, now 99 is ok and now 100 is expired.
  if (claims.exp) claims.exp->status = now >= claims.exp->unix ? claim_status::expired : claim_status::ok;
  return claims;
}

}  // namespace vellumtide::tools
