// The encoder/decoder: every scheme both ways, the failure texts and the Morse table.

#include <gtest/gtest.h>

#include <string>

#include "engine/tools/codecs/codecs.h"

namespace vellumtide::tools {
namespace {

enum class direction { encode, decode };

// The expected text is a std::string because decoded output may contain U+0000. Rows with the s
// suffix keep the bytes after a NUL, where a plain literal would end at it.
struct codec_case {
  direction way;
  const char* scheme;
  std::string input;
  std::string expected;  // the output, or the whole failure text
};

// Puts a failure's message in the place of the output, so one string comparison checks both
// whether the call succeeded and what it gave.
std::string run(const codec_case& c) {
  const auto scheme = codec_scheme_from_id(c.scheme);
  EXPECT_TRUE(scheme.has_value()) << c.scheme;
  const auto out = c.way == direction::encode ? encode_text(*scheme, c.input) : decode_text(*scheme, c.input);
  return out.ok() ? *out : out.error().message;
}

constexpr auto E = direction::encode;
constexpr auto D = direction::decode;
using namespace std::string_literals;

// The number decoders split on whitespace, read the leading number of each item and keep it modulo
// 65536. In the long ascii row 65.9 gives 65, -65471 + 65536 gives 65 again, 65603 - 65536 gives
// 67, x gives 0 and 1e3 stops at 1. An empty item also gives 0, hence the NUL for a leading space
// or a final line break. Encoders pad to a minimum width only: € is 14 binary digits, not 16.
// Base64 padding may be left out, but if present it must fit: "SGVsbG8==" has 9 characters and
// fails. Literals are split after some hex escapes because a following hex digit would join the
// escape.
const codec_case kCases[] = {
    // base64: one byte per code unit, no UTF-8 on either side.
    {E, "base64", "Hello", "SGVsbG8="},
    {E, "base64", "\xC3\xA9", "6Q=="},  // é is the single byte 0xE9
    {E, "base64", "\xE2\x82\xAC", "Error encoding: The text contains characters outside the Latin-1 range (above U+00FF)"},
    {D, "base64", "SGVsbG8", "Hello"},
    {D, "base64", "SGVsbG8=", "Hello"},
    {D, "base64", " SG Vs\tbG8=\n", "Hello"},
    {D, "base64", "w6k=", "\xC3\x83\xC2\xA9"},  // the UTF-8 bytes of é come back as Ã and ©
    {D, "base64", "SGVsbG8==", "Error decoding: The text is not correctly encoded Base64"},
    {D, "base64", "A", "Error decoding: The text is not correctly encoded Base64"},
    {D, "base64", "AB=C", "Error decoding: The text is not correctly encoded Base64"},
    {D, "base64", "SGV*", "Error decoding: The text is not correctly encoded Base64"},
    {D, "base64", "QQ", "A"},
    {D, "base64", "QR==", "A"},  // leftover bits are discarded
    // base64url
    {E, "base64url", "Hello", "SGVsbG8"},
    {E, "base64url", "\xC3\xBF\xC3\xBF\xC3\xBE", "___-"},
    {D, "base64url", "___-", "\xC3\xBF\xC3\xBF\xC3\xBE"},
    {D, "base64url", "SGVsbG8", "Hello"},
    {D, "base64url", "A", "Error decoding: The text is not correctly encoded Base64"},
    {E, "base64url", "\xE2\x82\xAC", "Error encoding: The text contains characters outside the Latin-1 range (above U+00FF)"},
    // url
    {E, "url", "a b&c", "a%20b%26c"},
    {E, "url", "~!*'()-_.AZaz09/?#\xC3\xA9", "~!*'()-_.AZaz09%2F%3F%23%C3%A9"},
    {E, "url", "\xF0\x9F\x98\x80", "%F0%9F%98%80"},
    {E, "url", "a\xED\xA0\xBD", "Error encoding: The text contains a lone surrogate, which has no UTF-8 form"},
    {D, "url", "a+b", "a+b"},
    {D, "url", "%41%c3%A9x", "A\xC3\xA9x"},
    {D, "url", "%E0%A4%A", "Error decoding: URI malformed: a % escape is incomplete or does not form valid UTF-8"},
    {D, "url", "%", "Error decoding: URI malformed: a % escape is incomplete or does not form valid UTF-8"},
    {D, "url", "%C3%zz", "Error decoding: URI malformed: a % escape is incomplete or does not form valid UTF-8"},
    {D, "url", "%ED%A0%80", "Error decoding: URI malformed: a % escape is incomplete or does not form valid UTF-8"},
    {D, "url", "%FF", "Error decoding: URI malformed: a % escape is incomplete or does not form valid UTF-8"},
    // ascii, unicode, binary, hex: one item per UTF-16 code unit.
    {E, "ascii", "Hi", "72 105"},
    {E, "ascii", "\xF0\x9F\x98\x80", "55357 56832"},
    {E, "unicode", "Hi", "\\u0048\\u0069"},
    {E, "unicode", "\xF0\x9F\x98\x80", "\\ud83d\\ude00"},
    {E, "binary", "Hi", "01001000 01101001"},
    {E, "binary", "\xE2\x82\xAC", "10000010101100"},
    {E, "hex", "Hi", "48 69"},
    {E, "hex", "\n\xE2\x82\xAC", "0a 20ac"},
    {D, "ascii", "72 105", "Hi"},
    {D, "ascii", "72 105\n", "Hi\0"s},
    {D, "ascii", " 72", "\0H"s},
    {D, "ascii", "65.9 +66 -65471 65603 x 1e3", "AB" "\x41" "C\0\x01"s},
    {D, "ascii", "55357 56832", "\xF0\x9F\x98\x80"},
    {D, "ascii", "55357", "\xED\xA0\xBD"},  // a lone surrogate stays
    {D, "ascii", "99999999999999999999999 65537", "\0\x01"s},  // the double's value modulo 65536
    {D, "unicode", "\\u0048\\u0069", "Hi"},
    {D, "unicode", "\\uD83D\\uDE00 \\u12 \\u12g4 \\U0041", "\xF0\x9F\x98\x80 \\u12 \\u12g4 \\U0041"},
    {D, "binary", "01001000 01101001", "Hi"},
    {D, "binary", "1000001x 2", "A\0"s},
    {D, "hex", "48 69", "Hi"},
    {D, "hex", "0x41 0X7a -0x1 x 0x", "Az\xEF\xBF\xBF\0\0"s},
    // rot13
    {E, "rot13", "Hello, World! \xC3\xA9", "Uryyb, Jbeyq! \xC3\xA9"},
    {D, "rot13", "Uryyb", "Hello"},
    // morse
    {E, "morse", "SOS HELP", "... --- ... / .... . .-.. .--."},
    {E, "morse", "sos#", "... --- ... #"},
    {E, "morse", "Stra\xC3\x9F" "e", "... - .-. .- ... ... ."},  // ß upper-cases to SS
    {E, "morse", "\xC3\xA9", "\xC3\x89"},                          // no entry: upper-cased, unchanged
    {E, "morse", ".,?'!/()&:;=+-_\"$@", ".-.-.- --..-- ..--.. .----. -.-.-- -..-. -.--. -.--.- .-... ---... -.-.-. -...- .-.-. -....- ..--.- .-..-. ...-..- .--.-."},
    {E, "morse", "0123456789", "----- .---- ..--- ...-- ....- ..... -.... --... ---.. ----."},
    {D, "morse", "... --- ... / .... . .-.. .--.", "SOS HELP"},
    {D, "morse", "...  # ---", "S#O"},
    {D, "morse", " ... ", "S"},
    {D, "morse", "-.--.- .-..-. ...-..-", ")\"$"},
};

TEST(Codecs, EachSchemeBothWays) {
  for (const codec_case& c : kCases) {
    // EXPECT lets the remaining rows run after a mismatch, and the direction, scheme and input in
    // the message identify the row.
    EXPECT_EQ(run(c), c.expected) << (c.way == E ? "encode " : "decode ") << c.scheme << " of " << c.input;
  }
}

// Empty input is a case of its own for the number schemes: taken as one empty item it would decode
// to U+0000, as the leading space in " 72" does.
TEST(Codecs, EmptyTextGivesEmptyTextEverywhere) {
  for (const auto& info : codec_schemes()) {
    EXPECT_EQ(*encode_text(info.value, ""), "") << info.id;
    EXPECT_EQ(*decode_text(info.value, ""), "") << info.id;
  }
}

// Morse is left out because it upper-cases its input, so the original letters cannot come back.
// The other schemes are grouped by the texts they can carry, each group with a sample that fits
// it.
TEST(Codecs, RoundTripsWhereTheSchemeKeepsEveryUnit) {
  const std::string text = "Mixed \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 text\nwith\tlines";
  // These three take the whole sample, outer characters and line breaks included: url and unicode
  // escape what they need to as ASCII, and rot13 shifts a letter by 13 twice, which is a full turn
  // of 26.
  for (const char* id : {"url", "unicode", "rot13"}) {
    const auto scheme = *codec_scheme_from_id(id);
    EXPECT_EQ(*decode_text(scheme, *encode_text(scheme, text)), text) << id;
  }
  // Whitespace-separated schemes keep every unit while the text has no leading or trailing space.
  const std::string trimmed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 z";
  // An inner space survives because it is encoded as a number itself. In hex the sample becomes
  // "61 e9 20ac d83d de00 20 7a", and decoding joins the two surrogates into the emoji again.
  for (const char* id : {"ascii", "binary", "hex"}) {
    const auto scheme = *codec_scheme_from_id(id);
    EXPECT_EQ(*decode_text(scheme, *encode_text(scheme, trimmed)), trimmed) << id;
  }
  // Base64 stores one byte per code unit, so this sample stays at or below U+00FF: ÿ is the
  // highest unit allowed, and the euro sign of the other samples would be refused.
  const std::string latin1 = "caf\xC3\xA9 \x01\x7F\xC3\xBF";
  for (const char* id : {"base64", "base64url"}) {
    const auto scheme = *codec_scheme_from_id(id);
    EXPECT_EQ(*decode_text(scheme, *encode_text(scheme, latin1)), latin1) << id;
  }
}

// Joining the entries into one string makes a single comparison catch a missing, added or moved
// scheme. Each entry appends its separator, so the expected texts end with one too.
TEST(Codecs, SchemesInMenuOrder) {
  std::string ids;
  std::string labels;
  for (const auto& info : codec_schemes()) {
    ids += std::string(info.id) + " ";
    labels += std::string(info.label) + "|";
  }
  EXPECT_EQ(ids, "base64 url ascii unicode binary hex base64url rot13 morse ");
  EXPECT_EQ(labels, "Base64|URL|ASCII|Unicode|Binary|Hexadecimal|Base64 URL Safe|ROT13|Morse Code|");
}

}  // namespace
}  // namespace vellumtide::tools
