/*
 * Implements JavaScript string methods over js_value. Methods that work by position first turn
 * self into UTF-16, because JavaScript counts code units, then convert their arguments, clamp the
 * positions into range and turn the result back with make. A failed argument conversion, pattern
 * compile or match comes back as an error in the result instead of a value. Variants of one
 * operation share a worker that takes flags: replace_with, pad and trim_where. Loops over regular
 * expression matches carry their own start offset, so they must step past empty matches
 * themselves.
 */
#include "engine/views/jsonpath/string_methods.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/utf.h"
#include "engine/text/case_mapping.h"

namespace vellumtide::jsonpath::string_methods {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A missing argument reads as undefined, so callers may ask for an index beyond the end.
js_value arg(args a, std::size_t i) { return i < a.size() ? a[i] : js_value(); }

std::u16string units(const js_value& v) { return text::to_utf16(v.as_string()); }

js_value make(std::u16string_view s) { return js_value::string(text::from_utf16(s)); }

error too_long() { return error{error_kind::limit, std::string(kInvalidStringLength)}; }

// ToIntegerOrInfinity, with a default for an absent argument.
result<double> integer_arg(args a, std::size_t i, double fallback) {
  const js_value v = arg(a, i);
  if (v.type() == js_type::undefined) return fallback;
  auto n = to_number(v);
  if (!n) return n;
  // NaN must not reach clamp_index: it fails both comparisons there and would be cast. Infinity
  // passes through trunc unchanged.
  if (std::isnan(*n)) return 0.0;
  return std::trunc(*n);
}

result<std::u16string> text_arg(args a, std::size_t i) {
  auto s = to_string(arg(a, i));
  if (!s) return s.error();
  return text::to_utf16(*s);
}

// Maps an integer or infinite index into 0..length. The checks run on the double, since casting an
// out-of-range double to size_t is undefined. With length 5, -2 gives 0, 3 gives 3 and infinity
// gives 5.
std::size_t clamp_index(double d, std::size_t length) {
  if (d <= 0) return 0;
  if (d >= static_cast<double>(length)) return length;
  return static_cast<std::size_t>(d);
}

// A relative index as slice and at read it: negative counts from the end.
std::size_t relative_index(double d, std::size_t length) {
  // With length 6, -2 becomes 4, while -9 becomes -3 and is then clamped to 0.
  if (d < 0) d += static_cast<double>(length);
  return clamp_index(d, length);
}

// The pointer carries no data: nullptr means the argument is acceptable, and callers look only for
// an error.
result<void*> refuse_regex(const js_value& v, std::string_view method) {
  if (v.type() == js_type::regex) {
    return error{error_kind::invalid_input,
                 "First argument to String.prototype." + std::string(method) + " must not be a regular expression"};
  }
  return nullptr;
}

// The regular expression an argument stands for: itself, or its text compiled as a pattern.
result<std::shared_ptr<const js_regex>> regex_arg(const js_value& v, std::string_view flags) {
  // An existing regular expression is wrapped in a shared_ptr without an owner, so nothing is
  // freed; the pointer is valid only while that js_regex lives.
  if (const js_regex* re = v.as_regex()) return std::shared_ptr<const js_regex>(std::shared_ptr<const js_regex>{}, re);
  std::string source;
  if (v.type() != js_type::undefined) {
    auto s = to_string(v);
    if (!s) return s.error();
    source = std::move(*s);
  }
  auto compiled = text::ecma_regex::compile(source, flags);
  if (!compiled) return compiled.error();
  auto out = std::make_shared<js_regex>();
  out->re = std::move(*compiled);
  out->source = source.empty() ? "(?:)" : source;
  out->flags = std::string(flags);
  return std::shared_ptr<const js_regex>(std::move(out));
}

js_value group_value(const std::u16string& subject, const std::optional<text::ecma_regex::span16>& g) {
  // A group that took no part in the match gives undefined, unlike one that matched empty text.
  if (!g) return {};
  return make(std::u16string_view(subject).substr(g->start, g->end - g->start));
}

// GetSubstitution: $$, $&, $`, $' and $n / $nn in a replacement text.
std::u16string substitute(const std::u16string& subject, const text::ecma_regex::match& m, std::u16string_view replacement) {
  std::u16string out;
  const auto& whole = *m.groups[0];
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    const char16_t c = replacement[i];
    if (c != u'$' || i + 1 >= replacement.size()) {
      out.push_back(c);
      continue;
    }
    const char16_t n = replacement[i + 1];
    if (n == u'$') {
      out.push_back(u'$');
      ++i;
    } else if (n == u'&') {
      out.append(subject, whole.start, whole.end - whole.start);
      ++i;
    } else if (n == u'`') {
      out.append(subject, 0, whole.start);
      ++i;
    } else if (n == u'\'') {
      out.append(subject, whole.end);
      ++i;
    } else if (n >= u'0' && n <= u'9') {
      std::size_t index = n - u'0';
      std::size_t used = 1;
      // Two digits win only when such a group exists. With 12 capture groups, $12 is group 12;
      // with 3 of them it is group 1 followed by the text 2.
      if (i + 2 < replacement.size() && replacement[i + 2] >= u'0' && replacement[i + 2] <= u'9') {
        const std::size_t two = index * 10 + (replacement[i + 2] - u'0');
        if (two >= 1 && two < m.groups.size()) {
          index = two;
          used = 2;
        }
      }
      if (index >= 1 && index < m.groups.size()) {
        // A group that exists but did not match adds nothing, yet its digits are still consumed.
        // The loop's own ++i accounts for the $.
        if (m.groups[index]) out.append(subject, m.groups[index]->start, m.groups[index]->end - m.groups[index]->start);
        i += used;
      } else {
        // $0 or a number beyond the last group stays literal: the $ is written here and the next
        // rounds copy the digits.
        out.push_back(c);
      }
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The replacement is converted before the pattern is looked at, so its error is reported even when
// nothing would match. In both branches, copied marks how much of the subject has been written,
// and the text between it and the next match is flushed before the substitution.
result<js_value> replace_with(const js_value& self, args a, bool all) {
  const std::u16string subject = units(self);
  auto replacement = text_arg(a, 1);
  if (!replacement) return replacement.error();
  const js_value pattern = arg(a, 0);
  std::u16string out;
  if (const js_regex* re = pattern.as_regex()) {
    if (all && !re->re.global()) {
      return error{error_kind::invalid_input, "replaceAll must be called with a global RegExp"};
    }
    std::size_t from = 0;
    std::size_t copied = 0;
    while (from <= subject.size()) {
      auto found = re->re.exec(subject, from);
      if (!found) return found.error();
      if (!found->has_value()) break;
      const auto& m = **found;
      out.append(subject, copied, m.groups[0]->start - copied);
      out += substitute(subject, m, *replacement);
      if (out.size() > kMaxStringBytes) return too_long();
      copied = m.groups[0]->end;
      if (!re->re.global()) break;
      // After an empty match the search moves on one unit but copied stays, so the skipped unit is
      // written by the next flush. A global empty pattern on ab with the replacement - matches at
      // 0, 1 and 2 and gives -a-b-.
      from = m.groups[0]->end == m.groups[0]->start ? copied + 1 : copied;
    }
    if (copied < subject.size()) out.append(subject, copied);
    return make(out);
  }
  auto needle = to_string(pattern);
  if (!needle) return needle.error();
  const std::u16string search = text::to_utf16(*needle);
  std::size_t at = 0;
  std::size_t copied = 0;
  while (at <= subject.size()) {
    const std::size_t found = subject.find(search, at);
    if (found == std::u16string::npos) break;
    text::ecma_regex::match m;
    // A plain text match is passed on with group 0 only, so $& works while $1 stays literal.
    m.groups.push_back(text::ecma_regex::span16{found, found + search.size()});
    out.append(subject, copied, found - copied);
    out += substitute(subject, m, *replacement);
    if (out.size() > kMaxStringBytes) return too_long();
    copied = found + search.size();
    if (!all) break;
    // Empty search text is found at every position, so at must pass found or the loop would never
    // end.
    at = search.empty() ? found + 1 : copied;
  }
  if (copied < subject.size()) out.append(subject, copied);
  return make(out);
}

result<js_value> pad(const js_value& self, args a, bool at_start) {
  const std::u16string s = units(self);
  auto target = integer_arg(a, 0, 0);
  if (!target) return target.error();
  std::u16string fill = u" ";
  if (arg(a, 1).type() != js_type::undefined) {
    auto f = text_arg(a, 1);
    if (!f) return f.error();
    fill = std::move(*f);
  }
  // An empty fill has to return here, as the loop below would never reach its length. The next
  // check stops infinity, so the cast sees only a finite target above s.size().
  if (*target <= static_cast<double>(s.size()) || fill.empty()) return make(s);
  if (*target > static_cast<double>(kMaxStringBytes)) return too_long();
  const std::size_t missing = static_cast<std::size_t>(*target) - s.size();
  std::u16string padding;
  while (padding.size() < missing) padding += fill;
  // The last copy of fill may overshoot: for 5 missing units, abc grows to abcabc and is cut to
  // abcab.
  padding.resize(missing);
  return make(at_start ? padding + s : s + padding);
}

result<js_value> trim_where(const js_value& self, bool start, bool end) {
  const std::u16string s = units(self);
  std::size_t b = 0;
  std::size_t e = s.size();
  while (start && b < e && text::is_js_whitespace(s[b])) ++b;
  while (end && e > b && text::is_js_whitespace(s[e - 1])) --e;
  return make(std::u16string_view(s).substr(b, e - b));
}

}  // namespace

// Matches from the start of the subject. Item 0 is the whole match, and the capture groups follow
// in order.
result<js_value> exec(const js_regex& re, const std::u16string& subject) {
  auto found = re.re.exec(subject, 0);
  if (!found) return found.error();
  if (!found->has_value()) return js_value::null();
  std::vector<js_value> items;
  for (const auto& g : (*found)->groups) items.push_back(group_value(subject, g));
  return js_value::list(std::move(items));
}

result<js_value> includes(const js_value& self, args a) {
  // The refusal comes before any conversion; without it the regex would be searched for as
  // ordinary text.
  if (auto refused = refuse_regex(arg(a, 0), "includes"); !refused) return refused.error();
  const std::u16string s = units(self);
  auto search = text_arg(a, 0);
  auto position = integer_arg(a, 1, 0);
  if (!search) return search.error();
  if (!position) return position.error();
  return js_value::boolean(s.find(*search, clamp_index(*position, s.size())) != std::u16string::npos);
}

result<js_value> starts_with(const js_value& self, args a) {
  if (auto refused = refuse_regex(arg(a, 0), "startsWith"); !refused) return refused.error();
  const std::u16string s = units(self);
  auto search = text_arg(a, 0);
  auto position = integer_arg(a, 1, 0);
  if (!search) return search.error();
  if (!position) return position.error();
  return js_value::boolean(std::u16string_view(s).substr(clamp_index(*position, s.size())).starts_with(*search));
}

result<js_value> ends_with(const js_value& self, args a) {
  if (auto refused = refuse_regex(arg(a, 0), "endsWith"); !refused) return refused.error();
  const std::u16string s = units(self);
  auto search = text_arg(a, 0);
  // This argument is where the text is taken to end, so an absent one means the full length. On
  // abcd, an end of 3 compares against the tail of abc.
  auto end = integer_arg(a, 1, kInfinity);
  if (!search) return search.error();
  if (!end) return end.error();
  return js_value::boolean(std::u16string_view(s).substr(0, clamp_index(*end, s.size())).ends_with(*search));
}

result<js_value> index_of(const js_value& self, args a) {
  const std::u16string s = units(self);
  auto search = text_arg(a, 0);
  auto from = integer_arg(a, 1, 0);
  if (!search) return search.error();
  if (!from) return from.error();
  const std::size_t found = s.find(*search, clamp_index(*from, s.size()));
  return js_value::number(found == std::u16string::npos ? -1.0 : static_cast<double>(found));
}

result<js_value> last_index_of(const js_value& self, args a) {
  const std::u16string s = units(self);
  auto search = text_arg(a, 0);
  if (!search) return search.error();
  double from = kInfinity;
  if (arg(a, 1).type() != js_type::undefined) {
    auto n = to_number(arg(a, 1));
    if (!n) return n.error();
    // NaN means searching from the end, while integer_arg would make it 0, so the conversion is
    // written out here.
    if (!std::isnan(*n)) from = std::trunc(*n);
  }
  // rfind takes the last allowed start of a match, not its end: on abab, searching for ab from 1
  // gives 0.
  const std::size_t found = s.rfind(*search, clamp_index(from, s.size()));
  return js_value::number(found == std::u16string::npos ? -1.0 : static_cast<double>(found));
}

result<js_value> to_lower_case(const js_value& self, args) { return js_value::string(text::lower_case(self.as_string())); }
result<js_value> to_upper_case(const js_value& self, args) { return js_value::string(text::upper_case(self.as_string())); }
result<js_value> trim(const js_value& self, args) { return trim_where(self, true, true); }
result<js_value> trim_start(const js_value& self, args) { return trim_where(self, true, false); }
result<js_value> trim_end(const js_value& self, args) { return trim_where(self, false, true); }

result<js_value> slice(const js_value& self, args a) {
  const std::u16string s = units(self);
  auto start = integer_arg(a, 0, 0);
  auto end = integer_arg(a, 1, kInfinity);
  if (!start) return start.error();
  if (!end) return end.error();
  const std::size_t b = relative_index(*start, s.size());
  const std::size_t e = relative_index(*end, s.size());
  // Ends that meet or cross give an empty string. On abcdef, slice(-3, -1) runs from 3 to 5 and
  // gives de.
  return make(b < e ? std::u16string_view(s).substr(b, e - b) : std::u16string_view());
}

result<js_value> substring(const js_value& self, args a) {
  const std::u16string s = units(self);
  auto start = integer_arg(a, 0, 0);
  auto end = integer_arg(a, 1, kInfinity);
  if (!start) return start.error();
  if (!end) return end.error();
  std::size_t b = clamp_index(*start, s.size());
  std::size_t e = clamp_index(*end, s.size());
  // Negative ends have become 0 instead of counting from the back, and reversed ends are swapped:
  // on abcdef, substring(4, 1) gives bcd.
  if (b > e) std::swap(b, e);
  return make(std::u16string_view(s).substr(b, e - b));
}

result<js_value> substr(const js_value& self, args a) {
  const std::u16string s = units(self);
  auto start = integer_arg(a, 0, 0);
  auto length = integer_arg(a, 1, kInfinity);
  if (!start) return start.error();
  if (!length) return length.error();
  const std::size_t b = relative_index(*start, s.size());
  // b is at most s.size(), so the subtraction cannot wrap. On abcdef, substr(-2, 5) starts at 4
  // and its length is cut to 2.
  const std::size_t n = clamp_index(*length, s.size() - b);
  return make(std::u16string_view(s).substr(b, n));
}

result<js_value> char_at(const js_value& self, args a) {
  const std::u16string s = units(self);
  auto i = integer_arg(a, 0, 0);
  if (!i) return i.error();
  // Out of range gives an empty string here, NaN in char_code_at and undefined in at. An index of
  // -0.5 was truncated to negative zero, which is not below 0 and reads the first unit.
  if (*i < 0 || *i >= static_cast<double>(s.size())) return js_value::string("");
  return make(std::u16string_view(s).substr(static_cast<std::size_t>(*i), 1));
}

result<js_value> char_code_at(const js_value& self, args a) {
  const std::u16string s = units(self);
  auto i = integer_arg(a, 0, 0);
  if (!i) return i.error();
  if (*i < 0 || *i >= static_cast<double>(s.size())) return js_value::number(std::numeric_limits<double>::quiet_NaN());
  return js_value::number(s[static_cast<std::size_t>(*i)]);
}

result<js_value> at(const js_value& self, args a) {
  const std::u16string s = units(self);
  auto i = integer_arg(a, 0, 0);
  if (!i) return i.error();
  // The index is not clamped, because one before the start must give undefined: with length 3, -1
  // becomes 2 but -4 becomes -1.
  const double k = *i < 0 ? *i + static_cast<double>(s.size()) : *i;
  if (k < 0 || k >= static_cast<double>(s.size())) return js_value();
  return make(std::u16string_view(s).substr(static_cast<std::size_t>(k), 1));
}

result<js_value> pad_start(const js_value& self, args a) { return pad(self, a, true); }
result<js_value> pad_end(const js_value& self, args a) { return pad(self, a, false); }

result<js_value> repeat(const js_value& self, args a) {
  auto count = integer_arg(a, 0, 0);
  if (!count) return count.error();
  if (*count < 0 || std::isinf(*count)) {
    return error{error_kind::invalid_input, "Invalid count value: " + number_to_string(*count)};
  }
  const std::string_view s = self.as_string();
  // An empty string must return here: its product with a huge count is 0, so the size check would
  // let the loop run that many times.
  if (s.empty() || *count == 0) return js_value::string("");
  // The product is formed in doubles, where a large count cannot wrap around as it could in
  // size_t.
  if (*count * static_cast<double>(s.size()) > static_cast<double>(kMaxStringBytes)) return too_long();
  std::string out;
  for (double i = 0; i < *count; ++i) out += s;
  return js_value::string(std::move(out));
}

result<js_value> concat(const js_value& self, args a) {
  std::string out(self.as_string());
  for (const js_value& v : a) {
    auto s = to_string(v);
    if (!s) return s.error();
    out += *s;
    if (out.size() > kMaxStringBytes) return too_long();
  }
  return js_value::string(std::move(out));
}

result<js_value> split(const js_value& self, args a) {
  const std::u16string s = units(self);
  double limit = 4294967295.0;
  if (arg(a, 1).type() != js_type::undefined) {
    auto n = to_number(arg(a, 1));
    if (!n) return n.error();
    limit = to_uint32(*n);
  }
  std::vector<js_value> out;
  const js_value separator = arg(a, 0);
  if (limit == 0) return js_value::list({});
  if (separator.type() == js_type::undefined) return js_value::list({make(s)});
  const auto push = [&](std::u16string_view piece) {
    out.push_back(make(piece));
    return static_cast<double>(out.size()) >= limit;
  };
  if (const js_regex* re = separator.as_regex()) {
    // The loop below needs at least one unit, so empty text is decided here: a pattern that
    // matches it gives no pieces, any other gives the text itself.
    if (s.empty()) {
      auto m = re->re.exec(s, 0);
      if (!m) return m.error();
      if (m->has_value() && (*m)->groups[0]->end == 0) return js_value::list({});
      return js_value::list({make(s)});
    }
    // p is where the current piece starts and q where the next search starts; q runs ahead when an
    // empty match is skipped.
    std::size_t p = 0;
    std::size_t q = 0;
    while (q < s.size()) {
      auto found = re->re.exec(s, q);
      if (!found) return found.error();
      if (!found->has_value() || (**found).groups[0]->start >= s.size()) break;
      const auto& m = **found;
      const std::size_t e = std::min(m.groups[0]->end, s.size());
      // A match that ends where the piece starts would split off nothing, so the search moves on
      // one unit. With an empty pattern on ab, the match at 0 is skipped, the one at 1 splits off
      // a, and the rest is b.
      if (e == p) {
        q = m.groups[0]->start + 1;
        continue;
      }
      if (push(std::u16string_view(s).substr(p, m.groups[0]->start - p))) return js_value::list(std::move(out));
      // Captured groups are placed between the pieces and count toward the limit too.
      for (std::size_t g = 1; g < m.groups.size(); ++g) {
        out.push_back(group_value(s, m.groups[g]));
        if (static_cast<double>(out.size()) >= limit) return js_value::list(std::move(out));
      }
      p = e;
      q = p;
    }
    // The rest is a piece even when empty, so text that ends in a separator gives a trailing empty
    // string.
    push(std::u16string_view(s).substr(p));
    return js_value::list(std::move(out));
  }
  auto sep = to_string(separator);
  if (!sep) return sep.error();
  const std::u16string needle = text::to_utf16(*sep);
  // An empty separator is handled apart, because find would return the same position each time and
  // the loop below would not advance.
  if (needle.empty()) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Pieces are single code units, so a surrogate pair comes apart into two.
      if (push(std::u16string_view(s).substr(i, 1))) break;
    }
    return js_value::list(std::move(out));
  }
  std::size_t at = 0;
  while (true) {
    const std::size_t found = s.find(needle, at);
    if (found == std::u16string::npos) break;
    if (push(std::u16string_view(s).substr(at, found - at))) return js_value::list(std::move(out));
    at = found + needle.size();
  }
  push(std::u16string_view(s).substr(at));
  return js_value::list(std::move(out));
}

result<js_value> match(const js_value& self, args a) {
  auto re = regex_arg(arg(a, 0), "");
  if (!re) return re.error();
  const std::u16string s = units(self);
  // Without a global pattern the result is exec's array, groups included; the loop below collects
  // whole matches only.
  if (!(*re)->re.global()) return exec(**re, s);
  std::vector<js_value> out;
  std::size_t from = 0;
  while (from <= s.size()) {
    auto found = (*re)->re.exec(s, from);
    if (!found) return found.error();
    if (!found->has_value()) break;
    const auto& whole = *(**found).groups[0];
    out.push_back(make(std::u16string_view(s).substr(whole.start, whole.end - whole.start)));
    from = whole.end == whole.start ? whole.end + 1 : whole.end;
  }
  // No match at all is null, not an empty list, in line with exec.
  if (out.empty()) return js_value::null();
  return js_value::list(std::move(out));
}

result<js_value> search(const js_value& self, args a) {
  auto re = regex_arg(arg(a, 0), "");
  if (!re) return re.error();
  auto found = (*re)->re.exec(units(self), 0);
  if (!found) return found.error();
  return js_value::number(found->has_value() ? static_cast<double>((**found).groups[0]->start) : -1.0);
}

result<js_value> replace(const js_value& self, args a) { return replace_with(self, a, false); }
result<js_value> replace_all(const js_value& self, args a) { return replace_with(self, a, true); }

result<js_value> value_of(const js_value& self, args) { return self; }

}  // namespace vellumtide::jsonpath::string_methods
