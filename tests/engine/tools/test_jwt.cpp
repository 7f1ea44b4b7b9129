// The JWT decoder: segment checks, Base64url JSON, every message, and the time claims.

#include <gtest/gtest.h>

#include <string>

#include "engine/tools/codecs/base64.h"
#include "engine/json/write.h"
#include "engine/tools/jwt/jwt_decode.h"
#include "engine/tools/jwt/jwt_document.h"
#include "engine/tools/jwt/time_claims.h"

namespace vellumtide::tools {
namespace {

std::string b64url(std::string_view bytes) {
  std::string out;
  for (const char c : base64_encode(bytes)) {
    if (c != '=') out.push_back(c == '+' ? '-' : c == '/' ? '_' : c);
  }
  return out;
}

std::string token(std::string_view header, std::string_view payload, std::string_view signature = "sig") {
  return b64url(header) + "." + b64url(payload) + "." + std::string(signature);
}

const std::string kGood = token(R"({"alg":"HS256","typ":"JWT"})", R"({"sub":"1","n":[1,{}]})");

// The decoding message, or "ok" for a token that decodes.
std::string outcome(std::string_view text) {
  const auto decoded = decode_jwt(text);
  if (!decoded) return decoded.error().message;
  return decoded->has_value() ? "ok" : "empty";
}

struct message_case {
  const char* what;
  std::string text;
  std::string_view expected;
};

TEST(JwtDecode, EveryMessage) {
  const std::string object = b64url("{}");
  const message_case cases[] = {
      {"a plain token", kGood, "ok"},
      {"blank text is no token", " \n\t ", "empty"},
      {"surrounding whitespace and line breaks", "\n  " + kGood + " \r\n", "ok"},
      {"Bearer and whitespace", "Bearer " + kGood, "ok"},
      {"bearer in any case, any whitespace", "bEaReR \t\n " + kGood, "ok"},
      {"Bearer glued to the token stays", "Bearer" + kGood, kBadHeaderMessage},
      {"Bearer alone", "Bearer", kBadSegmentsMessage},
      {"two segments", object + "." + object, kBadSegmentsMessage},
      {"an empty segment", object + "." + object + ".", kBadSegmentsMessage},
      {"an empty first segment", "." + object + ".s", kBadSegmentsMessage},
      {"four segments", object + "." + object + ".s.t", kBadSegmentsMessage},
      {"five segments, as an encrypted token has", "a.b.c.d.e", kBadSegmentsMessage},
      {"a header whose length leaves a remainder of 1", "eyJhI." + object + ".s", kBadHeaderMessage},
      {"a header outside the alphabet", "e30*." + object + ".s", kBadHeaderMessage},
      {"a header that is not JSON", b64url("{a}") + "." + object + ".s", kBadHeaderMessage},
      {"a header with a second byte order mark", b64url("\xEF\xBB\xBF\xEF\xBB\xBF{}") + "." + object + ".s",
       kBadHeaderMessage},
      {"a payload that is not JSON", object + "." + b64url("{,}") + ".s", kBadPayloadMessage},
      {"a payload that is not Base64", object + ".%%%%.s", kBadPayloadMessage},
      {"a header that is an array", b64url("[1]") + "." + object + ".s", kHeaderNotObjectMessage},
      {"a header that is null", b64url("null") + "." + b64url("\"x\"") + ".s", kHeaderNotObjectMessage},
      {"a payload that is a string", object + "." + b64url("\"x\"") + ".s", kPayloadNotObjectMessage},
      {"a payload that is a number", object + "." + b64url("5") + ".s", kPayloadNotObjectMessage},
      {"an unreadable payload is reported before a header that is no object",
       b64url("[1]") + "." + b64url("nope") + ".s", kBadPayloadMessage},
      {"padding in a segment is accepted", "e30=.e30=.s", "ok"},
      {"a leading byte order mark is removed", b64url("\xEF\xBB\xBF{}") + "." + object + ".s", "ok"},
  };
  for (const message_case& c : cases) EXPECT_EQ(outcome(c.text), c.expected) << c.what;
}

TEST(JwtDecode, StandardAlphabetSegments) {
  // {"k":"??>"} has both "+" and "/" in standard Base64; the URL-safe spelling and the
  // standard one both decode.
  const std::string header = base64_encode(R"({"k":"??>"})");
  ASSERT_NE(header.find_first_of("+/"), std::string::npos);
  EXPECT_EQ(outcome(header + ".e30.s"), "ok");
  EXPECT_EQ(outcome(b64url(R"({"k":"??>"})") + ".e30.s"), "ok");
}

TEST(JwtDecode, KeepsTheSegmentsAndIndentedJson) {
  const auto decoded = decode_jwt("Bearer  " + kGood);
  ASSERT_TRUE(decoded.ok() && decoded->has_value());
  const decoded_jwt& jwt = **decoded;
  EXPECT_EQ(jwt.signature, "sig");
  EXPECT_EQ(jwt.header_json, "{\n  \"alg\": \"HS256\",\n  \"typ\": \"JWT\"\n}");
  EXPECT_EQ(jwt.payload_json, "{\n  \"sub\": \"1\",\n  \"n\": [\n    1,\n    {}\n  ]\n}");
  EXPECT_TRUE(jwt.header.root().is_object());
  EXPECT_EQ(jwt.payload.root().find("sub")->as_string(), "1");
}

TEST(JwtDecode, InvalidUtf8BecomesReplacementCharacters) {
  // "\xFF" alone and the truncated sequence "\xE2\x82" each become one U+FFFD.
  const auto decoded = decode_jwt(token("{}", "{\"a\":\"x\xFFy\xE2\x82z\"}"));
  ASSERT_TRUE(decoded.ok() && decoded->has_value());
  EXPECT_EQ((*decoded)->payload.root().find("a")->as_string(), "x\xEF\xBF\xBDy\xEF\xBF\xBDz");
}

TEST(JwtDecode, PasteLimitCountsUtf16Units) {
  EXPECT_TRUE(token_fits(std::string(kMaxTokenLength, 'a')));
  EXPECT_FALSE(token_fits(std::string(kMaxTokenLength + 1, 'a')));
  // An emoji is two units.
  std::string emoji_text(kMaxTokenLength - 2, 'a');
  EXPECT_TRUE(token_fits(emoji_text + "\xF0\x9F\x98\x80"));
  EXPECT_FALSE(token_fits(emoji_text + "a\xF0\x9F\x98\x80"));
  EXPECT_EQ(token_too_large_message(), "Token is too large. Max paste size is 32 KB.");
}

constexpr std::int64_t kNow = 1714564800;  // 2024-05-01T12:00:00Z

jwt_time_claims claims_of(std::string_view payload_json) {
  const auto decoded = decode_jwt(token("{}", payload_json));
  EXPECT_TRUE(decoded.ok() && decoded->has_value()) << payload_json;
  if (!decoded.ok() || !decoded->has_value()) return {};
  return read_time_claims((*decoded)->payload.root(), kNow);
}

struct claim_case {
  const char* payload;
  const char* claim;  // iat, nbf or exp
  // Expected unix seconds and iso text; nullptr iso when the claim is ignored.
  double unix;
  const char* iso;
  const char* status;
};

TEST(JwtClaims, UsableNumbersAndTheirTimes) {
  const claim_case cases[] = {
      {R"({"iat":1714564800})", "iat", 1714564800, "2024-05-01T12:00:00.000Z", nullptr},
      {R"({"exp":1714564800})", "exp", 1714564800, "2024-05-01T12:00:00.000Z", "expired"},
      {R"({"exp":1714564801})", "exp", 1714564801, "2024-05-01T12:00:01.000Z", "ok"},
      {R"({"exp":1714564799.5})", "exp", 1714564799.5, "2024-05-01T11:59:59.500Z", "expired"},
      {R"({"nbf":1714564800})", "nbf", 1714564800, "2024-05-01T12:00:00.000Z", "ok"},
      {R"({"nbf":1714564800.001})", "nbf", 1714564800.001, "2024-05-01T12:00:00.001Z", "not_yet_valid"},
      {R"({"exp":"1714564801"})", "exp", 1714564801, "2024-05-01T12:00:01.000Z", "ok"},
      {R"({"exp":" \n 17e8 "})", "exp", 1.7e9, "2023-11-14T22:13:20.000Z", "expired"},
      {R"({"iat":"0x10"})", "iat", 16, "1970-01-01T00:00:16.000Z", nullptr},
      {R"({"iat":"0O17"})", "iat", 15, "1970-01-01T00:00:15.000Z", nullptr},
      {R"({"iat":"0b11"})", "iat", 3, "1970-01-01T00:00:03.000Z", nullptr},
      {R"({"iat":".5"})", "iat", 0.5, "1970-01-01T00:00:00.500Z", nullptr},
      {R"({"iat":"-5."})", "iat", -5, "1969-12-31T23:59:55.000Z", nullptr},
      {R"({"iat":-0.0015})", "iat", -0.0015, "1969-12-31T23:59:59.999Z", nullptr},
      {R"({"iat":253402300800})", "iat", 253402300800, "+010000-01-01T00:00:00.000Z", nullptr},
      {R"({"iat":-62198755200})", "iat", -62198755200, "-000001-01-01T00:00:00.000Z", nullptr},
      {R"({"iat":-62167219200})", "iat", -62167219200, "0000-01-01T00:00:00.000Z", nullptr},
      {R"({"iat":8640000000000})", "iat", 8640000000000, "+275760-09-13T00:00:00.000Z", nullptr},
      {R"({"exp":8640000000001})", "exp", 8640000000001, "8640000000001 (out of range)", "ok"},
      {R"({"exp":1e20})", "exp", 1e20, "100000000000000000000 (out of range)", "ok"},
      {R"({"exp":"-1e300"})", "exp", -1e300, "-1e+300 (out of range)", "expired"},
      {R"({"nbf":-1e300})", "nbf", -1e300, "-1e+300 (out of range)", "ok"},
      // Ignored: not a finite number or a string reading as one.
      {R"({"exp":true})", "exp", 0, nullptr, nullptr},
      {R"({"exp":""})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"  "})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"soon"})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"12abc"})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"-0x10"})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"0x"})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"0b102"})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"1e"})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"."})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"Infinity"})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"1e400"})", "exp", 0, nullptr, nullptr},
      {R"({"exp":"1_000"})", "exp", 0, nullptr, nullptr},
      {R"({"exp":null})", "exp", 0, nullptr, nullptr},
      {R"({"exp":[1]})", "exp", 0, nullptr, nullptr},
  };
  for (const claim_case& c : cases) {
    const jwt_time_claims claims = claims_of(c.payload);
    const std::string_view name = c.claim;
    const std::optional<time_claim>& claim = name == "iat" ? claims.iat : name == "nbf" ? claims.nbf : claims.exp;
    if (!c.iso) {
      EXPECT_FALSE(claim.has_value()) << c.payload;
      continue;
    }
    ASSERT_TRUE(claim.has_value()) << c.payload;
    EXPECT_EQ(claim->unix, c.unix) << c.payload;
    EXPECT_EQ(claim->iso, c.iso) << c.payload;
    if (c.status) {
      ASSERT_TRUE(claim->status.has_value()) << c.payload;
      EXPECT_EQ(claim_status_name(*claim->status), c.status) << c.payload;
    } else {
      EXPECT_FALSE(claim->status.has_value()) << c.payload;
    }
  }
}

TEST(JwtClaims, OnlyTheClaimsPresent) {
  const jwt_time_claims none = claims_of(R"({"sub":"x"})");
  EXPECT_FALSE(none.iat || none.nbf || none.exp);
  const jwt_time_claims all = claims_of(R"({"exp":2,"nbf":"1","iat":0})");
  EXPECT_TRUE(all.iat && all.nbf && all.exp);
}

// The page's form: header and payload as indented texts, claims in iat, nbf, exp order
// whatever their order in the payload.
TEST(JwtDocument, TextsFormForThePage) {
  const auto decoded = decode_jwt(token(R"({"alg":"none"})", R"({"exp":1714564800,"iat":0,"nbf":"9e9"})"));
  ASSERT_TRUE(decoded.ok() && decoded->has_value());
  const decoded_jwt& jwt = **decoded;
  const json::document doc = jwt_document(jwt, read_time_claims(jwt.payload.root(), kNow), jwt_document_form::texts);
  EXPECT_EQ(json::write(doc.root(), json::layout::compact),
            R"({"headerJson":"{\n  \"alg\": \"none\"\n}",)"
            R"("payloadJson":"{\n  \"exp\": 1714564800,\n  \"iat\": 0,\n  \"nbf\": \"9e9\"\n}","signature":"sig",)"
            R"("claims":{"iat":{"unix":0,"iso":"1970-01-01T00:00:00.000Z"},)"
            R"("nbf":{"unix":9000000000,"iso":"2255-03-14T16:00:00.000Z","status":"not_yet_valid"},)"
            R"("exp":{"unix":1714564800,"iso":"2024-05-01T12:00:00.000Z","status":"expired"}}})");
}

}  // namespace
}  // namespace vellumtide::tools
