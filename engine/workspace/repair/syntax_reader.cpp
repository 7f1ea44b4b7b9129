/*
 * Rebuilds damaged text as compact JSON by recursive descent. run() drives the whole read:
 * read_value() tries the readers in turn, and whichever recognises the text at pos_ appends
 * finished JSON to out_ and moves pos_ past it. Containers and call wrappers recurse through
 * read_value(), and string content comes from read_string(), which shares pos_ and value_end_. A
 * container writes its comma before it knows whether an element follows, and cuts out_ back to a
 * mark when none does. Positions of tokens, gaps and line feeds are kept so that run() can tell
 * separate values on separate lines from trailing rubbish. Errors unwind as exceptions to run(),
 * which turns them into a result.
 */
#include "engine/workspace/repair/syntax_reader.h"

#include "engine/json/value.h"
#include "engine/json/write.h"
#include "engine/workspace/repair/repair_syntax.h"

namespace vellumtide::workspace {

using namespace repair_chars;

result<std::string> repair_syntax(std::string_view text) { return syntax_reader(text).run(); }

syntax_reader::syntax_reader(std::string_view text) : text_(text) {
  std::size_t last = text.size();
  while (last > 0 && is_whitespace(text[last - 1])) --last;
  // Worked out once, with trailing whitespace ignored, because scan_string() consults it whenever
  // a string runs into the end of the text without its closing quote.
  text_ends_with_delimiter_ = last > 0 && is_delimiter(text[last - 1]);
  out_.reserve(text.size() + text.size() / 8 + 16);
}

// Unquoted text and literals seldom hold anything to escape; those go out as they are.
void syntax_reader::append_as_string(std::string_view raw) {
  for (const char c : raw) {
    const auto b = static_cast<unsigned char>(c);
    // 0xED leads the UTF-8 form of U+D000 to U+DFFF, which includes the surrogates, so such text
    // goes through append_quoted() along with whatever needs escaping.
    if (b < 0x20 || c == '"' || c == '\\' || b == 0xED) {
      json::append_quoted(out_, raw);
      return;
    }
  }
  out_ += '"';
  out_ += raw;
  out_ += '"';
}

void syntax_reader::fail(std::size_t at, std::string_view what) {
  // The partial output is of no use after an error, so out_ is reused to carry the message to the
  // catch in run().
  out_ = std::string(what) + " at position " + std::to_string(at);
  throw failure{};
}

result<std::string> syntax_reader::run() {
  try {
    skip_whitespace_and_comments();
    skip_fence({"```", "[```", "{```"});
    if (!read_value()) fail(pos_, pos_ < text_.size() ? "Unexpected character" : "Unexpected end of text");
    // Saved now because read_further_values() moves value_end_, while the newline test below needs
    // the end of the first value.
    const std::size_t root_end = value_end_;
    skip_fence({"```", "```]", "```}"});
    bool comma = false;
    if (pos_ < text_.size() && text_[pos_] == ',') {
      comma = true;
      ++pos_;
      skip_whitespace_and_comments();
    }
    // Without a comma, a second value is accepted only after a line feed: "1\n2" has root_end 1
    // and last_newline_ 2 and becomes [1,2], while "1 2" is refused at position 2. A comma with
    // nothing after it is simply dropped.
    const bool newline_after = last_newline_ > root_end;
    if (is_value_start(pos_) && (comma || newline_after)) read_further_values();
    // Surplus closing brackets are discarded, so "[1]]" gives [1]. Whatever still remains after
    // them is an error.
    while (pos_ < text_.size() && (text_[pos_] == '}' || text_[pos_] == ']')) {
      ++pos_;
      skip_whitespace_and_comments();
    }
    if (pos_ < text_.size()) fail(pos_, "Unexpected character");
    return std::move(out_);
  } catch (const failure&) {
    return error{error_kind::syntax, std::move(out_), std::nullopt};
  }
}

// Values on separate lines (or after a comma) become one array.
void syntax_reader::read_further_values() {
  out_.insert(out_.begin(), '[');
  while (true) {
    const std::size_t mark = out_.size();
    out_ += ',';
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    if (!read_value()) {
      // Takes back the comma written for a value that did not come.
      out_.resize(mark);
      break;
    }
  }
  out_ += ']';
}

bool syntax_reader::skip_fence(std::initializer_list<std::string_view> fences) {
  for (const std::string_view fence : fences) {
    if (text_.substr(pos_).starts_with(fence)) {
      pos_ += fence.size();
      // Drops a language tag such as the json after an opening fence. The tag must touch the
      // fence; a word on the next line is read as content.
      if (pos_ < text_.size() && is_name_start(text_[pos_])) {
        while (pos_ < text_.size() && is_name_char(text_[pos_])) ++pos_;
      }
      skip_whitespace_and_comments();
      return true;
    }
  }
  return false;
}

void syntax_reader::skip_whitespace() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (is_whitespace(c)) {
      ++pos_;
      // Line feeds inside block comments are not recorded, since those comments are skipped
      // elsewhere; the one ending a line comment is, because line_comment_end() stops in front of
      // it.
      if (c == '\n') last_newline_ = pos_;
    } else if (const std::size_t special = special_space_length(text_, pos_)) {
      pos_ += special;
    } else {
      break;
    }
  }
}

void syntax_reader::skip_whitespace_and_comments() {
  // Two skips with no token between them count as one gap. With "1" followed by two spaces, the
  // first skip sets the gap to 1..3, and a second one starting at 3 keeps gap_start_ at 1, so
  // last_token_end() still answers 1.
  if (pos_ != gap_end_) gap_start_ = pos_;
  skip_whitespace();
  while (pos_ + 1 < text_.size() && text_[pos_] == '/' && (text_[pos_ + 1] == '*' || text_[pos_ + 1] == '/')) {
    pos_ = text_[pos_ + 1] == '*' ? block_comment_end(pos_) : line_comment_end(pos_);
    skip_whitespace();
  }
  gap_end_ = pos_;
}

std::size_t syntax_reader::last_token_end() const { return pos_ == gap_end_ ? gap_start_ : pos_; }

// A container closed by its bracket ends after it; one closed for want of a bracket ends
// with its last token, so whitespace after that token (and a dropped comma) follows it.
void syntax_reader::close_container(char closer, std::size_t content_end) {
  if (pos_ < text_.size() && text_[pos_] == closer) {
    value_end_ = ++pos_;
  } else {
    // The gap is rewritten too, so that an enclosing container asking last_token_end() gets the
    // same end. In {"a":1, a line feed, then {"b":2}, the first object ends at 6 and last_newline_
    // is 7, so run() sees two values on separate lines.
    value_end_ = gap_start_ = content_end;
    gap_end_ = pos_;
  }
  out_ += closer;
  --depth_;
}

std::size_t syntax_reader::block_comment_end(std::size_t at) {
  // Searching from two characters on keeps the star of the opener from also serving as part of the
  // closer.
  const std::size_t from = at + 2;
  search_cache& c = block_end_cache_;
  // If the last search began at or before this point and its hit lies at or after it, the answer
  // is the same. A failed search stores the text's size and so answers for the rest of the text.
  if (!(c.from <= from && from <= c.found)) {
    const std::size_t found = text_.find("*/", from);
    c = {from, found == std::string_view::npos ? text_.size() : found};
  }
  return c.found >= text_.size() ? text_.size() : c.found + 2;
}

std::size_t syntax_reader::line_comment_end(std::size_t at) {
  const std::size_t from = at + 2;
  search_cache& c = line_end_cache_;
  if (!(c.from <= from && from <= c.found)) {
    const std::size_t found = text_.find('\n', from);
    c = {from, found == std::string_view::npos ? text_.size() : found};
  }
  return c.found;
}

void syntax_reader::fail_too_deep(std::size_t at) {
  fail(at, "Nesting deeper than " + std::to_string(json::kMaxDepth) + " levels");
}

// Looks at the first character only, so a yes does not promise that read_value() will succeed;
// read_object() checks for that again.
bool syntax_reader::is_value_start(std::size_t at) const {
  if (at >= text_.size()) return false;
  const char c = text_[at];
  return c == '[' || c == '{' || c == '-' || is_word_char(c) || is_quote(text_, at);
}

bool syntax_reader::at_end_of_number(std::size_t at) const {
  return at >= text_.size() || is_delimiter(text_[at]) || is_whitespace(text_[at]) ||
         special_space_length(text_, at) != 0;
}

bool syntax_reader::read_value() {
  skip_whitespace_and_comments();
  // The order matters: keywords and calls must be tried before read_unquoted(), which would take
  // their words as plain text. A reader that returns false has changed neither pos_ nor out_, so
  // the next one starts from the same place.
  const bool read = read_object() || read_array() || read_string_value() || read_number() || read_keyword() ||
                    read_call(false) || read_unquoted(false) || read_regex();
  skip_whitespace_and_comments();
  return read;
}

bool syntax_reader::read_object() {
  if (pos_ >= text_.size() || text_[pos_] != '{') return false;
  enter_container(pos_);
  out_ += '{';
  ++pos_;
  skip_whitespace_and_comments();
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
    skip_whitespace_and_comments();
  }
  bool first = true;
  std::size_t content_end = last_token_end();
  while (pos_ < text_.size() && text_[pos_] != '}') {
    // Remembers the output before the comma, so that {"a":1,} loses its trailing comma when no
    // name follows.
    const std::size_t mark = out_.size();
    content_end = last_token_end();
    if (!first) {
      out_ += ',';
      if (text_[pos_] == ',') ++pos_;
      skip_whitespace_and_comments();
    }
    first = false;
    skip_ellipsis();
    if (!read_member_name()) {
      const char next = pos_ < text_.size() ? text_[pos_] : '}';
      // Another bracket here means this object lacks its own closer. In [{"a":1] the object is
      // closed at ']' without consuming it, and the array then takes that bracket.
      if (next != '}' && next != '{' && next != ']' && next != '[') fail(pos_, "Object key expected");
      out_.resize(mark);
      break;
    }
    // npos means that a member has been started, so the end is taken from the last token when the
    // object closes. Otherwise content_end keeps the position before a dropped comma.
    content_end = std::string_view::npos;
    skip_whitespace_and_comments();
    const bool colon = pos_ < text_.size() && text_[pos_] == ':';
    if (colon) ++pos_;
    const bool ended = pos_ >= text_.size();
    // A missing colon is supplied only when something like a value follows. At the end of the text
    // the value becomes null, so {"a" gives {"a":null}, and so does {"a":}.
    if (!colon && !ended && !is_value_start(pos_)) fail(pos_, "Colon expected");
    out_ += ':';
    if (!read_value()) {
      if (!colon && !ended) fail(pos_, "Colon expected");
      out_ += "null";
    }
  }
  close_container('}', content_end == std::string_view::npos ? last_token_end() : content_end);
  return true;
}

bool syntax_reader::read_string_value() {
  if (!read_string(string_content_)) return false;
  out_ += '"';
  out_ += string_content_;
  out_ += '"';
  return true;
}

// Numbers and keywords are not tried, because a name has to be a string: {1:2} becomes {"1":2}.
bool syntax_reader::read_member_name() { return read_string_value() || read_call(true) || read_unquoted(true); }

bool syntax_reader::read_array() {
  if (pos_ >= text_.size() || text_[pos_] != '[') return false;
  enter_container(pos_);
  out_ += '[';
  ++pos_;
  skip_whitespace_and_comments();
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
    skip_whitespace_and_comments();
  }
  bool first = true;
  std::size_t content_end = std::string_view::npos;
  while (pos_ < text_.size() && text_[pos_] != ']') {
    const std::size_t mark = out_.size();
    content_end = last_token_end();
    if (!first) {
      out_ += ',';
      if (text_[pos_] == ',') ++pos_;
    }
    first = false;
    skip_ellipsis();
    // No error is raised here: the array is closed, and the unread text is left to the enclosing
    // container or to run().
    if (!read_value()) {
      out_.resize(mark);
      break;
    }
    content_end = std::string_view::npos;
  }
  close_container(']', content_end == std::string_view::npos ? last_token_end() : content_end);
  return true;
}

void syntax_reader::skip_ellipsis() {
  skip_whitespace_and_comments();
  if (text_.substr(pos_, 3) == "...") {
    pos_ += 3;
    skip_whitespace_and_comments();
    // Takes the comma after the dots as well, so [1, ..., 9] yields [1,9]. In [1, ...] no value
    // follows, and the caller's mark removes the comma already written.
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
  }
}

bool syntax_reader::read_keyword() {
  static constexpr std::pair<std::string_view, std::string_view> kKeywords[] = {
      {"true", "true"}, {"false", "false"}, {"null", "null"},
      {"True", "true"}, {"False", "false"}, {"None", "null"},
  };
  for (const auto& [word, json_text] : kKeywords) {
    const std::size_t end = pos_ + word.size();
    // The word must end here, so "nullable" is not read as null but goes on to the later readers.
    if (text_.substr(pos_).starts_with(word) && !(end < text_.size() && is_name_char(text_[end]))) {
      out_ += json_text;
      pos_ = value_end_ = end;
      return true;
    }
  }
  return false;
}

// Numbers get their missing digits supplied: "-" is 0, ".5" is 0.5, "2." is 2.0, "2e" is 2e0.
bool syntax_reader::read_number() {
  const std::size_t start = pos_;
  std::size_t i = pos_;
  const auto digits_from = [&](std::size_t at) {
    while (at < text_.size() && is_digit(text_[at])) ++at;
    return at;
  };
  const bool minus = i < text_.size() && text_[i] == '-';
  if (minus) {
    ++i;
    if (at_end_of_number(i)) {
      out_ += "-0";
      pos_ = value_end_ = i;
      return true;
    }
  }
  const std::size_t int_start = i;
  i = digits_from(i);
  const std::string_view int_digits = text_.substr(int_start, i - int_start);
  const bool fraction = i < text_.size() && text_[i] == '.';
  std::string_view fraction_digits;
  if (fraction) {
    const std::size_t from = ++i;
    i = digits_from(i);
    fraction_digits = text_.substr(from, i - from);
  }
  if (!minus && int_digits.empty() && !fraction) return false;
  bool exponent = false;
  std::string_view exponent_sign, exponent_digits;
  if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
    exponent = true;
    ++i;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) exponent_sign = text_.substr(i++, 1);
    const std::size_t from = i;
    i = digits_from(i);
    exponent_digits = text_.substr(from, i - from);
  }
  // Anything else directly after the digits means this is no number. Nothing has been written yet,
  // so 12abc can still become the string "12abc".
  if (!at_end_of_number(i)) return false;
  pos_ = value_end_ = i;
  const bool leading_zero = int_digits.size() > 1 && int_digits[0] == '0';
  const bool lone_minus_exponent = minus && int_digits.empty() && !fraction && exponent;
  // JSON forbids leading zeros, and dropping them would change the text, so 007 is kept as the
  // string "007". "-e5" has no digits before its exponent and also becomes a string.
  if (leading_zero || lone_minus_exponent) {
    append_as_string(text_.substr(start, i - start));
    return true;
  }
  // Rebuilt from its pieces, with 0 for each missing run of digits: "-.5E+" comes out as -0.5e+0.
  if (minus) out_ += '-';
  out_ += int_digits.empty() ? "0" : int_digits;
  if (fraction) {
    out_ += '.';
    out_ += fraction_digits.empty() ? "0" : fraction_digits;
  }
  if (exponent) {
    out_ += 'e';
    out_ += exponent_sign;
    out_ += exponent_digits.empty() ? "0" : exponent_digits;
  }
  return true;
}

// A function-call wrapper such as callback({...}); or NumberLong("2") stands for its inner
// value. Kept apart from read_unquoted so that the recursion through wrappers costs little stack.
bool syntax_reader::read_call(bool name_mode) {
  std::size_t i = pos_;
  if (i >= text_.size() || !is_name_start(text_[i])) return false;
  while (i < text_.size() && is_name_char(text_[i])) ++i;
  while (i < text_.size() && (is_whitespace(text_[i]) || special_space_length(text_, i))) {
    i += is_whitespace(text_[i]) ? 1 : special_space_length(text_, i);
  }
  if (i >= text_.size() || text_[i] != '(') return false;
  // A wrapper writes no bracket but does recurse, so it counts towards the depth limit like a
  // container.
  enter_container(i);
  pos_ = i + 1;
  if (name_mode) {
    // A member name can only be a string, whatever wraps it.
    skip_whitespace_and_comments();
    if (!read_member_name()) fail(pos_, "Object key expected");
    skip_whitespace_and_comments();
  } else if (!read_value()) {
    out_ += "null";  // a call with nothing inside stands for nothing in particular
  }
  --depth_;
  if (pos_ < text_.size() && text_[pos_] == ')') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ';') ++pos_;
    // Moves the end past the wrapper, so that a line feed inside the parentheses is not taken for
    // one after the value. If ')' is missing, the end of the inner value stands.
    value_end_ = pos_;
  }
  return true;
}

bool syntax_reader::read_unquoted(bool name_mode) {
  const std::size_t start = pos_;
  std::size_t i = pos_;
  while (i < text_.size() && !is_unquoted_delimiter(text_[i]) && !is_quote(text_, i) &&
         !(name_mode && text_[i] == ':')) {
    ++i;
  }
  // When the scan stopped right after a colon, the test includes the next two characters, so that
  // a scheme and its slashes can be recognised and the URL read on to its end.
  if (i > start && text_[i - 1] == ':' && is_url_start(text_.substr(start, i + 2 - start))) {
    while (i < text_.size() && is_url_char(text_[i])) ++i;
  }
  if (i == start) return false;
  // Trailing spaces are handed back to the gap after the value. Special spaces take two or three
  // bytes, so both lengths are tried backwards without going before start.
  while (i > start) {
    if (is_whitespace(text_[i - 1])) {
      --i;
    } else if (i >= start + 2 && special_space_length(text_, i - 2) == 2) {
      i -= 2;
    } else if (i >= start + 3 && special_space_length(text_, i - 3) == 3) {
      i -= 3;
    } else {
      break;
    }
  }
  const std::string_view symbol = text_.substr(start, i - start);
  pos_ = value_end_ = i;
  if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;  // the closing quote of a string that lacked its opening one
  // As a member name, undefined stays a string; only as a value does it become null.
  if (symbol == "undefined" && !name_mode) {
    out_ += "null";
  } else {
    append_as_string(symbol);
  }
  return true;
}

// A regular-expression literal is kept as a string holding its text, slashes included.
bool syntax_reader::read_regex() {
  if (pos_ >= text_.size() || text_[pos_] != '/') return false;
  std::size_t i = pos_ + 1;
  while (i < text_.size() && !(text_[i] == '/' && text_[i - 1] != '\\')) ++i;
  // Includes the closing slash. An unclosed literal runs to the end of the text, and a slash after
  // a backslash does not close it.
  if (i < text_.size()) ++i;
  append_as_string(text_.substr(pos_, i - pos_));
  pos_ = value_end_ = i;
  return true;
}

}  // namespace vellumtide::workspace
