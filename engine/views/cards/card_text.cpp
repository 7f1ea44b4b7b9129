/*
 * Turns primitive JSON values into the short texts a card draws. show_value picks the text by kind
 * and passes strings through cut_text, which measures in UTF-16 units while reading WTF-8 bytes.
 * Quotes go on after the cut, so they do not count against the limit.
 */
#include "engine/views/cards/card_text.h"

#include "engine/json/number_text.h"
#include "engine/text/utf.h"

namespace vellumtide::cards {

namespace {

constexpr std::string_view kEllipsis = "…";

value_type type_of(const json::value& v) {
  switch (v.type()) {
    case json::kind::string: return value_type::string;
    case json::kind::number: return value_type::number;
    case json::kind::boolean: return value_type::boolean;
    default: return value_type::null;
  }
}

}  // namespace

std::string cut_text(std::string_view wtf8, std::size_t limit, bool* cut) {
  if (cut) *cut = false;
  if (wtf8.size() <= limit) return std::string(wtf8);  // a byte is never less than a unit
  // One unit is given up for the ellipsis: "abcdef" with limit 4 becomes "abc…".
  const std::size_t keep = limit - 1;
  std::size_t pos = 0;
  std::size_t units = 0;
  std::size_t kept_end = 0;  // byte end of the first `keep` units when the text is cut
  char32_t split_pair = 0;   // a code point whose pair straddles the cut
  while (pos < wtf8.size()) {
    const char32_t cp = text::decode_wtf8(wtf8, pos);
    const std::size_t width = cp > 0xFFFF ? 2 : 1;
    if (units < keep) {
      if (units + width > keep) split_pair = cp;
      else kept_end = pos;
    }
    units += width;
    // Cutting waits for a unit beyond the limit, so a text of exactly `limit` units reaches the
    // end and is returned whole.
    if (units > limit) {
      if (cut) *cut = true;
      std::string out(wtf8.substr(0, kept_end));
      // Rebuilds the high surrogate of the straddling pair: U+1F600 gives 0xD83D.
      if (split_pair) text::append_wtf8(out, 0xD800 + ((split_pair - 0x10000) >> 10));
      return out.append(kEllipsis);
    }
  }
  return std::string(wtf8);
}

shown_value show_value(const json::value& v) {
  shown_value out;
  out.type = type_of(v);
  switch (v.type()) {
    case json::kind::string:
      out.text = "\"" + cut_text(v.as_string(), kMaxValueText, &out.truncated) + "\"";
      break;
    case json::kind::number: out.text = json::number_text(v.as_number()); break;
    case json::kind::boolean: out.text = v.as_bool() ? "true" : "false"; break;
    default: out.text = "null"; break;
  }
  return out;
}

}  // namespace vellumtide::cards
