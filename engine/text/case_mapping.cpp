/*
 * Maps the case of UTF-16 text through ICU; the WTF-8 overloads convert to UTF-16, take the same
 * path and convert back. If ICU reports a failure other than a short buffer, the text comes back
 * unchanged.
 */
#include "engine/text/case_mapping.h"

#include <unicode/ustring.h>

#include "engine/text/utf.h"

namespace vellumtide::text {
namespace {

using icu_case_function = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::u16string map_case(std::u16string_view units, icu_case_function map) {
  if (units.empty()) return {};
  // Full mappings rarely grow a text by more than three units per unit; ICU says when they do.
  std::u16string out(units.size() * 3, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = map(out.data(), static_cast<int32_t>(out.size()), units.data(),
                               static_cast<int32_t>(units.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      // On overflow ICU still returns the length it needs, so the second attempt has room.
      out.resize(static_cast<std::size_t>(length));
      continue;
    }
    // A result that fills the buffer exactly, as on a second attempt, gives only a warning about
    // the missing terminator, which U_FAILURE does not count.
    if (U_FAILURE(status)) break;
    out.resize(static_cast<std::size_t>(length));
    return out;
  }
  return std::u16string(units);
}

}  // namespace

std::u16string upper_case(std::u16string_view units) { return map_case(units, u_strToUpper); }
std::u16string lower_case(std::u16string_view units) { return map_case(units, u_strToLower); }
std::string upper_case(std::string_view wtf8) { return from_utf16(upper_case(to_utf16(wtf8))); }
std::string lower_case(std::string_view wtf8) { return from_utf16(lower_case(to_utf16(wtf8))); }

}  // namespace vellumtide::text
