#pragma once
// The character classes of the forgiving reader. The reader walks UTF-8 bytes; the classes
// that hold characters beyond ASCII (special spaces, curly quotes, the acute accent) are
// recognised by their byte sequences, so plain ASCII text never needs decoding.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellumtide::workspace::repair_chars {

inline bool is_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
inline bool is_word_char(char c) { return is_ascii_letter(c) || is_digit(c) || c == '_'; }
inline bool is_name_start(char c) { return is_ascii_letter(c) || c == '_' || c == '$'; }
inline bool is_name_char(char c) { return is_name_start(c) || is_digit(c); }

inline bool is_delimiter(char c) {
  switch (c) {
    case ',': case ':': case '[': case ']': case '/': case '{': case '}': case '(': case ')': case '+': case '\n':
      return true;
    default:
      return false;
  }
}

// The delimiters less ':', '(' and ')', which unquoted text may hold.
inline bool is_unquoted_delimiter(char c) { return c != ':' && c != '(' && c != ')' && is_delimiter(c); }

inline bool is_url_char(char c) {
  if (is_ascii_letter(c) || is_digit(c)) return true;
  return std::string_view("-._~:/?#@!$&'()*+;=").find(c) != std::string_view::npos;
}

// True when `text` is exactly a scheme the reader knows followed by "://".
inline bool is_url_start(std::string_view text) {
  for (const std::string_view scheme : {"http", "https", "ftp", "mailto", "file", "data", "irc"}) {
    if (text.size() == scheme.size() + 3 && text.starts_with(scheme) && text.substr(scheme.size()) == "://") return true;
  }
  return false;
}

inline unsigned char byte_at(std::string_view text, std::size_t pos) {
  return pos < text.size() ? static_cast<unsigned char>(text[pos]) : 0;
}

// Length of the special space (U+00A0, U+180E, U+2000..U+200B, U+202F, U+205F, U+3000,
// U+FEFF) at `pos`, or 0.
inline std::size_t special_space_length(std::string_view text, std::size_t pos) {
  const unsigned char b0 = byte_at(text, pos), b1 = byte_at(text, pos + 1), b2 = byte_at(text, pos + 2);
  if (b0 == 0xC2 && b1 == 0xA0) return 2;
  if (b0 == 0xE1 && b1 == 0xA0 && b2 == 0x8E) return 3;
  if (b0 == 0xE2 && b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8B) || b2 == 0xAF)) return 3;
  if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;
  if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;
  if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) return 3;
  return 0;
}

// Which quotes a string's opening quote is closed by.
enum class quote_family : std::uint8_t {
  none,
  double_quote,  // '"' opens; only '"' closes
  apostrophe,    // '\'' opens; only '\'' closes
  double_like,   // U+201C, U+201D open; any of the double family closes
  single_like,   // U+2018, U+2019, '`', U+00B4 open; any of the single family closes
};

struct quote_mark {
  quote_family family = quote_family::none;
  std::uint8_t length = 0;
};

inline quote_mark quote_at(std::string_view text, std::size_t pos) {
  const unsigned char b0 = byte_at(text, pos);
  if (b0 == '"') return {quote_family::double_quote, 1};
  if (b0 == '\'') return {quote_family::apostrophe, 1};
  if (b0 == '`') return {quote_family::single_like, 1};
  if (b0 == 0xC2 && byte_at(text, pos + 1) == 0xB4) return {quote_family::single_like, 2};
  if (b0 == 0xE2 && byte_at(text, pos + 1) == 0x80) {
    const unsigned char b2 = byte_at(text, pos + 2);
    if (b2 == 0x98 || b2 == 0x99) return {quote_family::single_like, 3};
    if (b2 == 0x9C || b2 == 0x9D) return {quote_family::double_like, 3};
  }
  return {};
}

inline bool is_quote(std::string_view text, std::size_t pos) { return quote_at(text, pos).family != quote_family::none; }

// Whether a quote of family `found` closes a string opened by a quote of family `opener`.
inline bool closes(quote_family opener, quote_family found) {
  switch (opener) {
    case quote_family::double_quote: return found == quote_family::double_quote;
    case quote_family::apostrophe: return found == quote_family::apostrophe;
    case quote_family::double_like: return found == quote_family::double_quote || found == quote_family::double_like;
    case quote_family::single_like: return found == quote_family::apostrophe || found == quote_family::single_like;
    case quote_family::none: return false;
  }
  return false;
}

// An HTML entity: the code point it stands for and its length in bytes.
struct entity {
  char32_t code_point = 0;
  std::size_t length = 0;
};

// Only entities whose ';' lies within the 12 characters starting at '&' count.
inline constexpr std::size_t kEntityWindow = 12;

inline entity entity_at(std::string_view text, std::size_t pos) {
  if (byte_at(text, pos) != '&') return {};
  const std::string_view window = text.substr(pos, kEntityWindow);
  const std::size_t semicolon = window.find(';');
  if (semicolon == std::string_view::npos) return {};
  const std::string_view body = window.substr(1, semicolon - 1);
  const std::size_t length = semicolon + 1;
  if (body == "quot") return {U'"', length};
  if (body == "amp") return {U'&', length};
  if (body == "lt") return {U'<', length};
  if (body == "gt") return {U'>', length};
  if (body == "apos") return {U'\'', length};
  if (body.size() < 2 || body[0] != '#') return {};
  const bool hex = body[1] == 'x';
  const std::string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty()) return {};
  char32_t value = 0;
  for (const char c : digits) {
    if (hex ? !is_hex_digit(c) : !is_digit(c)) return {};
    const char32_t d = is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * (hex ? 16 : 10) + d;
    if (value > 0x10FFFF) return {};
  }
  return {value, length};
}

}  // namespace vellumtide::workspace::repair_chars
