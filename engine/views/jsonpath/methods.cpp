/*
 * Carries out the built-in methods of lists, numbers, booleans, regular expressions and objects,
 * and joins them with the string methods in one table keyed by receiver type and name. find_method
 * searches that table, and a call passes the matching function its receiver and a span of
 * arguments. The functions rely on the receiver having the type of their table row and do not
 * check it. They never change the receiver: a new list or string is built instead, and arguments
 * that cannot be used come back as errors.
 */
#include "engine/views/jsonpath/methods.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "engine/text/utf.h"
#include "engine/views/jsonpath/string_methods.h"

namespace vellumtide::jsonpath {
namespace {

using args = std::span<const js_value>;

// A missing argument reads as undefined, so a method may look at more arguments than it was given.
js_value arg(args a, std::size_t i) { return i < a.size() ? a[i] : js_value(); }

// Undefined gives the fallback, whether left out or passed. NaN becomes 0, and fractions are cut
// towards zero: -2.9 gives -2. Infinities pass through, so callers must limit the result before
// casting it to an integer.
result<double> integer_arg(args a, std::size_t i, double fallback) {
  const js_value v = arg(a, i);
  if (v.type() == js_type::undefined) return fallback;
  auto n = to_number(v);
  if (!n) return n;
  return std::isnan(*n) ? 0.0 : std::trunc(*n);
}

// Negative positions count from the end, and the result is held to 0..length: for length 5, -2
// gives 3, -9 gives 0 and 9 gives 5. Limiting before the cast keeps infinities and huge values
// away from it.
std::size_t relative_index(double d, std::size_t length) {
  if (d < 0) d += static_cast<double>(length);
  if (d <= 0) return 0;
  if (d >= static_cast<double>(length)) return length;
  return static_cast<std::size_t>(d);
}

// --- lists ---

result<js_value> list_includes(const js_value& self, args a) {
  auto from = integer_arg(a, 1, 0);
  if (!from) return from.error();
  const std::size_t n = self.array_length();
  for (std::size_t i = relative_index(*from, n); i < n; ++i) {
    // same_value_zero makes NaN findable here, while indexOf compares strictly and answers -1 for
    // it.
    if (same_value_zero(self.array_at(i), arg(a, 0))) return js_value::boolean(true);
  }
  return js_value::boolean(false);
}

result<js_value> list_index_of(const js_value& self, args a) {
  auto from = integer_arg(a, 1, 0);
  if (!from) return from.error();
  const std::size_t n = self.array_length();
  for (std::size_t i = relative_index(*from, n); i < n; ++i) {
    if (strict_equal(self.array_at(i), arg(a, 0))) return js_value::number(static_cast<double>(i));
  }
  return js_value::number(-1);
}

result<js_value> list_last_index_of(const js_value& self, args a) {
  const std::size_t n = self.array_length();
  // The test lowers i before the body runs, so the body sees n-1 down to 0 and an empty list skips
  // it. A plain i >= 0 test would always hold for an unsigned counter.
  for (std::size_t i = n; i-- > 0;) {
    if (strict_equal(self.array_at(i), arg(a, 0))) return js_value::number(static_cast<double>(i));
  }
  return js_value::number(-1);
}

result<js_value> list_join(const js_value& self, args a) {
  std::string separator = ",";
  // Undefined means a comma, but null is converted like other values and separates the items with
  // the word null.
  if (arg(a, 0).type() != js_type::undefined) {
    auto s = to_string(arg(a, 0));
    if (!s) return s.error();
    separator = std::move(*s);
  }
  std::string out;
  const std::size_t n = self.array_length();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) out += separator;
    const js_value item = self.array_at(i);
    // The separator was already added, so the empty place shows: [1,null,2] joined with "-" gives
    // 1--2.
    if (item.is_nullish()) continue;
    auto s = to_string(item);
    if (!s) return s.error();
    out += *s;
    if (out.size() > kMaxStringBytes) return error{error_kind::limit, std::string(kInvalidStringLength)};
  }
  return js_value::string(std::move(out));
}

// Drops the call's arguments, so the separator is always a comma.
result<js_value> list_to_string(const js_value& self, args) { return list_join(self, {}); }

result<js_value> list_slice(const js_value& self, args a) {
  const std::size_t n = self.array_length();
  auto start = integer_arg(a, 0, 0);
  // Infinity stands for "to the end"; relative_index cuts it down to the length.
  auto end = integer_arg(a, 1, std::numeric_limits<double>::infinity());
  if (!start) return start.error();
  if (!end) return end.error();
  std::vector<js_value> out;
  // If the start is at or past the end, the loop does not run and the result is an empty list, as
  // for slice(3, 1).
  for (std::size_t i = relative_index(*start, n), e = relative_index(*end, n); i < e; ++i) out.push_back(self.array_at(i));
  return js_value::list(std::move(out));
}

result<js_value> list_concat(const js_value& self, args a) {
  std::vector<js_value> out;
  for (std::size_t i = 0; i < self.array_length(); ++i) out.push_back(self.array_at(i));
  for (const js_value& v : a) {
    // List arguments are spread by one level only: [1].concat([2,[3]], 4) gives [1,2,[3],4].
    if (v.type() == js_type::array) {
      for (std::size_t i = 0; i < v.array_length(); ++i) out.push_back(v.array_at(i));
    } else {
      out.push_back(v);
    }
  }
  return js_value::list(std::move(out));
}

result<js_value> list_at(const js_value& self, args a) {
  auto i = integer_arg(a, 0, 0);
  if (!i) return i.error();
  const double n = static_cast<double>(self.array_length());
  // Out-of-range positions are not pulled in as relative_index would do: on 3 items, -4 gives k =
  // -1 and so undefined.
  const double k = *i < 0 ? *i + n : *i;
  if (k < 0 || k >= n) return js_value();
  return self.array_at(static_cast<std::size_t>(k));
}

// --- numbers ---

// Number.prototype.toFixed: the exact decimal value rounded half away from zero.
result<js_value> number_to_fixed(const js_value& self, args a) {
  auto digits = integer_arg(a, 0, 0);
  if (!digits) return digits.error();
  if (*digits < 0 || *digits > 100) {
    return error{error_kind::invalid_input, "toFixed() digits argument must be between 0 and 100"};
  }
  const double x = self.as_number();
  // From here on the magnitude has at most 21 digits before the point, and both buffers below
  // depend on that.
  if (!std::isfinite(x) || std::fabs(x) >= 1e21) return js_value::string(number_to_string(x));
  const int f = static_cast<int>(*digits);
  const double magnitude = std::fabs(x);
  // printf rounds exact ties to even; ECMAScript takes the larger candidate, so look at the
  // exact expansion (every double has one within 1100 fractional digits).
  static thread_local std::array<char, 1500> exact;
  // 21 digits, the point, 1100 decimals and the terminator make 1123 characters, which fit in the
  // 1500.
  std::snprintf(exact.data(), exact.size(), "%.1100f", magnitude);
  std::string text(exact.data());
  const std::size_t point = text.find('.');
  // A tie is a 5 right after the last kept digit with only zeros behind it. 2.5 with f = 0 is one.
  // 1.005 with f = 2 is not, because the stored double expands to 1.00499... and rounds down.
  bool tie = text[point + 1 + static_cast<std::size_t>(f)] == '5';
  for (std::size_t i = point + 2 + static_cast<std::size_t>(f); tie && i < text.size(); ++i) tie = text[i] == '0';
  std::string out;
  if (tie) {
    out = text.substr(0, point + 1 + static_cast<std::size_t>(f));
    // With no decimals the cut leaves a bare point at the end, which has to go.
    if (f == 0) out.pop_back();
    std::size_t i = out.size();
    // Adds one to the last kept digit in the text itself, turning 9s into 0s and stepping over the
    // point: 0.125 with f = 2 goes from 0.12 to 0.13.
    while (i-- > 0) {
      if (out[i] == '.') continue;
      if (out[i] == '9') {
        out[i] = '0';
        continue;
      }
      ++out[i];
      break;
    }
    // The index wraps only when the loop ran out of digits, meaning that all of them were 9: 9.5
    // with f = 0 goes from 9 to 0, and the 1 in front makes it 10.
    if (i == static_cast<std::size_t>(-1)) out.insert(out.begin(), '1');
  } else {
    std::array<char, 160> buffer;
    // Without a tie the nearest candidate is unique, so printf's own rounding gives the right
    // text. 21 digits, the point and 100 decimals fit in the buffer.
    std::snprintf(buffer.data(), buffer.size(), "%.*f", f, magnitude);
    out = buffer.data();
  }
  // The sign goes on last because the rounding worked on the magnitude. Negative zero is not below
  // 0 and gets none, while -0.4 with f = 0 gives -0.
  if (x < 0) out.insert(out.begin(), '-');
  return js_value::string(std::move(out));
}

// Number.prototype.toString with a radix other than 10: the fraction gets as many digits
// as it takes to tell the double from its neighbours, as browsers write it.
std::string radix_text(double x, int radix) {
  static constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  const bool negative = x < 0;
  const double value = std::fabs(x);
  double integer = std::floor(value);
  double fraction = value - integer;
  // Half the distance to the next double up, the precision to which digits are worth writing. For
  // the smallest doubles that half would round to 0, so the lower bound keeps delta positive.
  double delta = std::max(0.5 * (std::nextafter(value, std::numeric_limits<double>::infinity()) - value),
                          std::numeric_limits<double>::denorm_min());
  std::string fraction_digits;
  if (fraction >= delta) {
    do {
      // Scaling both by the radix moves the next digit in front of the point and keeps the
      // comparison with delta fair. For 0.5 in radix 2 the fraction becomes 1, the digit 1 is
      // written, nothing remains and the text is 0.1.
      fraction *= radix;
      delta *= radix;
      const int digit = static_cast<int>(fraction);
      fraction_digits.push_back(kDigits[static_cast<std::size_t>(digit)]);
      fraction -= digit;
      // Stops early by rounding up when the rest is over a half, or exactly a half after an odd
      // digit, and the next higher digit lies within delta of the value.
      if ((fraction > 0.5 || (fraction == 0.5 && (digit & 1))) && fraction + delta > 1) {
        // Round up, carrying into the integer part when every digit overflows.
        while (true) {
          // Each written digit was the highest of the radix and has been dropped, so the carry
          // goes to the integer part and no fraction is left.
          if (fraction_digits.empty()) {
            integer += 1;
            break;
          }
          const char c = fraction_digits.back();
          fraction_digits.pop_back();
          const int d = c > '9' ? c - 'a' + 10 : c - '0';
          // A digit that can grow takes the carry and ends the loop. The highest digit would turn
          // into a trailing zero, so it stays removed and the carry moves left.
          if (d + 1 < radix) {
            fraction_digits.push_back(kDigits[static_cast<std::size_t>(d + 1)]);
            break;
          }
        }
        break;
      }
    } while (fraction >= delta);
  }
  std::string integer_digits;
  // Digits below the double's precision are written as zeros.
  while (integer / radix >= 9007199254740992.0) {
    integer /= radix;
    integer_digits.push_back('0');
  }
  // Runs at least once, so 0 is written as "0". Digits come out lowest first, which is why the
  // sign is pushed last and the text is then read backwards: 26 in radix 16 gives "a", then "1",
  // and so 1a.
  do {
    const double remainder = std::fmod(integer, radix);
    integer_digits.push_back(kDigits[static_cast<std::size_t>(remainder)]);
    integer = (integer - remainder) / radix;
  } while (integer > 0);
  if (negative) integer_digits.push_back('-');
  std::string out(integer_digits.rbegin(), integer_digits.rend());
  if (!fraction_digits.empty()) out += "." + fraction_digits;
  return out;
}

result<js_value> number_method_to_string(const js_value& self, args a) {
  auto radix = integer_arg(a, 0, 10);
  if (!radix) return radix.error();
  // The upper bound matches the 36 characters of kDigits. The test also stops infinities before
  // the cast to int, and NaN has already become 0, which is refused.
  if (*radix < 2 || *radix > 36) {
    return error{error_kind::invalid_input, "toString() radix must be between 2 and 36"};
  }
  const double x = self.as_number();
  // Infinities must not get to radix_text: dividing one by the radix leaves it infinite, so the
  // loop there would not end.
  if (*radix == 10 || !std::isfinite(x)) return js_value::string(jsonpath::number_to_string(x));
  return js_value::string(radix_text(x, static_cast<int>(*radix)));
}

result<js_value> value_of(const js_value& self, args) { return self; }

result<js_value> boolean_to_string(const js_value& self, args) {
  return js_value::string(self.as_bool() ? "true" : "false");
}

// --- regular expressions ---

result<js_value> regex_test(const js_value& self, args a) {
  auto s = to_string(arg(a, 0));
  if (!s) return s.error();
  auto found = self.as_regex()->re.test(*s);
  // A failed result means that the match could not be carried out, which is different from a
  // result holding false for no match.
  if (!found) return found.error();
  return js_value::boolean(*found);
}

result<js_value> regex_exec(const js_value& self, args a) {
  auto s = to_string(arg(a, 0));
  if (!s) return s.error();
  // as_regex is not null here, because find_method gives out this entry only for regular
  // expressions.
  return string_methods::exec(*self.as_regex(), text::to_utf16(*s));
}

result<js_value> any_to_string(const js_value& self, args) {
  auto s = to_string(self);
  if (!s) return s.error();
  return js_value::string(std::move(*s));
}

// --- objects ---

result<js_value> object_has_own_property(const js_value& self, args a) {
  auto name = to_string(arg(a, 0));
  if (!name) return name.error();
  // Tests for the key, not its value, so a key holding null counts. Built-in names such as
  // toString do not count unless the document has them as keys.
  return js_value::boolean(self.json_node()->find(*name) != nullptr);
}

namespace sm = string_methods;

// Receiver type and name together form the key, so the pair must stay unique; the same name may
// serve several types with different functions. Bound methods keep plain pointers to these rows,
// which works because the table lives as long as the program.
constexpr std::array kMethods{
    method_entry{js_type::string, "includes", sm::includes},
    method_entry{js_type::string, "startsWith", sm::starts_with},
    method_entry{js_type::string, "endsWith", sm::ends_with},
    method_entry{js_type::string, "indexOf", sm::index_of},
    method_entry{js_type::string, "lastIndexOf", sm::last_index_of},
    method_entry{js_type::string, "toLowerCase", sm::to_lower_case},
    method_entry{js_type::string, "toUpperCase", sm::to_upper_case},
    method_entry{js_type::string, "toLocaleLowerCase", sm::to_lower_case},
    method_entry{js_type::string, "toLocaleUpperCase", sm::to_upper_case},
    method_entry{js_type::string, "trim", sm::trim},
    method_entry{js_type::string, "trimStart", sm::trim_start},
    method_entry{js_type::string, "trimEnd", sm::trim_end},
    method_entry{js_type::string, "slice", sm::slice},
    method_entry{js_type::string, "substring", sm::substring},
    method_entry{js_type::string, "substr", sm::substr},
    method_entry{js_type::string, "charAt", sm::char_at},
    method_entry{js_type::string, "charCodeAt", sm::char_code_at},
    method_entry{js_type::string, "at", sm::at},
    method_entry{js_type::string, "padStart", sm::pad_start},
    method_entry{js_type::string, "padEnd", sm::pad_end},
    method_entry{js_type::string, "repeat", sm::repeat},
    method_entry{js_type::string, "concat", sm::concat},
    method_entry{js_type::string, "split", sm::split},
    method_entry{js_type::string, "match", sm::match},
    method_entry{js_type::string, "search", sm::search},
    method_entry{js_type::string, "replace", sm::replace},
    method_entry{js_type::string, "replaceAll", sm::replace_all},
    method_entry{js_type::string, "toString", sm::value_of},
    method_entry{js_type::string, "valueOf", sm::value_of},
    method_entry{js_type::array, "includes", list_includes},
    method_entry{js_type::array, "indexOf", list_index_of},
    method_entry{js_type::array, "lastIndexOf", list_last_index_of},
    method_entry{js_type::array, "join", list_join},
    method_entry{js_type::array, "slice", list_slice},
    method_entry{js_type::array, "concat", list_concat},
    method_entry{js_type::array, "at", list_at},
    method_entry{js_type::array, "toString", list_to_string},
    method_entry{js_type::number, "toFixed", number_to_fixed},
    method_entry{js_type::number, "toString", number_method_to_string},
    method_entry{js_type::number, "valueOf", value_of},
    method_entry{js_type::boolean, "toString", boolean_to_string},
    method_entry{js_type::boolean, "valueOf", value_of},
    method_entry{js_type::regex, "test", regex_test},
    method_entry{js_type::regex, "exec", regex_exec},
    method_entry{js_type::regex, "toString", any_to_string},
    method_entry{js_type::object, "hasOwnProperty", object_has_own_property},
    method_entry{js_type::object, "toString", any_to_string},
};

}  // namespace

const method_entry* find_method(js_type receiver, std::string_view name) {
  // Filters read members of every item, most of them no method at all: look names up by hash.
  static const auto kByName = [] {
    // A multimap, because names such as toString have a row for several types. It is filled once,
    // on the first call, and only read afterwards.
    std::unordered_multimap<std::string_view, const method_entry*> index;
    for (const method_entry& m : kMethods) index.emplace(m.name, &m);
    return index;
  }();
  const auto [first, last] = kByName.equal_range(name);
  for (auto it = first; it != last; ++it) {
    // The hash finds only the name, so the type is checked here. A name that belongs to other
    // types, such as toFixed asked of a string, ends in null, and read_member turns that into
    // undefined.
    if (it->second->receiver == receiver) return it->second;
  }
  return nullptr;
}

}  // namespace vellumtide::jsonpath
