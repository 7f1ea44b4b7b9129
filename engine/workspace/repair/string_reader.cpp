// Strings of the forgiving reader: quote families, entity quotes, escapes, and the three
// modes a string is read in. A string that turns out to lack its closing quote is read again
// from its start in a mode that knows where it must stop.

#include <array>

#include "engine/text/utf.h"
#include "engine/workspace/repair/syntax_reader.h"

namespace vellumtide::workspace {

using namespace repair_chars;

namespace {

// Bytes a string can take without a closer look in any mode: not a quote or the lead byte
// of one, not a backslash, '&', control character, delimiter or bracket.
constexpr std::array<bool, 256> kPlainInString = [] {
  std::array<bool, 256> table{};
  for (int c = 0x20; c < 0x100; ++c) table[c] = true;
  for (const unsigned char c : std::string_view("\"'`\\&,:[]/{}()+")) table[c] = false;
  table[0xC2] = table[0xE2] = false;
  return table;
}();

// Net count of '(', '[' and '{' in a string's content, which decides whether a quote
// followed by ')', ']' or '}' closes it.
struct bracket_counts {
  int open[3] = {0, 0, 0};
  void see(char c) {
    switch (c) {
      case '(': ++open[0]; break;
      case '[': ++open[1]; break;
      case '{': ++open[2]; break;
      case ')': --open[0]; break;
      case ']': --open[1]; break;
      case '}': --open[2]; break;
      default: break;
    }
  }
  // Whether a closer `c` would be left unmatched by the content, or -1 when c is no closer.
  int unbalanced_by(char c) const {
    switch (c) {
      case ')': return open[0] > 0;
      case ']': return open[1] > 0;
      case '}': return open[2] > 0;
      default: return -1;
    }
  }
};

void append_code_point(std::string& content, char32_t c) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (c == '"' || c == '\\') {
    content += '\\';
    content += static_cast<char>(c);
  } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
    content += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) content += kHex[(c >> shift) & 0xF];
  } else {
    text::append_wtf8(content, c);
  }
}

}  // namespace

syntax_reader::opening syntax_reader::opening_at(std::size_t at) const {
  const quote_mark quote = quote_at(text_, at);
  if (quote.family != quote_family::none) return {quote.family, 0, quote.length};
  const entity e = entity_at(text_, at);
  if (e.length != 0 && (e.code_point == '"' || e.code_point == '\'')) return {quote_family::none, e.code_point, e.length};
  return {};
}

std::size_t syntax_reader::closing_quote_length(const opening& open, std::size_t at) const {
  if (open.entity_quote != 0) {
    if (byte_at(text_, at) != '&') return 0;
    const entity e = entity_at(text_, at);
    return e.code_point == open.entity_quote ? e.length : 0;
  }
  const quote_mark quote = quote_at(text_, at);
  return closes(open.family, quote.family) ? quote.length : 0;
}

bool syntax_reader::read_string(std::string& content) {
  bool concatenation_follows = false;
  if (!read_single_string(content, concatenation_follows)) return false;
  if (!concatenation_follows) return true;
  skip_whitespace_and_comments();
  while (pos_ < text_.size() && text_[pos_] == '+') {
    ++pos_;
    skip_whitespace_and_comments();
    // A '+' without a string after it is dropped, and the string stays as it was.
    if (read_single_string(concatenated_, concatenation_follows)) {
      content += concatenated_;
      if (!concatenation_follows) break;
    }
    skip_whitespace_and_comments();
  }
  return true;
}

bool syntax_reader::read_single_string(std::string& content, bool& concatenation_follows) {
  std::size_t at = pos_;
  if (at >= text_.size()) return false;
  // Text copied out of a serialised string: \"a\" reads as "a".
  bool skip_escapes = text_[at] == '\\';
  if (skip_escapes) {
    if (opening_at(at + 1).length == 0) fail(at, "Unexpected character \\");
    ++at;
  }
  const opening open = opening_at(at);
  if (open.length == 0) return false;
  string_mode mode = string_mode::normal;
  std::size_t stop = 0;
  while (true) {
    content.clear();
    const scan_result r = scan_string(open, at, skip_escapes, mode, stop, content);
    switch (r.end) {
      case scan_end::done:
        concatenation_follows = false;
        return true;
      case scan_end::done_then_concatenate:
        concatenation_follows = true;
        return true;
      case scan_end::restart_at_delimiter:
        mode = string_mode::stop_at_delimiter;
        break;
      case scan_end::restart_at_position:
        mode = string_mode::stop_at_position;
        stop = r.stop;
        break;
    }
    // A restart reads again from the opening quote, past the backslash before it, so the
    // backslashes inside are escapes again.
    skip_escapes = false;
  }
}

syntax_reader::scan_result syntax_reader::scan_string(const opening& open, std::size_t open_at, bool skip_escapes,
                                                      string_mode mode, std::size_t stop, std::string& content) {
  const std::size_t n = text_.size();
  const std::size_t body = open_at + open.length;
  // A later string steps through the text exactly as the remembered scan did from its first
  // character on, unless a backslash there is one that the remembered scan skipped.
  const bool memoizable = mode == string_mode::normal && open.entity_quote == 0 &&
                          !(skip_escapes && body < n && text_[body] == '\\');
  if (memoizable && memo_.family == open.family && memo_.skip_escapes == skip_escapes && memo_.start < open_at &&
      open_at < memo_.event &&
      (memo_.outcome.end != scan_end::restart_at_position || memo_.outcome.stop > open_at)) {
    return memo_.outcome;
  }
  std::size_t i = body;
  std::size_t keep = 0;  // content length without trailing whitespace taken from the text
  bracket_counts brackets;
  bool bracket_sensitive = false;
  const auto restart = [&](scan_result r, std::size_t event) {
    if (memoizable && !bracket_sensitive) memo_ = {open.family, skip_escapes, open_at, event, r};
    return r;
  };
  const auto finish = [&](std::size_t at, bool trim, scan_end end) {
    if (trim) content.resize(keep);
    pos_ = value_end_ = at;
    return scan_result{end, 0};
  };
  const auto skip_escape_char = [&] {
    if (skip_escapes && i < n && text_[i] == '\\') ++i;
  };

  while (true) {
    if (i >= n) {
      // A missing closing quote: when the text ends in a delimiter, the quote belonged
      // before the first delimiter of the string.
      if (mode == string_mode::normal && text_ends_with_delimiter_) return restart({scan_end::restart_at_delimiter}, n);
      return finish(n, true, scan_end::done);
    }
    if (mode == string_mode::stop_at_position && i >= stop) return finish(i, true, scan_end::done);

    // Plain runs first: most of any string needs no decision.
    const std::size_t limit = mode == string_mode::stop_at_position && stop < n ? stop : n;
    std::size_t run = i;
    while (run < limit && kPlainInString[static_cast<unsigned char>(text_[run])]) ++run;
    if (run > i) {
      content.append(text_.substr(i, run - i));
      std::size_t last = run;
      while (last > i && text_[last - 1] == ' ') --last;
      if (last > i) keep = content.size() - (run - last);
      i = run;
      skip_escape_char();
      continue;
    }

    if (const std::size_t quote = closing_quote_length(open, i)) {
      const std::size_t after = i + quote;
      const std::size_t j = skip_inline_space_and_comments(after);
      const char next = j < n ? text_[j] : '\0';
      bool ends = mode == string_mode::stop_at_delimiter || j >= n || is_digit(next);
      if (!ends && is_delimiter(next)) {
        const int unbalanced = brackets.unbalanced_by(next);
        if (unbalanced >= 0) bracket_sensitive = true;
        ends = unbalanced != 1;
      } else if (!ends) {
        if (const quote_mark other = quote_at(text_, j); other.family != quote_family::none) {
          const std::size_t k = skip_plain_whitespace(j + other.length);
          ends = k < n && !is_delimiter(text_[k]);
        }
      }
      if (ends) return finish(after, false, scan_end::done_then_concatenate);
      if (next == '\\') fail(j, "Unexpected character \\");
      const std::size_t before = previous_non_whitespace(i);
      if (before != std::string_view::npos && text_[before] == ',') {
        // As in {"a":"b,"c":1}: the string should have ended before that comma.
        return restart({scan_end::restart_at_position, before}, i);
      }
      if (before != std::string_view::npos && is_delimiter(text_[before])) {
        return restart({scan_end::restart_at_delimiter}, i);
      }
      content += "\\\"";  // a quote inside the content
      keep = content.size();
      i = after;
      skip_escape_char();
      continue;
    }

    const char c = text_[i];
    if (mode == string_mode::stop_at_delimiter && is_unquoted_delimiter(c)) {
      if (i > 0 && text_[i - 1] == ':' && is_url_start(text_.substr(body, i + 2 - body))) {
        const std::size_t from = i;
        while (i < n && is_url_char(text_[i])) ++i;
        content.append(text_.substr(from, i - from));
        keep = content.size();
      }
      return finish(i, true, scan_end::done_then_concatenate);
    }
    if (open.entity_quote != 0 && c == '&') {
      if (const entity e = entity_at(text_, i); e.length != 0) {
        append_code_point(content, e.code_point);
        if (e.code_point < 0x80) brackets.see(static_cast<char>(e.code_point));
        keep = content.size();
        i += e.length;
        skip_escape_char();
        continue;
      }
    }
    const std::size_t length_before = content.size();
    if (c == '\\') {
      read_escape(i, content);
      brackets.see(text_[i - 1]);
    } else {
      append_string_char(i, content);
      brackets.see(c);
    }
    // An escape cut off by the end of the text adds nothing, so the whitespace before it
    // still trails the string and stays outside, as at any other end of the text.
    if (!is_whitespace(c) && content.size() > length_before) keep = content.size();
    skip_escape_char();
  }
}

// One character of content: a double quote is escaped, the five whitespace-like control
// characters become their escapes, any other control character is refused.
void syntax_reader::append_string_char(std::size_t& i, std::string& content) {
  const char c = text_[i];
  switch (c) {
    case '"': content += "\\\""; break;
    case '\n': content += "\\n"; break;
    case '\r': content += "\\r"; break;
    case '\t': content += "\\t"; break;
    case '\b': content += "\\b"; break;
    case '\f': content += "\\f"; break;
    default:
      if (static_cast<unsigned char>(c) < 0x20) fail(i, "Invalid character");
      content += c;
  }
  ++i;
}

void syntax_reader::read_escape(std::size_t& i, std::string& content) {
  const std::size_t n = text_.size();
  if (i + 1 >= n) {
    ++i;  // a backslash at the very end is dropped
    return;
  }
  const char c = text_[i + 1];
  switch (c) {
    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
      content.append(text_.substr(i, 2));
      i += 2;
      return;
    case 'u': {
      std::size_t hex = 0;
      while (hex < 4 && i + 2 + hex < n && is_hex_digit(text_[i + 2 + hex])) ++hex;
      if (hex == 4) {
        content.append(text_.substr(i, 6));
        i += 6;
      } else if (i + 2 + hex >= n) {
        i = n;  // a \u cut short by the end of the text is dropped, and the string ends
      } else {
        fail(i, "Invalid unicode character");
      }
      return;
    }
    case '\n':
      content += "\\n";
      i += 2;
      return;
    default:
      ++i;  // an escape JSON does not know: keep the character, drop the backslash
      append_string_char(i, content);
  }
}

std::size_t syntax_reader::skip_inline_space_and_comments(std::size_t at) {
  const std::size_t n = text_.size();
  while (at < n) {
    const char c = text_[at];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++at;
    } else if (const std::size_t special = special_space_length(text_, at)) {
      at += special;
    } else if (c == '/' && at + 1 < n && text_[at + 1] == '*') {
      at = block_comment_end(at);
    } else if (c == '/' && at + 1 < n && text_[at + 1] == '/') {
      at = line_comment_end(at);
    } else {
      break;
    }
  }
  return at;
}

std::size_t syntax_reader::skip_plain_whitespace(std::size_t at) {
  if (at == whitespace_cache_from_) return whitespace_cache_to_;
  std::size_t end = at;
  while (end < text_.size() && is_whitespace(text_[end])) ++end;
  whitespace_cache_from_ = at;
  whitespace_cache_to_ = end;
  return end;
}

std::size_t syntax_reader::previous_non_whitespace(std::size_t before) const {
  while (before > 0) {
    --before;
    if (!is_whitespace(text_[before])) return before;
  }
  return std::string_view::npos;
}

}  // namespace vellumtide::workspace
