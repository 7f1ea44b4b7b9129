/*
 * Assembles the output object from the inside out: each claim becomes a small object, the claims
 * are gathered into one, and that joins the token's fields under the root. A single builder is
 * passed through all the steps, so every part belongs to the document it finishes.
 */
#include "engine/tools/jwt/jwt_document.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/builder.h"

namespace vellumtide::tools {
namespace {

using members = std::vector<std::pair<std::string_view, json::value>>;

json::value claim_value(json::document_builder& out, const time_claim& claim) {
  members fields{
      {"unix", json::value::number(claim.unix)},
      {"iso", out.string(claim.iso)},
  };
  // iat has no status, so its object ends up with unix and iso alone.
  if (claim.status) fields.emplace_back("status", out.string(claim_status_name(*claim.status)));
  return out.object(fields);
}

json::value claims_value(json::document_builder& out, const jwt_time_claims& claims) {
  // Missing claims are left out, not written as null; with none present the result is an empty
  // object.
  members fields;
  if (claims.iat) fields.emplace_back("iat", claim_value(out, *claims.iat));
  if (claims.nbf) fields.emplace_back("nbf", claim_value(out, *claims.nbf));
  if (claims.exp) fields.emplace_back("exp", claim_value(out, *claims.exp));
  return out.object(fields);
}

}  // namespace

json::document jwt_document(const decoded_jwt& token, const jwt_time_claims& claims, jwt_document_form form) {
  json::document_builder out;
  members fields;
  if (form == jwt_document_form::values) {
    // The roots placed below belong to the token's documents, which must stay alive as long as the
    // result. The texts form places no such values and retains nothing.
    out.retain(token.header);
    out.retain(token.payload);
    fields.emplace_back("header", token.header.root());
    fields.emplace_back("payload", token.payload.root());
  } else {
    fields.emplace_back("headerJson", out.string(token.header_json));
    fields.emplace_back("payloadJson", out.string(token.payload_json));
  }
  fields.emplace_back("signature", out.string(token.signature));
  fields.emplace_back("claims", claims_value(out, claims));
  const json::value root = out.object(fields);
  return std::move(out).finish(root);
}

}  // namespace vellumtide::tools
