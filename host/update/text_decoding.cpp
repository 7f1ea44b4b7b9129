/*
 * Picks an encoding for a response body and converts the bytes to UTF-8. charset_of extracts the
 * declared label, which decode_body takes as its fallback when no byte-order mark is found. UTF-8
 * input goes through the repairing copy in decode_utf8, and other encodings go through iconv. An
 * encoding iconv does not know ends up in decode_utf8 as well.
 */
#include "host/update/text_decoding.h"

#include <iconv.h>

#include <cerrno>

#include "engine/text/utf.h"

namespace vellumtide::host::update {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

void append_replacement(std::string& out) { text::append_wtf8(out, text::kReplacementCharacter); }

std::string decode_utf8(std::string_view bytes) {
  if (text::is_valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t length = text::utf8_sequence_length(bytes, pos);
    // Length 0 marks a byte that starts no valid sequence. Stepping one byte resumes at the next
    // possible start: 41 FF 42 becomes A, U+FFFD, B.
    if (length == 0) {
      append_replacement(out);
      ++pos;
    } else {
      out.append(bytes.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

// Labels as browsers read them: the Latin-1 names mean windows-1252, and UTF-16 without a
// byte-order mark is little-endian.
std::string encoding_name(std::string_view label) {
  std::string name = lower(trim(label));
  if (name == "utf8" || name == "unicode-1-1-utf-8") return "utf-8";
  if (name == "iso-8859-1" || name == "latin1" || name == "iso8859-1" || name == "us-ascii" || name == "ascii") {
    return "windows-1252";
  }
  if (name == "utf-16" || name == "unicode") return "utf-16le";
  return name;
}

// Through iconv; each unit it cannot read becomes U+FFFD. False when iconv does not know
// the encoding.
bool decode_with_iconv(std::string_view bytes, const std::string& encoding, std::string& out) {
  iconv_t converter = ::iconv_open("UTF-8", encoding.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  // Bytes to skip after an unreadable unit. Skipping a single byte in UTF-16 would misalign
  // everything after it.
  const std::size_t unit = encoding.starts_with("utf-16") ? 2 : encoding.starts_with("utf-32") ? 4 : 1;
  char buffer[4096];
  auto* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* at = buffer;
    std::size_t room = sizeof buffer;
    std::size_t done = ::iconv(converter, &in, &in_left, &at, &room);
    out.append(buffer, static_cast<std::size_t>(at - buffer));
    // A full buffer is no error: iconv has advanced `in` and `in_left`, so the next round goes on
    // from there with the buffer empty again.
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    append_replacement(out);
    // EINVAL means the input ends inside a character, so the whole tail becomes one replacement.
    // UTF-16LE bytes 41 00 42 give A, then U+FFFD for the lone 42. The minimum keeps `in_left`
    // from wrapping below zero.
    std::size_t skip = errno == EINVAL ? in_left : std::min(unit, in_left);
    in += skip;
    in_left -= skip;
  }
  ::iconv_close(converter);
  return true;
}

}  // namespace

std::string charset_of(std::string_view content_type) {
  for (auto semicolon = content_type.find(';'); semicolon != std::string_view::npos;
       semicolon = content_type.find(';')) {
    // Drops everything up to the semicolon, so each round, including after `continue`, searches
    // only the rest. For `text/plain; a=b; charset="utf-8"` the second round returns utf-8 without
    // quotes.
    content_type.remove_prefix(semicolon + 1);
    std::string_view parameter = trim(content_type.substr(0, content_type.find(';')));
    auto equals = parameter.find('=');
    if (equals == std::string_view::npos || lower(trim(parameter.substr(0, equals))) != "charset") continue;
    std::string_view value = trim(parameter.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return {};
}

std::string decode_body(std::string_view body, std::string_view charset) {
  std::string encoding = encoding_name(charset);
  // A mark overrides the declared charset: FE FF under a `utf-16` label selects big-endian,
  // although the label alone would mean little-endian.
  if (body.starts_with("\xEF\xBB\xBF")) {
    body.remove_prefix(3);
    encoding = "utf-8";
  } else if (body.starts_with("\xFE\xFF")) {
    body.remove_prefix(2);
    encoding = "utf-16be";
  } else if (body.starts_with("\xFF\xFE")) {
    body.remove_prefix(2);
    encoding = "utf-16le";
  }
  std::string out;
  // iconv runs only if the first two tests fail. When it reports an unknown encoding, `body` is
  // still whole apart from any mark already removed.
  if (encoding.empty() || encoding == "utf-8" || !decode_with_iconv(body, encoding, out)) return decode_utf8(body);
  return out;
}

}  // namespace vellumtide::host::update
