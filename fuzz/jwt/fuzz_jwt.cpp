// The JWT decoder and its time claims on arbitrary text: never crashes.
#include "engine/tools/jwt/jwt_decode.h"
#include "engine/tools/jwt/time_claims.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view token = fuzz_text(data, size);
  if (!vellumtide::tools::token_fits(token)) return 0;
  const auto decoded = vellumtide::tools::decode_jwt(token);
  if (!decoded || !decoded->has_value()) return 0;
  (void)vellumtide::tools::read_time_claims((**decoded).payload.root(), 1'700'000'000);
  return 0;
}
