#include "engine/json/parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/json/builder.h"
#include "engine/text/position.h"
#include "engine/text/utf.h"

namespace vellumtide::json {
namespace {

bool is_json_whitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// True when none of the eight bytes needs a closer look inside a string: no quote, no
// backslash, no control character, nothing outside ASCII.
bool plain_string_bytes(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t highs = 0x8080808080808080ULL;
  const auto has_zero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
  const std::uint64_t quote = has_zero(w ^ (ones * '"'));
  const std::uint64_t backslash = has_zero(w ^ (ones * '\\'));
  const std::uint64_t control = (w - ones * 0x20) & ~w & highs;
  return ((quote | backslash | control | w) & highs) == 0;
}

class parser {
 public:
  parser(std::string_view text, parse_watch* watch, std::shared_ptr<const void> owner)
      : text_(text), p_(text.data()), end_(text.data() + text.size()), watch_(watch), next_report_(watch ? p_ : end_),
        strings_in_text_(owner != nullptr) {
    if (owner) builder_.keep_text(std::move(owner));
  }

  result<document> run();

 private:
  struct failure {};  // unwinds to run(); never leaves this file

  [[noreturn]] void fail(const char* at, std::string what, error_kind kind = error_kind::syntax);
  [[noreturn]] void unexpected(const char* at);

  void skip_whitespace() {
    while (p_ < end_ && is_json_whitespace(*p_)) ++p_;
  }
  // Scans a string literal whose opening quote is at p_; returns its raw body and whether
  // it holds escapes, leaving p_ after the closing quote.
  std::string_view scan_string(bool& has_escape);
  // Decodes the escapes of a raw body into `out`, which has room for raw.size() bytes.
  std::size_t decode_escapes(std::string_view raw, char* out);
  value read_string();
  std::string_view read_name();
  value read_number();
  value read_literal();
  void open(bool is_object);
  // Checked once per value: a pointer compare unless a watch's next step is reached.
  void report() {
    if (p_ < next_report_ || !watch_) return;
    watch_->parsed.store(static_cast<std::size_t>(p_ - text_.data()), std::memory_order_relaxed);
    if (watch_->cancel.load(std::memory_order_relaxed)) {
      error_ = {error_kind::cancelled, std::string(kParseCancelledMessage), std::nullopt};
      throw failure{};
    }
    next_report_ = p_ + std::min<std::size_t>(kParseWatchStep, static_cast<std::size_t>(end_ - p_));
  }

  std::string_view text_;
  const char* p_;
  const char* end_;
  parse_watch* watch_;
  const char* next_report_;
  bool strings_in_text_;
  document_builder builder_;
  std::string name_buffer_;
  error error_;
};

void parser::fail(const char* at, std::string what, error_kind kind) {
  const auto offset = static_cast<std::size_t>(at - text_.data());
  const text_position where = text::position_of(text_, offset);
  error_.kind = kind;
  error_.message = std::move(what) + " at line " + std::to_string(where.line) + " column " +
                   std::to_string(where.column);
  error_.position = where;
  throw failure{};
}

void parser::unexpected(const char* at) {
  if (at >= end_) fail(at, "Unexpected end of JSON input");
  if (at == text_.data() && text_.starts_with("\xEF\xBB\xBF")) fail(at, "Unexpected byte order mark");
  const auto c = static_cast<unsigned char>(*at);
  if (c < 0x20 || c == 0x7F) {
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", c);
    fail(at, std::string("Unexpected control character ") + code);
  }
  if (c >= 0x80) {
    const std::size_t n = text::utf8_sequence_length(text_, static_cast<std::size_t>(at - text_.data()));
    if (n == 0) fail(at, "Invalid UTF-8");
    fail(at, "Unexpected character '" + std::string(at, n) + "'");
  }
  fail(at, std::string("Unexpected token '") + static_cast<char>(c) + "'");
}

std::string_view parser::scan_string(bool& has_escape) {
  const char* start = ++p_;
  has_escape = false;
  for (;;) {
    while (end_ - p_ >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p_, 8);
      if (!plain_string_bytes(w)) break;
      p_ += 8;
    }
    if (p_ >= end_) fail(start - 1, "Unterminated string");
    const auto c = static_cast<unsigned char>(*p_);
    if (c == '"') break;
    if (c == '\\') {
      has_escape = true;
      p_ += 2;  // the escape's first character; decode_escapes checks it
      continue;
    }
    if (c < 0x20) fail(p_, "Bad control character in string literal");
    if (c >= 0x80) {
      const std::size_t n = text::utf8_sequence_length(text_, static_cast<std::size_t>(p_ - text_.data()));
      if (n == 0) fail(p_, "Invalid UTF-8 in string");
      p_ += n;
      continue;
    }
    ++p_;
  }
  const std::string_view raw(start, static_cast<std::size_t>(p_ - start));
  ++p_;
  return raw;
}

std::size_t parser::decode_escapes(std::string_view raw, char* out) {
  char* o = out;
  const char* s = raw.data();
  const char* e = raw.data() + raw.size();
  const auto read_hex4 = [&](const char* at) -> int {
    if (e - at < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = hex_value(at[i]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    return v;
  };
  while (s < e) {
    const char* next_escape = static_cast<const char*>(std::memchr(s, '\\', static_cast<std::size_t>(e - s)));
    const char* stop = next_escape ? next_escape : e;
    std::memcpy(o, s, static_cast<std::size_t>(stop - s));
    o += stop - s;
    s = stop;
    if (!next_escape) break;
    const char kind = s + 1 < e ? s[1] : '\0';
    switch (kind) {
      case '"': *o++ = '"'; s += 2; continue;
      case '\\': *o++ = '\\'; s += 2; continue;
      case '/': *o++ = '/'; s += 2; continue;
      case 'b': *o++ = '\b'; s += 2; continue;
      case 'f': *o++ = '\f'; s += 2; continue;
      case 'n': *o++ = '\n'; s += 2; continue;
      case 'r': *o++ = '\r'; s += 2; continue;
      case 't': *o++ = '\t'; s += 2; continue;
      case 'u': break;
      default: fail(s, "Bad escaped character in string literal");
    }
    int unit = read_hex4(s + 2);
    if (unit < 0) fail(s, "Bad Unicode escape in string literal");
    s += 6;
    char32_t code_point = static_cast<char32_t>(unit);
    if (unit >= 0xD800 && unit <= 0xDBFF && e - s >= 6 && s[0] == '\\' && s[1] == 'u') {
      const int low = read_hex4(s + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code_point = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
        s += 6;
      }
    }
    std::string encoded;
    text::append_wtf8(encoded, code_point);
    std::memcpy(o, encoded.data(), encoded.size());
    o += encoded.size();
  }
  return static_cast<std::size_t>(o - out);
}

value parser::read_string() {
  bool has_escape;
  const std::string_view raw = scan_string(has_escape);
  if (!has_escape) return strings_in_text_ ? builder_.text_string(raw) : builder_.string(raw);
  char* room = builder_.reserve_string(raw.size());
  const std::size_t used = decode_escapes(raw, room);
  return builder_.seal_string(room, raw.size(), used);
}

std::string_view parser::read_name() {
  bool has_escape;
  const std::string_view raw = scan_string(has_escape);
  if (!has_escape) return raw;
  name_buffer_.resize(raw.size());
  name_buffer_.resize(decode_escapes(raw, name_buffer_.data()));
  return name_buffer_;
}

value parser::read_number() {
  const char* start = p_;
  const char* q = p_;
  if (*q == '-') ++q;
  if (q >= end_ || !is_digit(*q)) fail(q, "No number after minus sign");
  const char* digits = q;
  if (*q == '0') {
    ++q;
  } else {
    while (q < end_ && is_digit(*q)) ++q;
  }
  const char* integer_end = q;
  bool plain_integer = true;
  if (q < end_ && *q == '.') {
    plain_integer = false;
    ++q;
    if (q >= end_ || !is_digit(*q)) fail(q, "Unterminated fractional number");
    while (q < end_ && is_digit(*q)) ++q;
  }
  if (q < end_ && (*q == 'e' || *q == 'E')) {
    plain_integer = false;
    ++q;
    if (q < end_ && (*q == '+' || *q == '-')) ++q;
    if (q >= end_ || !is_digit(*q)) fail(q, "Exponent part is missing a number");
    while (q < end_ && is_digit(*q)) ++q;
  }
  p_ = q;
  // Up to 15 digits are exact in a double, so the common case needs no general conversion.
  if (plain_integer && integer_end - digits <= 15) {
    std::int64_t n = 0;
    for (const char* d = digits; d < integer_end; ++d) n = n * 10 + (*d - '0');
    const double magnitude = static_cast<double>(n);
    return value::number(*start == '-' ? -magnitude : magnitude);
  }
  double d = 0;
  const auto [ptr, ec] = std::from_chars(start, q, d);
  if (ec == std::errc::result_out_of_range) {
    // Too large becomes an infinity, too small a zero, each keeping its sign.
    long exponent = 0;
    const char* e = integer_end;
    while (e < q && *e != 'e' && *e != 'E') ++e;
    if (e < q) {
      const char* digit = e + 1;
      const bool negative = *digit == '-';
      if (*digit == '+' || *digit == '-') ++digit;
      // Saturates: only the sign of the final decimal exponent matters here.
      for (; digit < q && exponent < 1'000'000'000; ++digit) exponent = exponent * 10 + (*digit - '0');
      if (negative) exponent = -exponent;
    }
    const char* first_nonzero = digits;
    while (first_nonzero < q && (*first_nonzero == '0' || *first_nonzero == '.')) ++first_nonzero;
    const long integer_digits = first_nonzero < integer_end ? static_cast<long>(integer_end - first_nonzero) : 0;
    const bool huge = integer_digits > 0 ? exponent + integer_digits > 0 : exponent > 0;
    d = huge ? HUGE_VAL : 0.0;
    if (*start == '-') d = -d;
  } else if (ec != std::errc() || ptr != q) {
    fail(start, "Invalid number");
  }
  return value::number(d);
}

value parser::read_literal() {
  const auto matches = [&](std::string_view word) {
    return static_cast<std::size_t>(end_ - p_) >= word.size() && std::memcmp(p_, word.data(), word.size()) == 0;
  };
  if (matches("true")) {
    p_ += 4;
    return value::boolean(true);
  }
  if (matches("false")) {
    p_ += 5;
    return value::boolean(false);
  }
  if (matches("null")) {
    p_ += 4;
    return value{};
  }
  unexpected(p_);
}

void parser::open(bool is_object) {
  if (builder_.depth() >= kMaxDepth) {
    fail(p_, "JSON nesting exceeds the maximum depth of " + std::to_string(kMaxDepth) + " levels", error_kind::limit);
  }
  is_object ? builder_.begin_object() : builder_.begin_array();
  ++p_;
}

result<document> parser::run() {
  try {
    value root;
    for (;;) {
      // A value starts here.
      report();
      skip_whitespace();
      if (p_ >= end_) unexpected(p_);
      value v;
      bool complete = true;
      switch (*p_) {
        case '{':
          open(true);
          skip_whitespace();
          if (p_ < end_ && *p_ == '}') {
            ++p_;
            v = builder_.end();
            break;
          }
          if (p_ >= end_ || *p_ != '"') fail(p_, "Expected property name or '}'");
          builder_.add_name(read_name());
          skip_whitespace();
          if (p_ >= end_ || *p_ != ':') fail(p_, "Expected ':' after property name");
          ++p_;
          complete = false;
          break;
        case '[':
          open(false);
          skip_whitespace();
          if (p_ < end_ && *p_ == ']') {
            ++p_;
            v = builder_.end();
            break;
          }
          complete = false;
          break;
        case '"': v = read_string(); if (builder_.depth()) builder_.add(v); break;
        case '-': case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
          v = read_number();
          if (builder_.depth()) builder_.add(v);
          break;
        default:
          v = read_literal();
          if (builder_.depth()) builder_.add(v);
          break;
      }
      if (!complete) continue;

      // After a value: close containers or move to the next element or member.
      for (;;) {
        if (builder_.depth() == 0) {
          root = v;
          skip_whitespace();
          if (p_ < end_) fail(p_, "Unexpected non-whitespace character after JSON");
          if (watch_) watch_->parsed.store(text_.size(), std::memory_order_relaxed);
          return std::move(builder_).finish(root);
        }
        skip_whitespace();
        if (p_ >= end_) unexpected(p_);
        const char c = *p_;
        if (builder_.in_object()) {
          if (c == '}') {
            ++p_;
            v = builder_.end();
            continue;
          }
          if (c != ',') fail(p_, "Expected ',' or '}' after property value");
          ++p_;
          skip_whitespace();
          if (p_ >= end_ || *p_ != '"') fail(p_, "Expected double-quoted property name");
          builder_.add_name(read_name());
          skip_whitespace();
          if (p_ >= end_ || *p_ != ':') fail(p_, "Expected ':' after property name");
          ++p_;
          break;
        }
        if (c == ']') {
          ++p_;
          v = builder_.end();
          continue;
        }
        if (c != ',') fail(p_, "Expected ',' or ']' after array element");
        ++p_;
        break;
      }
    }
  } catch (const failure&) {
    return error_;
  }
}

}  // namespace

result<document> parse(std::string_view text) { return parser(text, nullptr, nullptr).run(); }

result<document> parse(std::string_view text, parse_watch& watch, std::shared_ptr<const void> owner) {
  return parser(text, &watch, std::move(owner)).run();
}

}  // namespace vellumtide::json
