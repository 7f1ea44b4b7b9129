// Compiles ECMAScript patterns with PCRE2 and runs them on UTF-16 text. compile checks the flags,
// turns them into PCRE2 options, rewrites dots where needed and keeps the compiled code with a
// match context that holds the limits. exec uses both for each search, and test is exec on
// converted text. The width macro has to come before pcre2.h, which picks its names and types by
// it.
#define PCRE2_CODE_UNIT_WIDTH 16
#include "engine/text/ecma_regex.h"

#include <pcre2.h>

#include "engine/text/utf.h"

namespace vellumtide::text {
namespace {

// Enough for any sane pattern on a large document; a runaway one hits these and fails.
constexpr std::uint32_t kMatchLimit = 5'000'000;
constexpr std::uint32_t kDepthLimit = 100'000;
// PCRE2 takes this in KiB, so the limit is 64 MiB.
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;

std::string pcre2_message(int code) {
  PCRE2_UCHAR16 buffer[256];
  const int n = pcre2_get_error_message(code, buffer, 256);
  // Negative when PCRE2 has no text for the code or the buffer is too short.
  if (n < 0) return "regular expression error " + std::to_string(code);
  return from_utf16(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(n)));
}

// ECMAScript's "." stops at \n, \r, U+2028 and U+2029; no PCRE2 newline setting gives
// exactly that set, so outside dotAll mode each unescaped "." outside a class is spelled out.
std::u16string spell_out_dots(std::u16string_view pattern) {
  std::u16string out;
  out.reserve(pattern.size());
  bool in_class = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    // An escaped unit is copied together with its backslash, so \. stays a literal dot and \[
    // opens no class.
    if (c == u'\\' && i + 1 < pattern.size()) {
      out.push_back(c);
      out.push_back(pattern[++i]);
    } else if (c == u'[' && !in_class) {
      in_class = true;
      out.push_back(c);
    } else if (c == u']' && in_class) {
      in_class = false;
      out.push_back(c);
    } else if (c == u'.' && !in_class) {
      out += u"[^\\n\\r\\u2028\\u2029]";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

// Owns both PCRE2 objects. Copies of an ecma_regex share one of these, and the last to go frees
// it; PCRE2's free functions accept null.
struct ecma_regex::compiled {
  pcre2_code_16* code = nullptr;
  pcre2_match_context_16* context = nullptr;
  ~compiled() {
    pcre2_match_context_free_16(context);
    pcre2_code_free_16(code);
  }
};

result<ecma_regex> ecma_regex::compile(std::string_view pattern_wtf8, std::string_view flags) {
  ecma_regex out;
  // JavaScript compatibility: \u escapes, "[^]" as any character, "$" only at the very end,
  // an unset back-reference matching the empty string.
  std::uint32_t options = PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_DOLLAR_ENDONLY | PCRE2_MATCH_UNSET_BACKREF;
  std::string seen;
  for (const char f : flags) {
    if (seen.find(f) != std::string::npos) return error{error_kind::syntax, "Invalid regular expression flags"};
    seen.push_back(f);
    switch (f) {
      case 'g': out.global_ = true; break;
      case 'y': out.sticky_ = true; break;
      case 'i': options |= PCRE2_CASELESS; break;
      case 'm': options |= PCRE2_MULTILINE; break;
      case 's': options |= PCRE2_DOTALL; break;
      // The second option lets a text with lone surrogates be searched in UTF mode instead of
      // being refused.
      case 'u': options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF; break;
      // Asks for match indices, which exec returns in any case.
      case 'd': break;
      default: return error{error_kind::syntax, "Invalid regular expression flags"};
    }
  }
  const std::u16string pattern =
      (options & PCRE2_DOTALL) ? to_utf16(pattern_wtf8) : spell_out_dots(to_utf16(pattern_wtf8));
  pcre2_compile_context_16* compile_context = pcre2_compile_context_create_16(nullptr);
  pcre2_set_newline_16(compile_context, PCRE2_NEWLINE_ANYCRLF);
  int code = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code_16* compiled_code = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.data()), pattern.size(),
                                                  options, &code, &offset, compile_context);
  pcre2_compile_context_free_16(compile_context);
  if (!compiled_code) return error{error_kind::syntax, "Invalid regular expression: " + pcre2_message(code)};
  auto holder = std::make_shared<compiled>();
  holder->code = compiled_code;
  holder->context = pcre2_match_context_create_16(nullptr);
  pcre2_set_match_limit_16(holder->context, kMatchLimit);
  pcre2_set_depth_limit_16(holder->context, kDepthLimit);
  pcre2_set_heap_limit_16(holder->context, kHeapLimitKiB);
  std::uint32_t captures = 0;
  pcre2_pattern_info_16(compiled_code, PCRE2_INFO_CAPTURECOUNT, &captures);
  out.group_count_ = captures;
  out.code_ = std::move(holder);
  return out;
}

result<std::optional<ecma_regex::match>> ecma_regex::exec(std::u16string_view subject, std::size_t from) const {
  // A start equal to the length is still searched, since an empty match can lie at the very end.
  if (from > subject.size()) return std::optional<match>{};
  std::unique_ptr<pcre2_match_data_16, decltype(&pcre2_match_data_free_16)> data(
      pcre2_match_data_create_from_pattern_16(code_->code, nullptr), pcre2_match_data_free_16);
  // The whole subject goes in with an offset, not a cut-off tail, so look-behind and "^" see what
  // comes before the start.
  const int rc = pcre2_match_16(code_->code, reinterpret_cast<PCRE2_SPTR16>(subject.data()), subject.size(), from,
                                sticky_ ? PCRE2_ANCHORED : 0, data.get(), code_->context);
  if (rc == PCRE2_ERROR_NOMATCH) return std::optional<match>{};
  if (rc < 0) {
    const bool limit = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT;
    return error{limit ? error_kind::limit : error_kind::invalid_input,
                 limit ? "Regular expression is too complex for this text" : pcre2_message(rc)};
  }
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data.get());
  match m;
  // The capture count leaves out the whole match, hence the extra slot.
  m.groups.resize(group_count_ + 1);
  // rc is one more than the highest group that matched. For (a)|(b) on "a" it is 2, so group 2 is
  // not read and stays empty; on "b" it is 3 and group 1 is marked PCRE2_UNSET.
  for (std::size_t i = 0; i < m.groups.size() && i < static_cast<std::size_t>(rc); ++i) {
    if (ovector[2 * i] == PCRE2_UNSET) continue;
    m.groups[i] = span16{ovector[2 * i], ovector[2 * i + 1]};
  }
  return std::optional<match>(std::move(m));
}

result<bool> ecma_regex::test(std::string_view subject_wtf8) const {
  auto found = exec(to_utf16(subject_wtf8));
  // This is a failed search; finding no match is a success that holds an empty optional.
  if (!found) return found.error();
  return found->has_value();
}

}  // namespace vellumtide::text
