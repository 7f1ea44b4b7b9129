// jwt: decodes a JSON Web Token (never verifying it) and reads its time claims against the
// system clock.

#include <chrono>
#include <iostream>
#include <string>
#include <utility>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "engine/tools/jwt/jwt_decode.h"
#include "engine/tools/jwt/jwt_document.h"
#include "engine/tools/jwt/time_claims.h"

namespace vellumtide::cli {
namespace {

std::int64_t now_in_seconds() {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return now.time_since_epoch().count();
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
  const auto claims = tools::read_time_claims(jwt.payload.root(), now_in_seconds());
  const json::document shown = tools::jwt_document(jwt, claims, tools::jwt_document_form::values);
  return print_indented(shown.root(), "The decoded token");
}

}  // namespace vellumtide::cli
