#pragma once
// The time claims iat, nbf and exp of a decoded JWT payload, judged against a `now` that the
// caller passes in (whole seconds since 1970-01-01 UTC).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"

namespace vellumtide::tools {

enum class claim_status { ok, expired, not_yet_valid };
std::string_view claim_status_name(claim_status status);

// Follows the claim's own number in place of the iso text when no date can stand for its
// instant; the claim still counts.
inline constexpr std::string_view kOutOfRangeSuffix = " (out of range)";

struct time_claim {
  double unix = 0;  // seconds, as the payload gives them
  std::string iso;
  std::optional<claim_status> status;  // exp and nbf only
};

// Each entry is present only when the payload carries that claim as a usable number.
struct jwt_time_claims {
  std::optional<time_claim> iat;
  std::optional<time_claim> nbf;
  std::optional<time_claim> exp;
};

jwt_time_claims read_time_claims(const json::value& payload, std::int64_t now_seconds);

}  // namespace vellumtide::tools
