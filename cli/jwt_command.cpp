// jwt: decodes a JSON Web Token (never verifying it) and reads its time claims against the
// system clock.

#include <chrono>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "engine/json/builder.h"
#include "engine/tools/jwt/jwt_decode.h"
#include "engine/tools/jwt/time_claims.h"

namespace vellumtide::cli {
namespace {

std::int64_t now_in_seconds() {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return now.time_since_epoch().count();
}

json::value claim_value(json::document_builder& out, const tools::time_claim& claim) {
  std::vector<std::pair<std::string_view, json::value>> members{
      {"unix", json::value::number(claim.unix)},
      {"iso", out.string(claim.iso)},
  };
  if (claim.status) members.emplace_back("status", out.string(tools::claim_status_name(*claim.status)));
  return out.object(members);
}

json::document decoded_json(const tools::decoded_jwt& token, const tools::jwt_time_claims& claims) {
  json::document_builder out;
  out.retain(token.header);
  out.retain(token.payload);
  std::vector<std::pair<std::string_view, json::value>> claim_members;
  if (claims.iat) claim_members.emplace_back("iat", claim_value(out, *claims.iat));
  if (claims.nbf) claim_members.emplace_back("nbf", claim_value(out, *claims.nbf));
  if (claims.exp) claim_members.emplace_back("exp", claim_value(out, *claims.exp));
  const std::vector<std::pair<std::string_view, json::value>> members{
      {"header", token.header.root()},
      {"payload", token.payload.root()},
      {"signature", out.string(token.signature)},
      {"claims", out.object(claim_members)},
  };
  const json::value root = out.object(members);
  return std::move(out).finish(root);
}

}  // namespace

int run_jwt(const arguments& args) {
  std::string token;
  if (args.operand() == "-") {
    auto text = read_input("-");
    if (!text) return kExitUsage;
    token = std::move(*text);
    // A token piped in ends with the line break of whatever printed it.
    if (token.ends_with('\n')) token.pop_back();
    if (token.ends_with('\r')) token.pop_back();
  } else {
    token = std::string(args.operand());
  }
  if (!tools::token_fits(token)) {
    std::cerr << tools::token_too_large_message() << '\n';
    return kExitNotApplied;
  }
  const auto decoded = tools::decode_jwt(token);
  if (!decoded) {
    std::cerr << decoded.error().message << '\n';
    return kExitNotApplied;
  }
  if (!decoded->has_value()) {
    print_error("no token given");
    return kExitNotApplied;
  }
  const tools::decoded_jwt& jwt = **decoded;
  const json::document shown = decoded_json(jwt, tools::read_time_claims(jwt.payload.root(), now_in_seconds()));
  return print_indented(shown.root(), "The decoded token");
}

}  // namespace vellumtide::cli
