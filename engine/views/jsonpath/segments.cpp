/*
 * Turns a query into segments by rewriting its text in passes until ";" stands between the parts,
 * then cutting there and classifying each piece. The order of the passes in split_query matters:
 * expressions are taken out and quoted names masked before dots and brackets become separators,
 * and both are put back afterwards. classify decides what a piece means and calls itself, through
 * union_parts and classify_filter, for union parts and nested filters. The passes work on UTF-16,
 * while segments hold their text as bytes. The only state shared between calls is the cache of
 * compiled patterns, guarded by a mutex.
 */
#include "engine/views/jsonpath/segments.h"

#include <array>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/json/value.h"
#include "engine/text/ecma_regex.h"
#include "engine/text/utf.h"

namespace vellumtide::jsonpath {
namespace {

// The returned reference is used after the lock is released, while other threads may add entries.
// Each regex therefore has its own heap allocation, which stays put when the vector grows.
const text::ecma_regex& pattern(std::string_view source) {
  // Patterns are fixed texts below; each compiles once for the life of the program.
  static std::vector<std::pair<std::string_view, std::unique_ptr<text::ecma_regex>>> compiled;
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  for (const auto& [text, re] : compiled) {
    // Compares addresses, not characters, so callers must pass one of the constants below; text in
    // a reused buffer could find the wrong regex.
    if (text.data() == source.data()) return *re;
  }
  compiled.emplace_back(source, std::make_unique<text::ecma_regex>(text::ecma_regex::compile(source).value()));
  return *compiled.back().second;
}

constexpr std::string_view kTypeSelectorPattern =
    R"(@(?:null|boolean|number|string|integer|undefined|nonFinite|scalar|array|object|function|other)\(\))";
// Takes in a ";" on either side of the carets, so that the separators split_query adds around each
// "^" do not double up and read as a descent.
constexpr std::string_view kCaretPattern = R"((?:;)?(\^+)(?:;)?)";
// The longer form comes first: "$..[0]" reaches this pass as "$;;;0]", and all three separators
// must become one descent.
constexpr std::string_view kDescentPattern = R"(;;;|;;)";
// Removes what mark_separators leaves behind: a final ";", a "]" with the quote before it, and a
// quote at the very end. Single quotes are enough, since protect_quoted_names writes names with
// those.
constexpr std::string_view kTrailingPattern = R"(;$|'?\]|'$)";
constexpr std::string_view kFilterBodyPattern = R"(^\?\((.*?)\)$)";
// For "@.items[?(@.x)]" group 1 is "items" and group 2 is "?(@.x)". The lookahead keeps group 2
// from ending at a ")" that still sits inside a deeper bracket.
constexpr std::string_view kNestedFilterPattern = R"(@.?([^?]*)[['](\??\(.*?\))(?!.\)\])[\]'])";

using match = text::ecma_regex::match;

// Gives an empty view for a group that took no part in the match. The view points into the
// subject, which must outlive it.
std::u16string_view group(std::u16string_view subject, const match& m, std::size_t i) {
  if (i >= m.groups.size() || !m.groups[i]) return {};
  return subject.substr(m.groups[i]->start, m.groups[i]->end - m.groups[i]->start);
}

// String.prototype.replaceAll with a global regular expression and a replacement function.
template <class F>
result<std::u16string> replace_all(std::string_view source, std::u16string_view subject, F&& replacement) {
  const text::ecma_regex& re = pattern(source);
  std::u16string out;
  std::size_t from = 0;
  std::size_t copied = 0;
  // Runs up to and including the end position, where an empty match is still possible.
  while (from <= subject.size()) {
    auto found = re.exec(subject, from);
    if (!found) return found.error();
    if (!found->has_value()) break;
    const match& m = **found;
    out.append(subject.substr(copied, m.groups[0]->start - copied));
    out.append(replacement(subject, m));
    copied = m.groups[0]->end;
    // After an empty match the search moves on by one unit, or it would find the same match
    // forever. The unit stepped over is not lost: copied stays behind, so the next append includes
    // it.
    from = m.groups[0]->end == m.groups[0]->start ? copied + 1 : copied;
  }
  if (copied < subject.size()) out.append(subject.substr(copied));
  return out;
}

// Replaces literal text from left to right and does not scan the inserted text again. The text
// sought must not be empty, since at would then never move forward.
std::u16string replace_text(std::u16string_view subject, std::u16string_view what, std::u16string_view with) {
  std::u16string out;
  std::size_t at = 0;
  while (true) {
    const std::size_t found = subject.find(what, at);
    if (found == std::u16string_view::npos) break;
    out.append(subject.substr(at, found - at));
    out.append(with);
    at = found + what.size();
  }
  out.append(subject.substr(at));
  return out;
}

bool is_digits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// One bound of a slice: optional minus and digits; empty, "-" or zero mean the default.
std::optional<double> slice_bound(std::string_view s, bool allow_minus) {
  bool negative = false;
  if (allow_minus && !s.empty() && s[0] == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  if (s.empty()) return 0.0;
  if (!is_digits(s)) return std::nullopt;
  double v = 0;
  // A double has no integer overflow on long digit runs, but bounds beyond 2^53 are only
  // approximate.
  for (const char c : s) v = v * 10 + (c - '0');
  return negative ? -v : v;
}

// Writes to out only when all three bounds parse, because classify tries this on a segment that
// may turn out to be another kind. "-3::2" gives -3, 0 and 2; "a:b" is refused, and so is "::-1",
// as a step takes no minus.
bool parse_slice(std::string_view text, segment& out) {
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos) return false;
  const std::size_t second = text.find(':', first + 1);
  const std::string_view a = text.substr(0, first);
  const std::string_view b = second == std::string_view::npos ? text.substr(first + 1) : text.substr(first + 1, second - first - 1);
  const std::string_view c = second == std::string_view::npos ? std::string_view{} : text.substr(second + 1);
  const auto start = slice_bound(a, true);
  const auto end = slice_bound(b, true);
  const auto step = slice_bound(c, false);
  if (!start || !end || !step) return false;
  out.start = *start;
  out.end = *end;
  out.step = *step;
  return true;
}

std::optional<value_type> type_selector(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, value_type>, 12> kSelectors{{
      {"@null()", value_type::null},         {"@boolean()", value_type::boolean},
      {"@number()", value_type::number},     {"@string()", value_type::string},
      {"@integer()", value_type::integer},   {"@undefined()", value_type::undefined},
      {"@nonFinite()", value_type::non_finite}, {"@scalar()", value_type::scalar},
      {"@array()", value_type::array},       {"@object()", value_type::object},
      {"@function()", value_type::function}, {"@other()", value_type::other},
  }};
  for (const auto& [name, type] : kSelectors) {
    if (text == name) return type;
  }
  return std::nullopt;
}

// Empty parts are kept, so "a,,b" gives three segments, the middle one a member with empty text.
// No part holds a comma, so classifying one cannot lead back here with the same text.
std::vector<segment> union_parts(std::string_view text, std::size_t depth) {
  std::vector<segment> parts;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = text.find(',', at);
    parts.push_back(classify(std::string(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)), depth));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return parts;
}


bool is_quote(char16_t c) { return c == u'\'' || c == u'"'; }
bool is_line_terminator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// Each pass below scans once from the right to learn what lies ahead of every position, so
// the whole split stays linear however long or odd the query is.

// Marks where a set-aside expression was taken out: its number between two noncharacters,
// so that member names holding "#" and digits stay names.
constexpr std::u16string_view kPlaceholder = u"\uFDD0";
constexpr std::u16string_view kPlaceholderEnd = u"\uFDD1";
// The same two marks as bytes, for split_query, which looks for them after converting each piece
// back from UTF-16.
constexpr std::string_view kPlaceholderWtf8 = "\xEF\xB7\x90";
constexpr std::string_view kPlaceholderEndWtf8 = "\xEF\xB7\x91";

// Bracketed filters and scripts, [?( … )] or '( … )': set aside whole, replaced by a
// placeholder and its number.
// One ends at the first ")" followed by "]" or "'" and then not by one character and "]";
// it cannot span a line break.
std::u16string set_aside_expressions(std::u16string_view s, std::vector<std::u16string>& set_aside) {
  const std::size_t n = s.size();
  constexpr std::size_t kNone = std::u16string_view::npos;
  std::vector<std::size_t> next_close(n + 1, kNone);
  std::vector<std::size_t> next_break(n + 1, kNone);
  for (std::size_t i = n; i-- > 0;) {
    next_break[i] = is_line_terminator(s[i]) ? i : next_break[i + 1];
    // In "[?(@.a[(@.b)])]" the inner ")" is followed by "])]", so it does not close; the last ")"
    // does, and the outer filter stays whole.
    const bool closes = s[i] == u')' && i + 1 < n && (s[i + 1] == u']' || s[i + 1] == u'\'') &&
                        !(i + 3 < n && !is_line_terminator(s[i + 2]) && s[i + 3] == u']');
    next_close[i] = closes ? i : next_close[i + 1];
  }
  std::u16string out;
  std::size_t i = 0;
  while (i < n) {
    if (s[i] == u'[' || s[i] == u'\'') {
      std::size_t open = i + 1;
      if (open < n && s[open] == u'?') ++open;
      if (open < n && s[open] == u'(') {
        const std::size_t close = next_close[open + 1 <= n ? open + 1 : n];
        // The nearest closing ")" counts only if no line break comes before it; otherwise the
        // bracket is copied like ordinary text.
        if (close != kNone && (next_break[open] == kNone || next_break[open] > close)) {
          // Keeps "?(" or "(" through ")" without the surrounding brackets, which is the form
          // classify expects. The position in this vector is the number written into the
          // placeholder.
          set_aside.emplace_back(s.substr(i + 1, close + 1 - (i + 1)));
          out += u"[" + std::u16string(kPlaceholder) + text::to_utf16(std::to_string(set_aside.size() - 1)) +
                 std::u16string(kPlaceholderEnd) + u"]";
          // Skips the ")" and the "]" or "'" after it, as the placeholder brings its own "]".
          i = close + 2;
          continue;
        }
      }
    }
    out.push_back(s[i]);
    ++i;
  }
  return out;
}

// Quoted names in brackets, ['name'] or ["name"], whose dots and tildes must not split.
std::u16string protect_quoted_names(std::u16string_view s) {
  const std::size_t n = s.size();
  constexpr std::size_t kNone = std::u16string_view::npos;
  // A double quote is not a stop of its own; it is recognised below by the "]" that follows it.
  std::vector<std::size_t> next_stop(n + 1, kNone);  // the next ' or ]
  for (std::size_t i = n; i-- > 0;) next_stop[i] = (s[i] == u'\'' || s[i] == u']') ? i : next_stop[i + 1];
  std::u16string out;
  std::size_t i = 0;
  while (i < n) {
    if (s[i] == u'[' && i + 1 < n && is_quote(s[i + 1])) {
      const std::size_t from = i + 2;
      const std::size_t stop = next_stop[std::min(from, n)];
      std::size_t name_end = kNone;
      if (stop != kNone && is_quote(s[stop]) && stop + 1 < n && s[stop + 1] == u']') {
        name_end = stop;
      } else if (stop != kNone && stop > from && s[stop] == u']' && s[stop - 1] == u'"') {
        name_end = stop - 1;
      }
      if (name_end != kNone) {
        // Dots and tildes are masked until split_query has placed the separators, then restored
        // there. ["a.b"] becomes ['a%@%b'], with single quotes whichever kind was used.
        std::u16string name = replace_text(s.substr(from, name_end - from), u".", u"%@%");
        out += u"['" + replace_text(name, u"~", u"%%@@%%") + u"']";
        i = name_end + 2;
        continue;
      }
    }
    out.push_back(s[i]);
    ++i;
  }
  return out;
}

// Separators become ";": a "." outside brackets (with the quotes around it) and a "["
// (with the quote after it). A "." counts as inside brackets when the next bracket after it
// is a "]".
std::u16string mark_separators(std::u16string_view s) {
  // For "$.a['b'].c" the result is "$;a;b'];c"; the leftover "']" is removed later by
  // kTrailingPattern.
  const std::size_t n = s.size();
  std::vector<bool> closing_ahead(n + 1, false);
  for (std::size_t i = n; i-- > 0;) {
    closing_ahead[i] = s[i] == u']' ? true : s[i] == u'[' ? false : closing_ahead[i + 1];
  }
  std::u16string out;
  std::size_t i = 0;
  while (i < n) {
    std::size_t dot = i;
    if (is_quote(s[i]) && i + 1 < n && s[i + 1] == u'.') dot = i + 1;
    if (s[dot] == u'.') {
      std::size_t end = dot + 1;
      if (end < n && is_quote(s[end])) ++end;
      // In "a[b.c]" the next bracket after the dot is "]", so the dot belongs to the name and is
      // copied below.
      if (!closing_ahead[end]) {
        out.push_back(u';');
        i = end;
        continue;
      }
    }
    if (s[i] == u'[') {
      out.push_back(u';');
      i += (i + 1 < n && is_quote(s[i + 1])) ? 2 : 1;
      continue;
    }
    out.push_back(s[i]);
    ++i;
  }
  return out;
}

void classify_filter(segment& s, std::size_t depth) {
  const std::u16string loc = text::to_utf16(s.text);
  std::u16string body = loc;
  // If the pattern does not match, as when a line break sits inside the filter, or if the search
  // itself fails, the body stays the whole text with its "?(".
  if (auto m = pattern(kFilterBodyPattern).exec(loc); m && m->has_value()) body = std::u16string(group(loc, **m, 1));
  // Taken before the @-names are rewritten, so errors quote the filter as the user typed it.
  s.display = text::from_utf16(body);
  s.expression = rewrite_variables(s.display);
  s.uses_path = s.display.find("@path") != std::string::npos;
  auto nested = pattern(kNestedFilterPattern).exec(body);
  if (nested && nested->has_value()) {
    s.nested = true;
    s.nested_member = text::from_utf16(group(body, **nested, 1));
    // The outermost filter has depth 0, so with a limit of 32 the one at depth 31 may not open
    // another; it is flagged instead, which bounds the recursion between here and classify.
    if (depth + 1 >= kMaxNestedFilters) {
      s.too_deep = true;
    } else {
      s.inner.push_back(classify(text::from_utf16(group(body, **nested, 2)), depth + 1));
    }
  }
}

}  // namespace

std::string rewrite_variables(std::string_view code) {
  std::u16string s = text::to_utf16(code);
  s = replace_text(s, u"@parentProperty", u"_$_parentProperty");
  s = replace_text(s, u"@parent", u"_$_parent");
  s = replace_text(s, u"@property", u"_$_property");
  s = replace_text(s, u"@root", u"_$_root");
  std::u16string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t next = i + 1 < s.size() ? s[i + 1] : 0;
    // "@.price > 1" becomes "_$_v.price > 1", while the "@" in "a@b" stays as it is.
    if (s[i] == u'@' && i + 1 < s.size() &&
        (next == u'.' || next == u'[' || next == u')' || text::is_js_whitespace(next))) {
      out += u"_$_v";
    } else {
      out.push_back(s[i]);
    }
  }
  // The loop above leaves "@path" alone, since "p" is not one of the characters it looks for after
  // an "@".
  if (code.find("@path") != std::string_view::npos) out = replace_text(out, u"@path", u"_$_path");
  return text::from_utf16(out);
}

// The tests run in order and the first that fits wins; text that fits none stays a member, even
// when empty. A filter holding ":" gets past the slice test because its bounds are not digits, and
// a filter or script holding commas is recognised before the union test.
segment classify(std::string text, std::size_t depth) {
  segment s;
  s.text = std::move(text);
  const std::string_view t = s.text;
  if (t == "*") {
    s.kind = segment_kind::wildcard;
  } else if (t == "..") {
    s.kind = segment_kind::descent;
  } else if (t == "^") {
    s.kind = segment_kind::parent;
  } else if (t == "~") {
    s.kind = segment_kind::property_name;
  } else if (t == "$") {
    s.kind = segment_kind::root;
  } else if (parse_slice(t, s)) {
    s.kind = segment_kind::slice;
  } else if (t.starts_with("?(")) {
    s.kind = segment_kind::filter;
    classify_filter(s, depth);
  } else if (t.starts_with("(")) {
    s.kind = segment_kind::script;
    // The expression keeps its parentheses and display drops them: "(@.length-1)" gives
    // "(_$_v.length-1)" and "@.length-1".
    s.expression = rewrite_variables(s.text);
    s.uses_path = t.find("@path") != std::string_view::npos;
    std::string_view inner = t.substr(1);
    if (inner.ends_with(")")) inner.remove_suffix(1);
    s.display = std::string(inner);
  } else if (const auto type = type_selector(t)) {
    s.kind = segment_kind::type_selector;
    s.type = *type;
  } else if (t.starts_with("`")) {
    s.kind = segment_kind::backtick;
    if (t.find(',') != std::string_view::npos) {
      s.parts = union_parts(t, depth);
    } else {
      // Built by hand, because classify would see the same backtick text again and never end. The
      // fallback is a plain member whose name still includes the backtick.
      segment fallback;
      fallback.text = s.text;
      s.parts.push_back(std::move(fallback));
    }
    // Must come last in this branch: t views s.text, so it is no longer valid after this
    // assignment.
    s.text = std::string(t.substr(1));
  } else if (t.find(',') != std::string_view::npos) {
    s.kind = segment_kind::union_of;
    s.parts = union_parts(t, depth);
  }
  return s;
}

// "$.store['a.b'][?(@.x)]" passes through "$;store;a.b;" plus a placeholder and ends as the
// members "store" and "a.b" and the filter "?(@.x)". An empty query gives a single member with
// empty text.
result<std::vector<segment>> split_query(std::string_view query) {
  std::vector<std::u16string> set_aside;
  std::u16string q = text::to_utf16(query);
  auto step = replace_all(kTypeSelectorPattern, q, [](std::u16string_view s, const match& m) {
    return u";" + std::u16string(group(s, m, 0)) + u";";
  });
  if (!step) return step.error();
  // Expressions go first, so that dots, brackets and quotes inside them are out of reach of the
  // later passes.
  q = protect_quoted_names(set_aside_expressions(*step, set_aside));
  q = mark_separators(replace_text(q, u"~", u";~;"));
  q = replace_text(replace_text(q, u"%@%", u"."), u"%%@@%%", u"~");
  // "$;a^^" becomes "$;a;^;^;", one segment for each step up. This runs before the descent pass,
  // which would otherwise take doubled separators around a "^" for "..".
  step = replace_all(kCaretPattern, q, [](std::u16string_view s, const match& m) {
    std::u16string out = u";";
    for (const char16_t c : group(s, m, 1)) {
      out.push_back(c);
      out.push_back(u';');
    }
    return out;
  });
  if (!step) return step.error();
  step = replace_all(kDescentPattern, *step, [](std::u16string_view, const match&) { return std::u16string(u";..;"); });
  if (!step) return step.error();
  step = replace_all(kTrailingPattern, *step, [](std::u16string_view, const match&) { return std::u16string(); });
  if (!step) return step.error();

  std::vector<segment> out;
  // A view into step, which must not be assigned again while the loop runs.
  std::u16string_view rest = *step;
  while (true) {
    const std::size_t semicolon = rest.find(u';');
    const std::u16string_view piece = rest.substr(0, semicolon);
    std::string text = text::from_utf16(piece);
    // A piece holding a placeholder stands for that expression set aside above.
    const std::size_t mark = text.find(kPlaceholderWtf8);
    std::uint32_t index = json::member::kNotIndex;
    if (mark != std::string::npos) {
      const std::size_t from = mark + kPlaceholderWtf8.size();
      const std::size_t end = text.find(kPlaceholderEndWtf8, from);
      if (end != std::string::npos) index = json::array_index_of(std::string_view(text).substr(from, end - from));
    }
    // The number must name an expression that was set aside. Otherwise, as when the query itself
    // contains the marks around some other number, the piece is classified as it stands.
    if (index < set_aside.size()) {
      out.push_back(classify(text::from_utf16(set_aside[index])));
    } else {
      out.push_back(classify(std::move(text)));
    }
    if (semicolon == std::u16string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
  if (out.size() > 1 && out.front().kind == segment_kind::root) out.erase(out.begin());
  return out;
}

}  // namespace vellumtide::jsonpath
