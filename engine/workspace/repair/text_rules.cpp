#include "engine/workspace/repair/text_rules.h"

#include <array>

#include "engine/text/utf.h"
#include "engine/workspace/repair/char_classes.h"

namespace vellumtide::workspace {
namespace {

using repair_chars::is_digit;
using repair_chars::is_name_char;
using repair_chars::is_name_start;
using repair_chars::is_word_char;

constexpr std::size_t kNoMatch = std::string_view::npos;

// End of the double-quoted literal opening at `at` (backslash escapes allowed): just past
// its closing quote, or kNoMatch when it is never closed.
std::size_t closed_literal_end(std::string_view t, std::size_t at) {
  for (std::size_t i = at + 1; i < t.size(); ++i) {
    if (t[i] == '\\') {
      ++i;
    } else if (t[i] == '"') {
      return i + 1;
    }
  }
  return kNoMatch;
}

// An unclosed literal runs to the end of the text.
std::size_t literal_end(std::string_view t, std::size_t at) {
  const std::size_t end = closed_literal_end(t, at);
  return end == kNoMatch ? t.size() : end;
}

// ECMAScript whitespace, as \s matches it.
std::size_t skip_space(std::string_view t, std::size_t i) {
  while (i < t.size()) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) {
      if (b != ' ' && (b < 0x09 || b > 0x0D)) break;
      ++i;
    } else {
      std::size_t next = i;
      if (!text::is_js_whitespace(text::decode_wtf8(t, next))) break;
      i = next;
    }
  }
  return i;
}

std::size_t skip_name(std::string_view t, std::size_t i) {
  if (i >= t.size() || !is_name_start(t[i])) return i;
  while (i < t.size() && is_name_char(t[i])) ++i;
  return i;
}

bool word_char_at(std::string_view t, std::size_t i) { return i < t.size() && is_word_char(t[i]); }

// Copies the text, offering every position outside double-quoted literals to `match`,
// which appends its replacement and returns where the match ended, or declines with
// kNoMatch. Literals are offered too, at their opening quote, for rules that start with one.
template <class Match>
bool rewrite(std::string& text, Match match) {
  const std::string_view t = text;
  std::string out;
  out.reserve(t.size() + t.size() / 16 + 8);
  std::size_t i = 0;
  while (i < t.size()) {
    if (const std::size_t end = match(t, i, out); end != kNoMatch) {
      i = end;
    } else if (t[i] == '"') {
      const std::size_t end_of_literal = literal_end(t, i);
      out.append(t.substr(i, end_of_literal - i));
      i = end_of_literal;
    } else {
      out += t[i++];
    }
  }
  if (out == text) return false;
  text = std::move(out);
  return true;
}

bool remove_control_characters(std::string& text) {
  std::string out;
  out.reserve(text.size());
  const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const bool invalid = b <= 0x08 || b == 0x0B || b == 0x0C || (b >= 0x0E && b <= 0x1F) || b == 0x7F;
    if (!invalid) out += text[i];
  }
  if (out.size() == text.size()) return false;
  text = std::move(out);
  return true;
}

// Whether the "//" at `at` follows a URL scheme, as in http://, rather than opening a comment.
bool follows_url_scheme(std::string_view t, std::size_t at) {
  if (at == 0 || t[at - 1] != ':') return false;
  std::size_t begin = at - 1;
  while (begin > 0 && repair_chars::is_ascii_letter(t[begin - 1])) --begin;
  if (begin > 0 && is_word_char(t[begin - 1])) return false;
  return repair_chars::is_url_start(t.substr(begin, at + 2 - begin));
}

// Line comments first, then block comments, as two passes. A web address outside a
// double-quoted string (unquoted, or in single quotes that a later rule converts) is no
// comment: cutting it would lose data and still parse.
bool remove_comments(std::string& text) {
  const bool lines = rewrite(text, [](std::string_view t, std::size_t i, std::string&) {
    if (t.substr(i, 2) != "//" || follows_url_scheme(t, i)) return kNoMatch;
    std::size_t end = i + 2;
    // Up to a line terminator: line feed, carriage return, U+2028 or U+2029.
    while (end < t.size() && t[end] != '\n' && t[end] != '\r' &&
           !(t.substr(end, 3) == "\xE2\x80\xA8" || t.substr(end, 3) == "\xE2\x80\xA9")) {
      ++end;
    }
    return end;
  });
  const std::size_t last_closer = text.rfind("*/");
  const bool blocks = rewrite(text, [last_closer](std::string_view t, std::size_t i, std::string&) {
    if (t.substr(i, 2) != "/*" || last_closer == std::string::npos || last_closer < i + 2) return kNoMatch;
    return t.find("*/", i + 2) + 2;
  });
  return lines || blocks;
}

// Replaces the three-byte characters E2 80 xx whose last byte is in `thirds` by `plain`.
template <std::size_t N>
bool replace_smart_quotes(std::string& text, const std::array<unsigned char, N>& thirds, char plain) {
  return rewrite(text, [&](std::string_view t, std::size_t i, std::string& out) {
    if (t.substr(i, 2) != "\xE2\x80" || i + 2 >= t.size()) return kNoMatch;
    for (const unsigned char third : thirds) {
      if (static_cast<unsigned char>(t[i + 2]) == third) {
        out += plain;
        return i + 3;
      }
    }
    return kNoMatch;
  });
}

bool normalize_double_quotes(std::string& text) {
  // U+201C..U+201F, U+2033, U+2036
  return replace_smart_quotes(text, std::array<unsigned char, 6>{0x9C, 0x9D, 0x9E, 0x9F, 0xB3, 0xB6}, '"');
}

bool normalize_single_quotes(std::string& text) {
  // U+2018..U+201B, U+2032, U+2035
  return replace_smart_quotes(text, std::array<unsigned char, 6>{0x98, 0x99, 0x9A, 0x9B, 0xB2, 0xB5}, '\'');
}

bool is_line_terminator_at(std::string_view t, std::size_t i) {
  return t[i] == '\n' || t[i] == '\r' || t.substr(i, 3) == "\xE2\x80\xA8" || t.substr(i, 3) == "\xE2\x80\xA9";
}

// 'text' becomes "text" when the apostrophes stand apart from words and double quotes.
bool single_to_double_quotes(std::string& text) {
  // Apostrophes inside a run that was scanned without a match are all escaped ones, and a
  // run starting after any of them ends where that scan ended; so they are declined at once.
  std::size_t scanned_until = 0;
  return rewrite(text, [&scanned_until](std::string_view t, std::size_t i, std::string& out) {
    if (t[i] != '\'' || i < scanned_until || (i > 0 && (t[i - 1] == '"' || is_word_char(t[i - 1])))) return kNoMatch;
    std::size_t j = i + 1;
    while (j < t.size() && t[j] != '\'') {
      if (t[j] == '\\') {
        if (j + 1 >= t.size() || is_line_terminator_at(t, j + 1)) break;
        ++j;
      }
      ++j;
    }
    scanned_until = j;
    if (j >= t.size() || t[j] != '\'') return kNoMatch;
    if (j + 1 < t.size() && (t[j + 1] == '"' || is_word_char(t[j + 1]))) return kNoMatch;
    out += '"';
    out.append(t.substr(i + 1, j - i - 1));
    out += '"';
    return j + 1;
  });
}

// `{` or `,`, a name, and `sign` after it: what the rule matched, or nothing.
struct name_match {
  std::size_t name_begin = 0, name_end = 0, sign = kNoMatch;
};
name_match match_name_before(std::string_view t, std::size_t i, char sign) {
  if (t[i] != '{' && t[i] != ',') return {};
  const std::size_t begin = skip_space(t, i + 1);
  const std::size_t end = skip_name(t, begin);
  if (end == begin) return {};
  const std::size_t at = skip_space(t, end);
  if (at >= t.size() || t[at] != sign) return {};
  return {begin, end, at};
}

bool equals_after_unquoted_keys(std::string& text) {
  return rewrite(text, [](std::string_view t, std::size_t i, std::string& out) {
    const name_match m = match_name_before(t, i, '=');
    if (m.sign == kNoMatch) return kNoMatch;
    out.append(t.substr(i, m.sign - i));
    out += ':';
    return m.sign + 1;
  });
}

bool equals_after_quoted_keys(std::string& text) {
  return rewrite(text, [](std::string_view t, std::size_t i, std::string& out) {
    if (t[i] != '"') return kNoMatch;
    const std::size_t end = closed_literal_end(t, i);
    if (end == kNoMatch) return kNoMatch;
    const std::size_t sign = skip_space(t, end);
    if (sign >= t.size() || t[sign] != '=') return kNoMatch;
    out.append(t.substr(i, sign - i));
    out += ':';
    return sign + 1;
  });
}

bool quote_unquoted_keys(std::string& text) {
  return rewrite(text, [](std::string_view t, std::size_t i, std::string& out) {
    const name_match m = match_name_before(t, i, ':');
    if (m.sign == kNoMatch) return kNoMatch;
    out.append(t.substr(i, m.name_begin - i));
    out += '"';
    out.append(t.substr(m.name_begin, m.name_end - m.name_begin));
    out += '"';
    out.append(t.substr(m.name_end, m.sign + 1 - m.name_end));
    return m.sign + 1;
  });
}

bool remove_trailing_commas(std::string& text) {
  return rewrite(text, [](std::string_view t, std::size_t i, std::string&) {
    if (t[i] != ',') return kNoMatch;
    const std::size_t next = skip_space(t, i + 1);
    return next < t.size() && (t[next] == '}' || t[next] == ']') ? i + 1 : kNoMatch;
  });
}

bool remove_duplicate_commas(std::string& text) {
  return rewrite(text, [](std::string_view t, std::size_t i, std::string& out) {
    std::size_t end = i;
    while (end < t.size() && t[end] == ',') ++end;
    if (end - i < 2) return kNoMatch;
    out += ',';
    return end;
  });
}

bool semicolons_to_commas(std::string& text) {
  return rewrite(text, [](std::string_view t, std::size_t i, std::string& out) {
    if (t[i] != ';') return kNoMatch;
    const std::size_t next = skip_space(t, i + 1);
    if (next >= t.size()) return kNoMatch;
    const char c = t[next];
    if (c != '}' && c != ']' && c != '"' && c != '\'' && !is_word_char(c)) return kNoMatch;
    out += ',';
    return i + 1;
  });
}

// The whole word `word` (with a '-' directly before it when `with_minus`) becomes `by`.
template <const std::string_view& word, const std::string_view& by, bool with_minus = false>
bool replace_word(std::string& text) {
  return rewrite(text, [](std::string_view t, std::size_t i, std::string& out) {
    std::size_t at = i;
    if (with_minus && t[i] == '-') {
      at = i + 1;
    } else if (i > 0 && is_word_char(t[i - 1])) {
      return kNoMatch;
    }
    if (t.substr(at, word.size()) != word || word_char_at(t, at + word.size())) return kNoMatch;
    out += by;
    return at + word.size();
  });
}

constexpr std::string_view kUndefined = "undefined", kNaN = "NaN", kInfinity = "Infinity", kTrueWord = "True",
                           kFalseWord = "False", kNone = "None", kNull = "null", kTrue = "true", kFalse = "false";

// `close`, optional whitespace, `open`: a comma goes after `close`.
template <char close, char open>
bool comma_between(std::string& text) {
  return rewrite(text, [](std::string_view t, std::size_t i, std::string& out) {
    if (t[i] != close) return kNoMatch;
    const std::size_t next = skip_space(t, i + 1);
    if (next >= t.size() || t[next] != open) return kNoMatch;
    out += close;
    out += ',';
    out.append(t.substr(i + 1, next + 1 - (i + 1)));
    return next + 1;
  });
}

// End of a value that may lack its comma: a keyword, a closed literal, a number, `}` or `]`.
std::size_t value_end_at(std::string_view t, std::size_t i) {
  for (const std::string_view keyword : {"true", "false", "null"}) {
    if (t.substr(i, keyword.size()) == keyword) return i + keyword.size();
  }
  const char c = t[i];
  if (c == '"') return closed_literal_end(t, i);
  if (c == '}' || c == ']') return i + 1;
  std::size_t j = i + (c == '-' ? 1 : 0);
  const std::size_t digits = j;
  while (j < t.size() && is_digit(t[j])) ++j;
  if (j == digits) return kNoMatch;
  if (j + 1 < t.size() && t[j] == '.' && is_digit(t[j + 1])) {
    j += 2;
    while (j < t.size() && is_digit(t[j])) ++j;
  }
  if (j < t.size() && (t[j] == 'e' || t[j] == 'E')) {
    std::size_t k = j + 1;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    if (k < t.size() && is_digit(t[k])) {
      while (k < t.size() && is_digit(t[k])) ++k;
      j = k;
    }
  }
  return j;
}

// A value, whitespace holding a line feed, then a quoted name and ':': a comma goes after the value.
bool commas_between_properties(std::string& text) {
  return rewrite(text, [](std::string_view t, std::size_t i, std::string& out) {
    const std::size_t value_end = value_end_at(t, i);
    if (value_end == kNoMatch) return kNoMatch;
    const auto decline = [&] {
      // A match starting later inside the same number would end where this one did and fail
      // the same way, so the whole number is passed over at once.
      if (t[i] != '-' && !is_digit(t[i])) return kNoMatch;
      out.append(t.substr(i, value_end - i));
      return value_end;
    };
    const std::size_t name = skip_space(t, value_end);
    if (name >= t.size() || t[name] != '"' || t.substr(value_end, name - value_end).find('\n') == std::string_view::npos) {
      return decline();
    }
    const std::size_t name_end = closed_literal_end(t, name);
    if (name_end == kNoMatch) return decline();
    const std::size_t colon = skip_space(t, name_end);
    if (colon >= t.size() || t[colon] != ':') return decline();
    out.append(t.substr(i, value_end - i));
    out += ',';
    out.append(t.substr(value_end, colon + 1 - value_end));
    return colon + 1;
  });
}

constexpr std::array kRules{
    text_rule{"Removed BOM and invalid control characters", remove_control_characters},
    text_rule{"Removed comments", remove_comments},
    text_rule{"Normalized smart double quotes", normalize_double_quotes},
    text_rule{"Normalized smart single quotes", normalize_single_quotes},
    text_rule{"Replaced single quotes with double quotes", single_to_double_quotes},
    text_rule{"Replaced '=' with ':' after unquoted keys", equals_after_unquoted_keys},
    text_rule{"Replaced '=' with ':' after quoted keys", equals_after_quoted_keys},
    text_rule{"Added quotes to unquoted keys", quote_unquoted_keys},
    text_rule{"Removed trailing commas", remove_trailing_commas},
    text_rule{"Removed duplicate commas", remove_duplicate_commas},
    text_rule{"Replaced semicolons with commas", semicolons_to_commas},
    text_rule{"Replaced 'undefined' with 'null'", replace_word<kUndefined, kNull>},
    text_rule{"Replaced 'NaN' with 'null'", replace_word<kNaN, kNull>},
    text_rule{"Replaced 'Infinity' with 'null'", replace_word<kInfinity, kNull, true>},
    text_rule{"Fixed 'True' to 'true'", replace_word<kTrueWord, kTrue>},
    text_rule{"Fixed 'False' to 'false'", replace_word<kFalseWord, kFalse>},
    text_rule{"Replaced 'None' with 'null'", replace_word<kNone, kNull>},
    text_rule{"Added missing commas between objects", comma_between<'}', '{'>},
    text_rule{"Added missing commas between arrays", comma_between<']', '['>},
    text_rule{"Added missing commas between properties", commas_between_properties},
};

}  // namespace

std::span<const text_rule> text_rules() { return kRules; }

}  // namespace vellumtide::workspace
